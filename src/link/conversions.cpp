#include "conversions.h"

#include <algorithm>
#include <climits>
#include <cmath>

int freqIndexToHz(int index)
{
    if (index <= 130)
        return index + 20;
    if (index <= 305)
        return 2 * index - 110;
    if (index <= 605)
        return 3 * index - 415;
    if (index <= 1255)
        return 4 * index - 1020;
    return 10 * index - 8550;
}

// Floor division: below 20 Hz the first segment continues, and the other
// segments only ever see positive dividends.
int freqHzToIndex(int hz)
{
    if (hz <= 150)
        return hz - 20;
    if (hz <= 500)
        return (hz - 150) / 2 + 130;
    if (hz <= 1400)
        return (hz - 500) / 3 + 305;
    if (hz <= 4000)
        return (hz - 1400) / 4 + 605;
    return (hz - 4000) / 10 + 1255;
}

// The arithmetic is done in double and rounded to float once, at the end:
// single-precision steps give byteToGain(118) = -0.19999981, not the float
// nearest -0.2.

float gainToByte(float gain)
{
    return float((12.0 + double(gain)) * 10.0);
}

int gainToByteTruncated(float gain)
{
    return int((12.0 + double(gain)) * 10.0);
}

float byteToGain(int code)
{
    return byteToGain(double(code));
}

float byteToGain(float code)
{
    return byteToGain(double(code));
}

float byteToGain(double code)
{
    return float(code / 10.0 - 12.0);
}

namespace {

// A float times 10 is exact in double, so the rounding sees the stored value.
double tenthsOf(float value)
{
    const double tenths = std::round(double(value) * 10.0);
    return std::isnan(tenths) ? 0.0 : tenths;
}

int heldBetween(double value, int minimum, int maximum)
{
    return int(std::clamp(value, double(minimum), double(maximum)));
}

} // namespace

int roundToTenths(float value)
{
    return heldBetween(tenthsOf(value), INT_MIN, INT_MAX);
}

int gainCode(float gain)
{
    return heldBetween(tenthsOf(gain) + 120.0, 0, 240);
}

int qCode(float q)
{
    return heldBetween(tenthsOf(q), 3, 150);
}
