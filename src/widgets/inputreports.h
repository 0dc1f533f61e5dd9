#pragma once

#include <QKeyEvent>
#include <QWheelEvent>

#include <initializer_list>

// What the custom controls share in their input handling: a wheel that counts
// only while the control holds keyboard focus, and keys reported as signals
// instead of having their usual effect.

// The focus state that gates the wheel, so that scrolling over a page changes
// nothing by accident. The wheel event is never accepted, focused or not, so
// the parent sees it as well.
class FocusedWheel
{
public:
    void setFocused(bool on) { focused = on; }

    // 1 for a turn away from the user, -1 for one towards the user or a
    // purely horizontal one, 0 while the control has no focus.
    int step(QWheelEvent *event) const
    {
        event->ignore();
        if (!focused)
            return 0;
        return event->angleDelta().y() > 0 ? 1 : -1;
    }

private:
    bool focused = false;
};

// A key and the signal of the control that reports it.
template <typename Control>
struct KeyReport {
    int key;
    void (Control::*signal)();
};

// Emits the signal of the pressed key and consumes the key; false, with the
// event untouched, for a key not in the table. The key code alone decides:
// Shift+Left counts as Left.
template <typename Control>
bool reportKey(Control *control, QKeyEvent *event, std::initializer_list<KeyReport<Control>> keys)
{
    for (const KeyReport<Control> &report : keys) {
        if (event->key() == report.key) {
            event->accept();
            emit (control->*report.signal)();
            return true;
        }
    }
    return false;
}
