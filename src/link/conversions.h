#pragma once

// Wire forms of frequency, gain and Q. Frequencies travel as an index on a
// piecewise-linear scale of 2856 points (20 Hz = 0 .. 20 kHz = 2855).

int freqIndexToHz(int index);
int freqHzToIndex(int hz);

// (12 + gain) x 10, unrounded: the caller decides how to make a code of it.
float gainToByte(float gain);
int gainToByteTruncated(float gain);

float byteToGain(int code);
float byteToGain(float code);
float byteToGain(double code);

// Tenths, to the nearest tenth with halves away from zero: the one rule of
// the band frame, the full block and the preset file, and the rule by which
// a field shows one decimal (-0.25 dB shows, goes out and is saved as -0.3),
// so that a gain sent and read back and one saved and recalled agree.
// Rounded, not truncated: 0.7 in single precision lies just below 0.7. NaN
// counts as 0; huge values are held inside int.
int roundToTenths(float value);

// The unit's codes, held inside their ranges (gain 0..240, Q 3..150) before
// they become a byte, so that a value just outside never wraps to the other
// end (-12.06 dB would go out as FF, +13.5 dB).
int gainCode(float gain);
int qCode(float q);
