/*
 * Computes the plot rectangle and its scales from the widget size once, in the constructor. Every
 * later mapping between frequency, gain and pixels reads these fields, and the curve builders
 * sample the equaliser responses through those mappings. The x axis is logarithmic from ln 20 Hz,
 * and the y axis is linear in dB from the top of the scale.
 */
#include "chartgeometry.h"

#include <QtGlobal>

#include <cmath>

namespace {

constexpr double ln20 = 2.995732273553991; // ln 20 Hz, the plot's left edge

} // namespace

ChartGeometry::ChartGeometry(float width, float height)
    : widgetWidth(width), widgetHeight(height)
{
    // The plot sits 5 pixels inside each margin, so its width and height lose both margins plus
    // 10.
    plotX0 = marginLeft + 5;
    plotY0 = marginTop + 5;
    plotWidth = widgetWidth - marginLeft - marginRight - 10;
    plotHeight = widgetHeight - marginTop - marginBottom - 10;
    plotRightEdge = int(plotX0 + plotWidth);
    // Pixels per dB over the whole span: with topDb 12 and bottomDb -24 the divisor is 36, so a
    // 360-pixel plot gives 10 pixels per dB.
    yScale = plotHeight / float(std::abs(topDb) + std::abs(bottomDb));
    // Three decades span 3·ln 10 natural-log units, so the full plotWidth covers 20 Hz to 20 kHz.
    xScale = float(plotWidth / 3.0 / std::log(10.0));
    // The 0 dB line lies 12 dB below the top edge, and the readout baseline lies 33 dB below it.
    zeroDbY = plotY0 + 12 * yScale;
    readoutY = plotY0 + 33 * yScale;
    plotBottom = int(bottomEdge());
}

double ChartGeometry::frequencyOffset(float hz) const
{
    // Zero or negative frequencies use smallestFrequency, so log never sees a non-positive value.
    return (std::log(hz > 0.0f ? hz : smallestFrequency) - ln20) * xScale;
}

float ChartGeometry::frequencyToX(float hz) const
{
    return float(frequencyOffset(hz) + plotX0);
}

// The base is 2.71828, not e: the unit's own readout was matched with it.
float ChartGeometry::frequencyAtOffset(float pixels) const
{
    // The negated test catches both a zero scale before the first resize and NaN, either of which
    // would break the division below.
    if (!(xScale > 0.0f))
        return smallestFrequency;
    return float(std::pow(2.71828, double(pixels / xScale) + ln20));
}

float ChartGeometry::frequencyAtX(int x) const
{
    if (x <= plotX0)
        return 20.0f;
    if (x >= plotX0 + plotWidth)
        return 20000.0f;
    return xToFrequency(float(x));
}

float ChartGeometry::gainAtY(int y) const
{
    // Inverts gainToY, then clamps the result: with yScale 10 and plotY0 15, y 35 gives gainMax -
    // 2 before the clamp.
    return qBound(float(gainMin), gainMax - (y - plotY0) / yScale, float(gainMax));
}

QPointF ChartGeometry::bandHandleCentre(float hz, float db) const
{
    return QPointF(frequencyToX(float(truncatedHz(hz))), gainToY(db));
}

QRectF ChartGeometry::handleRect(QPointF centre)
{
    return QRectF(int(centre.x()) - 10, int(centre.y()) - 10, 20, 20);
}

int truncatedHz(float hz)
{
    if (std::isnan(hz))
        return 0;
    // Clamped before the cast, because converting an out-of-range float to int is undefined.
    return int(qBound(-1.0e6f, hz, 1.0e6f));
}

QVector<QPointF> bandCurve(const ChartGeometry &geometry, const ChartEqBlock &block, int band)
{
    QVector<QPointF> points;
    if (band < 0 || band >= ChartBandSlots)
        return points;
    points.reserve(bandCurveSize);
    // The gain factor depends only on the band, so it is worked out once rather than at every grid
    // point.
    const float a = amplitudeFactor(block.gain[band]);
    for (int i = bandCurveFirst; i <= bandCurveLast; ++i) {
        const float f = bandCurveFrequency(i);
        points.append(geometry.mapToPlot(f, bandResponse(block, band, f, a)));
    }
    return points;
}

QVector<QPointF> totalCurve(const ChartGeometry &geometry, const ChartEqBlock &block,
                            const ChartSections &sections, BandGridResponses &responses)
{
    QVector<QPointF> points;
    points.reserve(totalCurveSize);
    // A bandCount read from the store may lie outside the slots; clamping it keeps the bands array
    // within its bounds.
    const int live = qBound(0, block.bandCount, ChartBandSlots);
    const float *bands[ChartBandSlots];
    // Each live band's responses are fetched once and then read at i - totalCurveFirst, so each
    // grid point sums one entry per band.
    for (int j = 0; j < live; ++j)
        bands[j] = responses.of(block, j);
    for (int i = totalCurveFirst; i <= totalCurveLast; ++i) {
        const float f = totalCurveFrequency(i);
        float sum = 0.0f;
        for (int j = 0; j < live; ++j)
            sum += bands[j][i - totalCurveFirst];
        points.append(QPointF(geometry.frequencyToX(f),
                              geometry.gainToY(sum + crossoverResponse(block, sections, f))));
    }
    return points;
}
