/*
 * Draws the layers of a curve view with QPainter. renderGrid paints the background and grid into a
 * pixmap sized to the widget. fillBandCurves and drawForeground then paint over it from a
 * ChartScene snapshot and a ChartGeometry. The band and total points come from bandCurve and
 * totalCurve; here they become hatched fills, clipped polylines, handles and text. drawForeground
 * fixes the stacking: the selected band's fill, the total curve, the plain band handles, the
 * corners, the selected band's handle last, then the readout and the bypass text.
 */
#include "chartlayers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>

namespace {

// The same ln 20 Hz as ChartGeometry's left edge, so the grid lines match frequencyToX.
constexpr double ln20 = 2.995732273553991;
// Also sizes the dB label boxes and sets how far the frequency labels sit below the plot.
constexpr int labelPointSize = 8;
constexpr int labelBoxWidth = 20;
constexpr int handlePen = 2;

// One colour per band slot, indexed by band number; bandColor reads it.
const unsigned char bandColorTable[ChartBandSlots][3] = {
    {170, 0, 0},   {0, 85, 0},     {170, 0, 127},  {0, 0, 127},    {85, 0, 0},    {85, 0, 255},
    {170, 85, 0},  {170, 85, 127}, {255, 85, 0},   {0, 170, 127},  {85, 170, 0},  {85, 170, 127},
    {129, 129, 0}, {61, 91, 45},   {94, 62, 94},   {130, 0, 0},    {0, 115, 0},   {140, 0, 157},
    {0, 0, 157},   {115, 0, 0},    {115, 0, 225},  {140, 35, 0},   {140, 35, 97}, {225, 55, 0},
    {0, 140, 97},  {55, 140, 0},   {55, 140, 97},  {99, 99, 0},    {31, 121, 65}, {114, 32, 94},
    {64, 92, 94},
};

QPen roundPen(const QColor &color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The green ring with black fill behind a selected handle.
void drawSelectionRing(QPainter &painter, QPointF centre, int penWidth)
{
    painter.setPen(roundPen(Qt::green, penWidth));
    painter.setBrush(Qt::black);
    // Radius 11 is larger than the 8-pixel handle drawn over it, so only a green ring shows around
    // the handle.
    painter.drawEllipse(centre, 11, 11);
}

// One long antialiased polyline rasterises several times slower than the same
// line in short pieces. The pieces share their end points, where their round
// caps cover what the round join would.
void strokeInPieces(QPainter &painter, const QPolygonF &line)
{
    // Each piece holds up to 25 points, and each new piece starts on the previous piece's last
    // point; 50 points draw as 0..24, 24..48 and 48..49.
    const int segments = 24;
    for (int start = 0; start < line.size() - 1; start += segments)
        painter.drawPolyline(line.constData() + start, qMin(segments + 1, line.size() - start));
}

void drawCornerIfShown(QPainter &painter, const ChartGeometry &geometry, const ChartScene &scene, int side,
                     bool selected)
{
    if (scene.hasCornerHandle(side))
        drawCornerHandle(painter, geometry.cornerHandleCentre(scene.corner(side)), side, selected, handlePen);
}

} // namespace

int ChartScene::liveBands() const
{
    return qBound(0, block.bandCount, ChartBandSlots);
}

bool ChartScene::hasCornerHandle(int side) const
{
    // Besides its marker flag, a side needs bandCount >= side: the high-pass handle needs a
    // non-negative bandCount, the low-pass handle at least one band.
    return (side == 0 ? highPassMarker : lowPassMarker) && block.bandCount >= side;
}

QColor bandColor(int band)
{
    // A band outside the table gives an invalid QColor instead of reading past the table.
    if (band < 0 || band >= ChartBandSlots)
        return QColor();
    return QColor(bandColorTable[band][0], bandColorTable[band][1], bandColorTable[band][2]);
}

void renderGrid(QPixmap &pixmap, const ChartGeometry &g)
{
    // The pixmap is rebuilt at the widget size on every call. The default size of -1 becomes 0,
    // which gives a null pixmap and an early return.
    pixmap = QPixmap(qMax(0, int(g.widgetWidth)), qMax(0, int(g.widgetHeight)));
    if (pixmap.isNull())
        return;
    pixmap.fill(QColor(45, 45, 45));
    // Without a plot area only the background is painted, since zero scales would pile every line
    // onto one spot.
    if (!g.hasPlotArea())
        return;

    QPainter painter(&pixmap);
    const QColor gridColor(255, 255, 255, 100);
    const QPen labelPen(Qt::white, 0.5);
    painter.setFont(QFont(QStringLiteral("Norasi"), labelPointSize, QFont::Normal));
    const float bottomEdge = g.bottomEdge();
    const int left = g.plotLeft();
    const int right = g.plotRight();
    const int top = int(g.plotY0);
    const int bottom = int(bottomEdge);
    const int labelBaseline = int(bottomEdge + 2 * labelPointSize + 2);

    // Walks down from topDb in gridStepDb steps; the top, 0 dB and bottom lines are solid white
    // and the others translucent.
    for (int db = g.topDb; db >= g.bottomDb; db -= gridStepDb) {
        const int y = int(g.gainToY(db));
        const bool border = db == g.topDb || db == 0 || db == g.bottomDb;
        painter.setPen(roundPen(border ? QColor(Qt::white) : gridColor, 0.8));
        painter.drawLine(left, y, right, y);
        // Labels are counted in labelStepDb steps from the top line, not from 0 dB.
        if ((g.topDb - db) % labelStepDb == 0) {
            painter.setPen(labelPen);
            painter.drawText(QRectF(g.plotX0 - labelBoxWidth, y - labelPointSize, labelBoxWidth,
                                    2 * labelPointSize),
                             Qt::AlignCenter, QString::number(db));
        }
    }
    painter.setPen(labelPen);
    // 20 Hz is placed by hand at the left edge, because the labelled list below starts at 50.
    painter.drawText(QPointF(g.plotX0 - 5, bottomEdge + 2 * labelPointSize + 2), QStringLiteral("20"));
    painter.setPen(roundPen(Qt::white, 0.8));
    painter.drawLine(left, top, left, bottom);

    QVector<int> lines;
    for (int hz = 30; hz <= 90; hz += 10)
        lines << hz;
    for (int hz = 100; hz <= 1000; hz += 100)
        lines << hz;
    for (int hz = 1000; hz <= 10000; hz += 1000)
        lines << hz;
    lines << 10000 << 20000;
    for (int hz : lines) {
        // Same mapping as frequencyToX, truncated to whole pixels; 200 Hz is one decade in, so a
        // 300-pixel plot puts it at offset 100.
        const int offset = int((std::log(float(hz)) - ln20) * g.xScale);
        const int x = int(offset + g.plotX0);
        // The 20 kHz line closes the plot on the right, so it is drawn solid like the other
        // borders.
        painter.setPen(roundPen(hz == 20000 ? QColor(Qt::white) : gridColor, 0.8));
        painter.drawLine(x, top, x, bottom);
    }
    const int labelled[] = {50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};
    painter.setPen(labelPen);
    for (int hz : labelled) {
        const int offset = int((std::log(float(hz)) - ln20) * g.xScale);
        // From 2000 up the label is in kilohertz: 5000 gives "5k" and 20000 gives "20k", while
        // 1000 stays "1000".
        const QString text = hz < 2000 ? QString::number(hz)
                                       : QString::number(hz / 1000.0, 'g', 6) + QLatin1Char('k');
        painter.drawText(QPoint(int(offset + g.plotX0 - labelPointSize), labelBaseline), text);
    }
}

void fillBandCurve(QPainter &painter, const ChartGeometry &g, const QVector<QPointF> &points, const QColor &color)
{
    if (points.isEmpty())
        return;
    const float top = g.plotY0;
    const float bottom = g.plotBottom;
    const float zeroDbY = g.zeroDbY;
    // A first point within 1e-3 pixels of 0 dB starts the outline there; otherwise the outline
    // starts on 0 dB at the plot's left edge, so the fill is bounded by the 0 dB line.
    auto onZeroLine = [zeroDbY](QPointF p) { return std::abs(p.y() - zeroDbY) < 1e-3; };
    // Points are clamped to the plot's height, so a steep band's fill never spills into the
    // margins.
    auto held = [top, bottom](QPointF p) { return QPointF(p.x(), qBound<qreal>(top, p.y(), bottom)); };

    QPainterPath path;
    int next = 0;
    if (onZeroLine(points.first())) {
        path.moveTo(points.first());
        next = 1;
    } else {
        path.moveTo(g.plotX0, zeroDbY);
    }
    qreal lastX = path.currentPosition().x();
    QPointF last = path.currentPosition();
    for (int i = next; i < points.size(); ++i) {
        const QPointF p = points.at(i);
        // A point that is not strictly right of the last kept x is dropped, which keeps the
        // outline moving rightward.
        if (p.x() <= lastX)
            continue;
        last = held(p);
        path.lineTo(last);
        lastX = p.x();
    }
    // When the curve ends off 0 dB, the outline drops to 0 dB at the right edge first, so
    // closeSubpath returns along the 0 dB line.
    if (!onZeroLine(last))
        path.lineTo(g.plotRightEdge, zeroDbY);
    path.closeSubpath();
    // The hatched pattern leaves gaps, so overlapping band fills and the grid stay visible through
    // each other.
    painter.fillPath(path, QBrush(color, Qt::Dense3Pattern));
}

void fillBandCurves(QPainter &painter, const ChartGeometry &geometry, const ChartScene &scene, int except)
{
    for (int band = 0; band < scene.liveBands(); ++band) {
        // Passing the selected band as except leaves its fill for drawForeground to put on top; -1
        // fills every live band.
        if (band != except)
            fillBandCurve(painter, geometry, bandCurve(geometry, scene.block, band), scene.bandFill);
    }
}

// Drawn as polylines clipped to the plot's height, each run closed off on the
// edge it crosses, so a boost or cut beyond the scale shows as a flat stretch.
void drawTotalCurve(QPainter &painter, const ChartGeometry &g, const QVector<QPointF> &points, const QColor &color)
{
    painter.setPen(roundPen(color, 2));
    painter.setBrush(Qt::NoBrush);
    const qreal top = g.plotY0;
    const qreal bottom = g.plotBottom;
    // An outside point at or above the top edge is closed off on the top; any other outside point
    // is closed off on the bottom.
    auto edgeOf = [top, bottom](QPointF p) { return p.y() <= top ? top : bottom; };
    QPolygonF run;
    bool outside = false;
    QPointF lastOutside;
    for (const QPointF &p : points) {
        if (p.y() > top && p.y() < bottom) {
            // An inside point at or past the right edge ends the curve, so it never runs into the
            // margin.
            if (p.x() >= g.plotRightEdge)
                break;
            if (outside)
                run << QPointF(lastOutside.x(), edgeOf(lastOutside));
            outside = false;
            run << p;
        } else {
            if (!outside && !run.isEmpty()) {
                // On exit the run is closed on the crossed edge at this point's x and stroked at
                // once; later outside points only update lastOutside.
                run << QPointF(p.x(), edgeOf(p));
                strokeInPieces(painter, run);
                run.clear();
            }
            outside = true;
            lastOutside = p;
        }
    }
    if (!run.isEmpty())
        strokeInPieces(painter, run);
}

void drawBandHandle(QPainter &painter, QPointF centre, int band, bool selected, int penWidth)
{
    if (selected)
        drawSelectionRing(painter, centre, penWidth);
    painter.setPen(QPen(Qt::white, penWidth));
    painter.setBrush(bandColor(band));
    painter.drawEllipse(centre, 8, 8);
    painter.setFont(QFont(QStringLiteral("Norasi"), 8, QFont::Normal));
    // The label is band + 1, so band 0 shows "1".
    painter.drawText(QRectF(centre.x() - 8, centre.y() - 8, 16, 16), Qt::AlignHCenter | Qt::AlignTop,
                     QString::number(band + 1));
}

void drawCornerHandle(QPainter &painter, QPointF centre, int side, bool selected, int penWidth)
{
    if (selected)
        drawSelectionRing(painter, centre, penWidth);
    // The gradient radius equals the ellipse's, so the colour fades out at its rim; side 0 is red
    // and the other side green.
    QRadialGradient gradient(centre, 8);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(0.895735, side == 0 ? QColor(255, 0, 0) : QColor(0, 255, 0));
    gradient.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setPen(QPen(Qt::white, penWidth));
    painter.setBrush(gradient);
    painter.drawEllipse(centre, 8, 8);
}

void drawSelectionReadout(QPainter &painter, const ChartGeometry &g, const ChartScene &scene)
{
    const int selection = scene.selection;
    QString frequency;
    QString q;
    // A live band shows its frequency and its Q to one decimal. A corner shows only its frequency,
    // which leaves q empty so it is skipped below. Any other selection draws nothing.
    if (scene.isLiveBand(selection)) {
        frequency = QString::number(truncatedHz(scene.block.freq[selection]));
        q = QString::number(scene.block.q[selection], 'f', 1);
    } else if (selection == HighPassHandle || selection == LowPassHandle) {
        frequency = QString::number(truncatedHz(scene.corner(selection == HighPassHandle ? 0 : 1)));
    } else {
        return;
    }
    QFont font(QStringLiteral("Norasi"));
    // The text height follows the dB scale at 3 dB worth of pixels, and it is kept at 1 pixel or
    // more so that a zero scale still yields a valid size.
    font.setPixelSize(qMax(1, int(3 * g.yScale)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Both texts are anchored at fixed frequencies of 25 Hz and 120 Hz, so they move with the
    // plot's width.
    painter.drawText(QPointF(g.frequencyToX(25), g.readoutY), QStringLiteral("F:") + frequency);
    if (!q.isEmpty())
        painter.drawText(QPointF(g.frequencyToX(120), g.readoutY), QStringLiteral("Q:") + q);
}

void drawBypassLabel(QPainter &painter, const ChartGeometry &g)
{
    QFont font(QStringLiteral("Norasi"));
    font.setPixelSize(qMax(1, int(20 * g.yScale)));
    font.setBold(true);
    // On a tall view the text would outgrow the plot and lose its ends.
    const QString text = QStringLiteral("EQ BYPASS");
    const qreal width = QFontMetricsF(font).horizontalAdvance(text);
    if (width > g.plotWidth)
        font.setPixelSize(qMax(1, int(font.pixelSize() * g.plotWidth / width)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(g.plotArea(), Qt::AlignCenter, text);
}

void drawForeground(QPainter &painter, const ChartGeometry &g, const ChartScene &scene,
                    const QVector<QPointF> &total)
{
    const ChartEqBlock &block = scene.block;
    // A full picture uses -1, which is no band, so no band fill is added and every band handle is
    // drawn plain.
    const int selection = scene.selectionPicture ? scene.selection : -1;
    const bool bandSelected = scene.isLiveBand(selection);
    if (bandSelected)
        fillBandCurve(painter, g, bandCurve(g, block, selection), scene.bandFill);
    drawTotalCurve(painter, g, total, scene.totalCurve);
    // Plain band handles go down before the corners; the selected band's handle is drawn after
    // them so it sits on top of everything.
    for (int band = 0; band < scene.liveBands(); ++band) {
        if (band != selection)
            drawBandHandle(painter, g.bandHandleCentre(block.freq[band], block.gain[band]), band, false, handlePen);
    }
    // The selected corner goes on top of the other one.
    if (selection == HighPassHandle) {
        drawCornerIfShown(painter, g, scene, 1, false);
        drawCornerIfShown(painter, g, scene, 0, true);
    } else if (selection == LowPassHandle) {
        drawCornerIfShown(painter, g, scene, 0, false);
        drawCornerIfShown(painter, g, scene, 1, true);
    } else {
        drawCornerIfShown(painter, g, scene, 0, false);
        drawCornerIfShown(painter, g, scene, 1, false);
    }
    if (bandSelected)
        drawBandHandle(painter, g.bandHandleCentre(block.freq[selection], block.gain[selection]), selection,
                       true, handlePen);
    // The readout appears only in a selection picture.
    if (scene.selectionPicture)
        drawSelectionReadout(painter, g, scene);
    if (scene.bypassLabel)
        drawBypassLabel(painter, g);
}
