#pragma once

// Between the store's equaliser records and the five curve views. A channel
// whose view is not registered (or an index out of range) is left alone.

void chartSetBandFrequency(int band, int hz, int channel, bool apply);
void chartSetBandQ(int band, float q, int channel, bool apply);
void chartSetBandGain(int band, float gain, int channel, bool apply);
void pushChannelEqToChart(int channel);

enum CornerSide {
    CornerSide_HighPass = 0,
    CornerSide_LowPass = 1,
};
// Puts a cut corner of the channel's curve; redraw repaints the curve at once.
void chartSetCorner(int channel, int side, int hz, bool redraw);
