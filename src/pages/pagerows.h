#pragma once

#include "outgoing.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAbstractSlider;
class QIntValidator;
class QObject;
class QLineEdit;
class QPushButton;
class SwitchButton;

// The row patterns every page, the control strip and the settings dialog are
// built from. A row holds no value of its own: it writes the store, sets its
// controls from the store and hands its frame to the page's sender.
using Sender = std::function<void(const Outgoing &)>;

// Marks the button at index as selected and every other one as normal; an
// index outside the row leaves them all normal.
void showSelected(const QList<QPushButton *> &buttons, int index);

// The pieces of one number shown in an edit field and a slider.
struct ValueRowParts {
    QLineEdit *edit = nullptr;        // null for a row without a field
    QAbstractSlider *slider = nullptr; // null for a row without a slider
    int *store = nullptr;
    // The store value for the operator's text, or nothing to refuse it.
    std::function<std::optional<int>(const QString &)> parse;
    // The field's text for a store value.
    std::function<QString(int)> format;
    // The frame that carries a store value; unset for a row that sends nothing.
    std::function<Outgoing(int)> frame;
    // Bounds a value the operator chose (a partner or a maximum); the value
    // that comes back is stored, and the slider is put back on it.
    std::function<int(int)> hold;
    // Runs after every store write and refresh (a curve corner follows).
    std::function<void(int)> applied;
};

// A store value with its edit field and slider. The slider position is the
// store value itself; the field shows format(value).
class ValueRow
{
public:
    ValueRow(ValueRowParts pieces, Sender send, const bool *refreshing);

    // Editing finished: parse the text, or refuse it and show the store again.
    // Returns whether a value was applied.
    bool commitText();
    // The slider moved to position.
    void commitSlider(int position);
    // Stores and shows value as the operator's own choice, sending it when
    // send is true (held, then clamped to the slider's range).
    void apply(int value, bool send);
    // Shows the store: the value is clamped to the slider's range (and kept
    // so in the store), the slider is set without re-entering its slot and
    // the field text is always rewritten. Sends nothing.
    void refresh();
    // Shows value in slider and field without touching store or unit.
    void show(int value);

    int value() const { return *pieces.store; }
    const ValueRowParts &parts() const { return pieces; }

private:
    int clamped(int value) const;

    ValueRowParts pieces;
    Sender send;
    const bool *refreshing;
};

// An on/off switch over one store value: onValue when on, 0 when off.
struct SwitchRowParts {
    SwitchButton *button = nullptr;
    int *store = nullptr;
    int onValue = 255;
    std::function<Outgoing(int)> frame;
};

class SwitchRow
{
public:
    SwitchRow(SwitchRowParts pieces, Sender send, const bool *refreshing);

    void commit(bool checked);
    // Any non-zero store value shows as on; the store keeps it.
    void refresh();

private:
    SwitchRowParts pieces;
    Sender send;
    const bool *refreshing;
};

// The row at index of a page's table; null outside it.
ValueRow *rowAt(std::vector<ValueRow> &rows, int index);

// Parsers shared by the rows: a whole number in min..max after an optional
// trailing suffix (exact case), or nothing.
std::optional<int> parseIntWithSuffix(const QString &text, const QString &suffix, int min, int max);

// Cut fields: a whole number of Hz in minHz..maxHz (an optional trailing "Hz")
// as its frequency index, or nothing; and the index shown as its Hz with "Hz".
std::optional<int> parseFreqIndex(const QString &text, int minHz, int maxHz);
QString freqIndexText(int index);

// The effect page's high cuts travel as (kHz - 4) x 100, 4..18 kHz in 10 Hz
// steps. The text (kHz, an optional trailing "KHz") is rounded to the nearest
// step: what the field shows reads back as the same code, so leaving the
// field never lowers the cut.
std::optional<int> parseHighCut(const QString &text);
QString highCutText(int code);

// Digits only, in every locale: a group separator ("1,000") would pass most
// locales' validators and then read as no number.
QIntValidator *plainIntValidator(int min, int max, QObject *parent);
