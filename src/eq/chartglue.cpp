/*
 * Carries store values and band edits to the per-channel Chartview taken from chartViews by
 * channel index. The band setters first move the shared selection to the band, then write the
 * value only when apply is set. pushChannelEqToChart copies a whole channel record into a fresh
 * block, derives the marker flags from its options and pushes both to the view.
 */
#include "chartglue.h"

#include "chartview.h"
#include "parameterstore.h"

namespace {

Chartview *viewOf(int channel)
{
    return isValidChannel(channel) ? chartViews[channel] : nullptr;
}

// Moves the shared selection to the band first unless it already names it;
// the value then goes to the band by name.
Chartview *selectOn(int band, int channel)
{
    Chartview *view = viewOf(channel);
    // selectedBand is static, so the selection is shared across views; selectBand runs only when
    // the selection differs from the band.
    if (view && band != Chartview::selectedBand())
        view->selectBand(band);
    return view;
}

} // namespace

void chartSetBandFrequency(int band, int hz, int channel, bool apply)
{
    Chartview *view = selectOn(band, channel);
    if (view && apply)
        view->putBandFrequency(band, float(hz));
}

void chartSetBandQ(int band, float q, int channel, bool apply)
{
    Chartview *view = selectOn(band, channel);
    if (view && apply)
        view->putBandQ(band, q);
}

void chartSetBandGain(int band, float gain, int channel, bool apply)
{
    Chartview *view = selectOn(band, channel);
    if (view && apply)
        view->putBandGain(band, gain);
}

void pushChannelEqToChart(int channel)
{
    Chartview *view = viewOf(channel);
    if (!view)
        return;
    ChannelEq &rec = channelEq[channel];
    ChartEqBlock block = {};
    // Only live bands are copied; the remaining slots keep the zeroes from the block's
    // initialiser.
    const int live = qBound(0, rec.bandCount, BandSlots);
    for (int b = 0; b < live; ++b) {
        block.freq[b] = rec.freq[b];
        block.gain[b] = rec.gain[b];
        block.q[b] = rec.q[b];
    }
    block.highPassFreq = rec.hpFreq;
    block.lowPassFreq = rec.lpFreq;
    block.highPassType = CrossoverType_Butterworth12;
    block.lowPassType = CrossoverType_Butterworth12;
    block.bandCount = rec.bandCount;

    // The flags are written back into the record itself, so they persist after the call. For
    // example, option1 set with option2 clear gives flags[0] 1, flags[2] 1 and flags[3] 0.
    // flags[1] is passed on as it is stored.
    uint8_t *flags = rec.chartFlags;
    if (rec.option1 != 0) {
        flags[0] = 1;
        flags[2] = 1;
        flags[3] = rec.option2 != 0 ? 1 : 0;
    } else if (rec.option2 != 0) {
        flags[0] = 1;
        flags[3] = 1;
        flags[2] = 0;
    } else {
        flags[0] = 0;
        flags[2] = 0;
        flags[3] = 0;
    }

    view->loadEqBlock(block);
    view->setCrossoverMarkersDraggable(flags[0], flags[1]);
    view->setHighPassMarkerVisible(flags[2]);
    view->setLowPassMarkerVisible(true);
    view->setBypassLabelVisible(rec.bypass == 255);
}

void chartSetCorner(int channel, int side, int hz, bool redraw)
{
    Chartview *view = viewOf(channel);
    if (!view)
        return;
    view->setCrossoverFrequency(side, hz);
    if (redraw)
        view->setRedrawEnabled(true);
}
