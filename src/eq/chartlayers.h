#pragma once

#include "chartgeometry.h"

#include <QColor>
#include <QPointF>
#include <QVector>

class QPainter;
class QPixmap;
class QString;

// The layers of a curve view's picture, each drawn over a painter from a
// geometry and the values it shows: the grid (with the background colour),
// a band's fill, the total curve, the handles, the readout and the bypass
// text. No widget: a view stacks them into its cached pictures.

// What one picture shows, taken when the view asks for it.
struct ChartScene {
    ChartEqBlock block = {};
    ChartSections sections;
    // A selection picture draws this handle selected, the selected band's
    // fill on top, and the readout; a full picture draws every handle plain.
    bool selectionPicture = false;
    int selection = -1;
    bool bypassLabel = false;
    bool highPassMarker = true;
    bool lowPassMarker = true;
    QColor bandFill;
    QColor totalCurve;

    int liveBands() const;
    bool isLiveBand(int band) const { return band >= 0 && band < liveBands(); }
    // side 0 the high-pass corner, 1 the low-pass corner.
    bool hasCornerHandle(int side) const;
    float corner(int side) const { return side == 0 ? block.highPassFreq : block.lowPassFreq; }
};

QColor bandColor(int band);

// Fills the pixmap (sized to the widget) with the background and the grid.
void renderGrid(QPixmap &pixmap, const ChartGeometry &geometry);

// The area between a band's response and 0 dB.
void fillBandCurve(QPainter &painter, const ChartGeometry &geometry, const QVector<QPointF> &points,
                   const QColor &color);
// The fills of the live bands except one, in band order: the picture's background.
void fillBandCurves(QPainter &painter, const ChartGeometry &geometry, const ChartScene &scene, int except);
void drawTotalCurve(QPainter &painter, const ChartGeometry &geometry, const QVector<QPointF> &points,
                    const QColor &color);
void drawBandHandle(QPainter &painter, QPointF centre, int band, bool selected, int penWidth);
void drawCornerHandle(QPainter &painter, QPointF centre, int side, bool selected, int penWidth);
void drawSelectionReadout(QPainter &painter, const ChartGeometry &geometry, const ChartScene &scene);
void drawBypassLabel(QPainter &painter, const ChartGeometry &geometry);

// Everything above the background: the selected band's fill, the total
// curve, the handles in their stacking order, the readout and the bypass text.
void drawForeground(QPainter &painter, const ChartGeometry &geometry, const ChartScene &scene,
                    const QVector<QPointF> &total);
