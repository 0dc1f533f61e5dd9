#pragma once

#include "chartmath.h"

#include <QPointF>
#include <QRectF>
#include <QVector>

// Where the plot lies in a view of a given size, and the mappings between
// frequency or gain and pixels. The plot spans three decades, 20 Hz to
// 20 kHz, and +12 dB down to -24 dB, inside a 5-pixel inset in the margins.
struct ChartGeometry {
    // Before the first resize: no plot area, every scale 0.
    ChartGeometry() = default;
    ChartGeometry(float width, float height);

    float marginLeft = 20;
    float marginRight = 10;
    float marginTop = 10;
    float marginBottom = 15;
    int topDb = 12;
    int bottomDb = -24;
    float widgetWidth = -1;
    float widgetHeight = -1;
    float plotX0 = 0;
    float plotY0 = 0;
    float plotWidth = 0;
    float plotHeight = 0;
    float xScale = 0; // pixels per natural-log unit of frequency
    float yScale = 0; // pixels per dB
    float zeroDbY = 0;
    int plotRightEdge = 0;
    int plotBottom = 0;
    double readoutY = 0;

    // Nothing is drawn and no pixel is mapped back without a real area.
    bool hasPlotArea() const { return widgetWidth > 0 && plotWidth > 0 && plotHeight > 0; }
    QRectF plotArea() const { return QRectF(plotX0, plotY0, plotWidth, plotHeight); }
    int plotLeft() const { return int(plotX0); }
    int plotRight() const { return int(plotX0 + plotWidth); }
    float bottomEdge() const { return plotY0 + (topDb - bottomDb) * yScale; }

    QPointF mapToPlot(float hz, float db) const { return QPointF(frequencyToX(hz), gainToY(db)); }
    float frequencyToX(float hz) const;
    // Pixels from the plot's left edge to hz.
    double frequencyOffset(float hz) const;
    float xToFrequency(float x) const { return frequencyAtOffset(x - plotX0); }
    // The frequency that many pixels right of the plot's left edge.
    float frequencyAtOffset(float pixels) const;
    // The frequency under x, held at 20 Hz and 20 kHz at and past the edges.
    float frequencyAtX(int x) const;
    bool isPastPlotEdge(int x) const { return x <= plotX0 || x >= plotX0 + plotWidth; }
    float gainToY(float db) const { return (gainMax - db) * yScale + plotY0; }
    // The gain a pointer at y drags a band to, held inside the drag range.
    float gainAtY(int y) const;

    // Handles: a band's sits at its whole-hertz frequency and its gain, a
    // corner's 48 pixels below the 0 dB line; each is picked inside the
    // 20 x 20 square around its centre in whole pixels.
    QPointF bandHandleCentre(float hz, float db) const;
    QPointF cornerHandleCentre(float hz) const { return QPointF(frequencyToX(hz), zeroDbY + 48); }
    static QRectF handleRect(QPointF centre);
};

// A float frequency as whole hertz; NaN and values outside int range are
// held, since they come from files and typed fields.
int truncatedHz(float hz);

// One band's response on the band grid, and the total of the live bands and
// the sections on the total grid, in plot coordinates.
QVector<QPointF> bandCurve(const ChartGeometry &geometry, const ChartEqBlock &block, int band);
QVector<QPointF> totalCurve(const ChartGeometry &geometry, const ChartEqBlock &block,
                            const ChartSections &sections, BandGridResponses &responses);
