#pragma once

// Between the store's equaliser records and the five curve views. A channel
// whose view is not registered (or an index out of range) is left alone.

void chartSetBandFrequency(int band, int hz, int channel, bool apply);
void chartSetBandQ(int band, float q, int channel, bool apply);
void chartSetBandGain(int band, float gain, int channel, bool apply);
void pushChannelEqToChart(int channel);
