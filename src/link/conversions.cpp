#include "conversions.h"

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

float gainToByte(float gain)
{
    return (12.0f + gain) * 10.0f;
}

int gainToByteTruncated(float gain)
{
    return int((12.0 + double(gain)) * 10.0);
}

float byteToGain(int code)
{
    return float(code) / 10.0f - 12.0f;
}

float byteToGain(float code)
{
    return code / 10.0f - 12.0f;
}

float byteToGain(double code)
{
    return float(code / 10.0 - 12.0);
}

int gainCode(float gain)
{
    return int(std::lround((12.0 + double(gain)) * 10.0));
}

int qCode(float q)
{
    return int(std::lround(double(q) * 10.0));
}
