/*
 * Turns typed band-table text into a value to store: a trailing unit is dropped, the rest is
 * parsed, and text that does not parse or is not finite is refused. Anything else is clamped into
 * the band's range.
 */
#include "bandtext.h"

#include <QtGlobal>

#include <cmath>

namespace {

// Infinity and NaN read as numbers; neither is a value a band can hold.
std::optional<float> finiteFloat(const QString &text)
{
    bool ok = false;
    // toFloat fails unless the whole text is a number, so "3.5x" is refused rather than read as
    // 3.5.
    const float value = text.toFloat(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

bool stripBandUnit(QString &text, const QString &unit)
{
    // The size check keeps a short text from matching; "100hz" with unit "Hz" matches and leaves
    // "100".
    if (text.size() >= unit.size() && text.right(unit.size()).compare(unit, Qt::CaseInsensitive) == 0) {
        text.chop(unit.size());
        return true;
    }
    return false;
}

std::optional<int> bandFrequencyFromText(const QString &text)
{
    QString number = text;
    stripBandUnit(number, QStringLiteral("Hz"));
    bool ok = false;
    // Base 10 whole numbers only, so "1.5" is refused, while "50000Hz" parses to 50000 and is
    // clamped to 20000.
    const int hz = number.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return qBound(bandFrequencyMinHz, hz, bandFrequencyMaxHz);
}

std::optional<float> bandQFromText(const QString &text)
{
    const std::optional<float> q = finiteFloat(text);
    if (!q)
        return std::nullopt;
    return qBound(bandQMin, *q, bandQMax);
}

std::optional<float> bandGainFromText(const QString &text)
{
    QString number = text;
    stripBandUnit(number, QStringLiteral("dB"));
    const std::optional<float> gain = finiteFloat(number);
    if (!gain)
        return std::nullopt;
    return qBound(bandGainMin, *gain, bandGainMax);
}
