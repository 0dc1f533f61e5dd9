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

// Codes sent to the unit and saved to files are rounded to the nearest step,
// so that what is sent is what the operator sees (0.7 in single precision is
// just below 0.7 and would truncate to 0.6).
int gainCode(float gain);
int qCode(float q);
