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

void showSelected(const QList<QPushButton *> &buttons, int index)
{
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons[i])
            buttons[i]->setStyleSheet(i == index ? selectedButtonStyle : normalButtonStyle);
    }
}

ValueRow::ValueRow(ValueRowSpec spec_, Sender send_, const bool *refreshing_)
    : spec(std::move(spec_)), send(std::move(send_)), refreshing(refreshing_)
{
}

int ValueRow::clamped(int value) const
{
    if (!spec.slider)
        return value;
    return std::clamp(value, spec.slider->minimum(), spec.slider->maximum());
}

void ValueRow::show(int value)
{
    if (spec.slider) {
        const QSignalBlocker blocker(spec.slider);
        spec.slider->setValue(value);
    }
    if (spec.edit && spec.format)
        spec.edit->setText(spec.format(value));
}

bool ValueRow::commitText()
{
    // A refresh that disables a focused field makes Qt finish its editing;
    // the half-typed text must not overwrite what the refresh just showed.
    if (*refreshing || !spec.edit)
        return false;
    const std::optional<int> parsed = spec.parse ? spec.parse(spec.edit->text()) : std::nullopt;
    if (!parsed) {
        show(*spec.store);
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
    if (spec.hold)
        value = spec.hold(value);
    value = clamped(value);
    *spec.store = value;
    show(value);
    if (spec.applied)
        spec.applied(value);
    if (sendIt && !*refreshing && spec.frame && send)
        send(spec.frame(value));
}

void ValueRow::refresh()
{
    *spec.store = clamped(*spec.store);
    show(*spec.store);
    if (spec.applied)
        spec.applied(*spec.store);
}

SwitchRow::SwitchRow(SwitchRowSpec spec_, Sender send_, const bool *refreshing_)
    : spec(std::move(spec_)), send(std::move(send_)), refreshing(refreshing_)
{
}

void SwitchRow::commit(bool checked)
{
    *spec.store = checked ? spec.onValue : 0;
    if (!*refreshing && spec.frame && send)
        send(spec.frame(*spec.store));
}

void SwitchRow::refresh()
{
    spec.button->setChecked(*spec.store != 0);
    spec.button->ChangeBug();
}

ValueRow *rowAt(std::vector<ValueRow> &rows, int index)
{
    return index >= 0 && index < int(rows.size()) ? &rows[size_t(index)] : nullptr;
}

std::optional<int> parseIntWithSuffix(const QString &text, const QString &suffix, int min, int max)
{
    QString number = text.trimmed();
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

QIntValidator *plainIntValidator(int min, int max, QObject *parent)
{
    auto *validator = new QIntValidator(min, max, parent);
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    validator->setLocale(c);
    return validator;
}
