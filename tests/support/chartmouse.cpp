/*
 * Builds mouse events by hand and hands them to a widget with QApplication::sendEvent, so its
 * handlers run before the call returns. It also works out, from a chart view's current EQ block,
 * the points where the view draws its band and corner handles.
 */
#include "chartmouse.h"

#include "chartview.h"

#include <QApplication>
#include <QMouseEvent>

void sendMouse(QWidget &w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // The global position is mapped from the widget position, so a handler reading either one sees
    // the same point. A press carries its button in `buttons`; a release passes NoButton, because
    // nothing is held after it.
    QMouseEvent event(type, pos, w.mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

void press(QWidget &w, QPoint pos, Qt::MouseButton button)
{
    sendMouse(w, QEvent::MouseButtonPress, pos, button, button);
}

void release(QWidget &w, QPoint pos, Qt::MouseButton button)
{
    sendMouse(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

void moveHeld(QWidget &w, QPoint pos, Qt::MouseButtons buttons)
{
    sendMouse(w, QEvent::MouseMove, pos, Qt::NoButton, buttons);
}

QPoint bandHandle(const Chartview &view, int band)
{
    const ChartEqBlock block = view.eqBlock();
    // The band's frequency is cut to a whole number before it is mapped, and its gain gives the
    // vertical position.
    return view.mapToPlot(float(int(block.freq[band])), block.gain[band]).toPoint();
}

QPoint cornerHandle(const Chartview &view, int side)
{
    const ChartEqBlock block = view.eqBlock();
    // Side 0 uses the high-pass frequency and any other side the low-pass one. The vertical
    // position is zeroDbLine() plus 48.
    return QPointF(view.frequencyToX(side == 0 ? block.highPassFreq : block.lowPassFreq),
                   view.zeroDbLine() + 48).toPoint();
}
