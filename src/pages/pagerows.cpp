/*
 * Connects store values to their widgets and turns operator text into store codes and back. An
 * operator change reaches ValueRow through commitText or commitSlider and then goes through apply:
 * hold, clamp to the slider range, write the store, show, run the applied hook, and finally send
 * the frame through the page's Sender. The page owns the refreshing flag that both row types point
 * at. While it is raised, the rows still write and show the store but send nothing. SwitchRow does
 * the same for one on/off value.
 */
#include "pagerows.h"

#include "conversions.h"
#include "parameterstore.h"
#include "switchbutton.h"

#include <QAbstractSlider>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

void showSelected(const QList<QPushButton *> &buttons, int index)
{
    for (int i = 0; i < buttons.size(); ++i) {
        // Null entries in the list are skipped, so a row with a missing button still marks the
        // rest.
        if (buttons[i])
            buttons[i]->setStyleSheet(i == index ? selectedButtonStyle : normalButtonStyle);
    }
}

ValueRow::ValueRow(ValueRowParts pieces_, Sender send_, const bool *refreshing_)
    : pieces(std::move(pieces_)), send(std::move(send_)), refreshing(refreshing_)
{
}

int ValueRow::clamped(int value) const
{
    if (!pieces.slider)
        return value;
    return std::clamp(value, pieces.slider->minimum(), pieces.slider->maximum());
}

void ValueRow::show(int value)
{
    if (pieces.slider) {
        // Without the blocker, setValue would emit valueChanged and re-enter the page's slider
        // slot, which would store and send the value again.
        const QSignalBlocker blocker(pieces.slider);
        pieces.slider->setValue(value);
    }
    if (pieces.edit && pieces.format)
        pieces.edit->setText(pieces.format(value));
}

bool ValueRow::commitText()
{
    // A refresh that disables a focused field makes Qt finish its editing;
    // the half-typed text must not overwrite what the refresh just showed.
    if (*refreshing || !pieces.edit)
        return false;
    const std::optional<int> parsed = pieces.parse ? pieces.parse(pieces.edit->text()) : std::nullopt;
    if (!parsed) {
        // Puts the stored value's text back in place of the refused text.
        show(*pieces.store);
        return false;
    }
    apply(*parsed, true);
    return true;
}

void ValueRow::commitSlider(int position)
{
    if (*refreshing)
        return;
    apply(position, true);
}

void ValueRow::apply(int value, bool sendIt)
{
    // Hold runs before the clamp, so a partner bound can never push the value outside the slider's
    // range.
    if (pieces.hold)
        value = pieces.hold(value);
    value = clamped(value);
    *pieces.store = value;
    show(value);
    if (pieces.applied)
        pieces.applied(value);
    // During a refresh the store is still written and shown; only the frame is held back.
    if (sendIt && !*refreshing && pieces.frame && send)
        send(pieces.frame(value));
}

void ValueRow::refresh()
{
    *pieces.store = clamped(*pieces.store);
    show(*pieces.store);
    if (pieces.applied)
        pieces.applied(*pieces.store);
}

SwitchRow::SwitchRow(SwitchRowParts pieces_, Sender send_, const bool *refreshing_)
    : pieces(std::move(pieces_)), send(std::move(send_)), refreshing(refreshing_)
{
}

void SwitchRow::commit(bool checked)
{
    *pieces.store = checked ? pieces.onValue : 0;
    if (!*refreshing && pieces.frame && send)
        send(pieces.frame(*pieces.store));
}

void SwitchRow::refresh()
{
    pieces.button->setChecked(*pieces.store != 0);
    pieces.button->ChangeBug();
}

ValueRow *rowAt(std::vector<ValueRow> &rows, int index)
{
    // The int cast keeps the comparison signed, so -1 yields null instead of wrapping to a huge
    // size_t.
    return index >= 0 && index < int(rows.size()) ? &rows[size_t(index)] : nullptr;
}

std::optional<int> parseIntWithSuffix(const QString &text, const QString &suffix, int min, int max)
{
    QString number = text.trimmed();
    // For example, "400Hz" with suffix "Hz" gives 400, and " 80 " with an empty suffix gives 80.
    if (!suffix.isEmpty() && number.endsWith(suffix))
        number.chop(suffix.size());
    bool ok = false;
    const int value = number.trimmed().toInt(&ok, 10);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

std::optional<int> parseFreqIndex(const QString &text, int minHz, int maxHz)
{
    const std::optional<int> hz = parseIntWithSuffix(text, QStringLiteral("Hz"), minHz, maxHz);
    if (!hz)
        return std::nullopt;
    return freqHzToIndex(*hz);
}

QString freqIndexText(int index)
{
    return QString::number(freqIndexToHz(index)) + QStringLiteral("Hz");
}

std::optional<int> parseHighCut(const QString &text)
{
    QString number = text.trimmed();
    if (number.endsWith(QLatin1String("KHz"), Qt::CaseInsensitive))
        number.chop(3);
    bool ok = false;
    const double kHz = number.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(kHz) || kHz < 4.0 || kHz > 18.0)
        return std::nullopt;
    // For example, 12.34 kHz gives (12.34 - 4) x 100 = 834; lround absorbs a result like 833.999…
    // from floating point.
    return int(std::lround((kHz - 4.0) * 100.0));
}

QString highCutText(int code)
{
    // For example, 834 gives 8.34 + 4 = 12.34, shown as "12.34KHz"; six significant digits are
    // enough for two decimals.
    return QString::number(code / 100.0 + 4.0, 'g', 6) + QLatin1String("KHz");
}

QIntValidator *plainIntValidator(int min, int max, QObject *parent)
{
    // The validator is parented to parent, so it is deleted along with it.
    auto *validator = new QIntValidator(min, max, parent);
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    validator->setLocale(c);
    return validator;
}
