#pragma once

#include <QString>

#include <optional>

// What the band table makes of a typed frequency, Q or gain: the value to
// store, held inside the band's range, or nothing when the text is refused
// (the field then shows the stored value again and nothing is sent).

constexpr int bandFrequencyMinHz = 20;
constexpr int bandFrequencyMaxHz = 20000;
constexpr float bandQMin = 0.3f;
constexpr float bandQMax = 15.0f;
constexpr float bandGainMin = -12.0f;
constexpr float bandGainMax = 12.0f;

// A whole number of hertz, optionally followed by "Hz" in any letter case.
std::optional<int> bandFrequencyFromText(const QString &text);
// A number, with no unit.
std::optional<float> bandQFromText(const QString &text);
// A number of decibels, optionally followed by "dB" in any letter case.
std::optional<float> bandGainFromText(const QString &text);

// Drops a trailing unit in any letter case; true when there was one.
bool stripBandUnit(QString &text, const QString &unit);
