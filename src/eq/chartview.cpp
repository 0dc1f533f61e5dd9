#include "chartview.h"

#include "parameterstore.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

int Chartview::sharedSelection = -1;

namespace {

const int NoBackground = -2;
constexpr double ln20 = 2.995732273553991; // ln 20 Hz, the plot's left edge

const unsigned char bandColorTable[ChartBandSlots][3] = {
    {170, 0, 0},   {0, 85, 0},     {170, 0, 127},  {0, 0, 127},    {85, 0, 0},    {85, 0, 255},
    {170, 85, 0},  {170, 85, 127}, {255, 85, 0},   {0, 170, 127},  {85, 170, 0},  {85, 170, 127},
    {129, 129, 0}, {61, 91, 45},   {94, 62, 94},   {130, 0, 0},    {0, 115, 0},   {140, 0, 157},
    {0, 0, 157},   {115, 0, 0},    {115, 0, 225},  {140, 35, 0},   {140, 35, 97}, {225, 55, 0},
    {0, 140, 97},  {55, 140, 0},   {55, 140, 97},  {99, 99, 0},    {31, 121, 65}, {114, 32, 94},
    {64, 92, 94},
};

bool isBandSelection(int selection)
{
    return selection >= 0 && selection < 100;
}

bool isCornerSelection(int selection)
{
    return selection >= HighPassHandle && selection <= LowPassHandle;
}

// Frequencies arrive as floats from the band table and from files; a float
// outside int range must not reach a cast.
int truncatedHz(float hz)
{
    if (std::isnan(hz))
        return 0;
    return int(qBound(-1.0e6f, hz, 1.0e6f));
}

qint16 reportedHz(float hz)
{
    return qint16(qBound(-32768, truncatedHz(hz), 32767));
}

int heldInside(int value, int minimum, int maximum)
{
    if (value > maximum)
        return maximum;
    if (value < minimum)
        return minimum;
    return value;
}

// A minimum below the floor only raises the lower limit to the floor, else a
// maximum above the ceiling only lowers the upper one; otherwise both are taken.
void takeLimits(int minHz, int maxHz, int floor, int ceiling, int &lower, int &upper)
{
    if (minHz < floor) {
        lower = floor;
    } else if (maxHz > ceiling) {
        upper = ceiling;
    } else {
        lower = minHz;
        upper = maxHz;
    }
}

QPen roundPen(const QColor &color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The green ring with black fill behind a selected handle.
void drawSelectionRing(QPainter &painter, QPointF centre, int penWidth)
{
    painter.setPen(roundPen(Qt::green, penWidth));
    painter.setBrush(Qt::black);
    painter.drawEllipse(centre, 11, 11);
}

// One long antialiased polyline rasterises several times slower than the same
// line in short pieces. The pieces share their end points, where their round
// caps cover what the round join would.
void strokeInPieces(QPainter &painter, const QPolygonF &line)
{
    const int segments = 24;
    for (int start = 0; start < line.size() - 1; start += segments)
        painter.drawPolyline(line.constData() + start, qMin(segments + 1, line.size() - start));
}

} // namespace

void initChartColors()
{
    Chartview::bandFillColor = QColor(255, 0, 0, 80);
    Chartview::totalCurveColor = QColor(0, 255, 0);
}

int msecsPastHour(QTime time)
{
    return time.minute() * 60000 + time.second() * 1000 + time.msec();
}

Chartview::Chartview(QWidget *parent)
    : QWidget(parent), backgroundSelection(NoBackground)
{
    for (int band = 0; band < ChartBandSlots; ++band)
        bandColors[band] = QColor(bandColorTable[band][0], bandColorTable[band][1], bandColorTable[band][2]);
    block.bandCount = -1;
    resize(670, 210);
}

// The band tables and the glue reach a view through the store's table; one
// that goes away must not be left there to be drawn on.
Chartview::~Chartview()
{
    for (Chartview *&view : chartViews) {
        if (view == this)
            view = nullptr;
    }
}

int Chartview::selectedBand()
{
    return sharedSelection;
}

int Chartview::liveBandCount() const
{
    return qBound(0, block.bandCount, ChartBandSlots);
}

bool Chartview::isLiveBand(int band) const
{
    return band >= 0 && band < liveBandCount();
}

// Nothing is drawn and no pixel is mapped back until a resize has given the
// plot a real area: before that the scales are 0.
bool Chartview::hasPlotArea() const
{
    return widgetWidth > 0 && plotWidth > 0 && plotHeight > 0;
}

void Chartview::timerPaintIcon()
{
}

// ---- model ------------------------------------------------------------------

void Chartview::computeBandCurve(int band)
{
    bandCurve.clear();
    if (band < 0 || band >= ChartBandSlots)
        return;
    bandCurve.reserve(bandCurveLast - bandCurveFirst + 1);
    const float a = amplitudeFactor(block.gain[band]);
    for (int i = bandCurveFirst; i <= bandCurveLast; ++i) {
        const float f = bandCurveFrequency(i);
        bandCurve.append(mapToPlot(f, bandResponse(block, band, f, a)));
    }
}

void Chartview::computeLiveBandCurve(int band)
{
    if (isLiveBand(band))
        computeBandCurve(band);
}

// A band's response on the total-curve grid is kept until the band changes,
// so that a drag step evaluates only the band under the pointer. The sum is
// formed in the same order from the same values either way.
const QVector<float> &Chartview::bandGridResponse(int band)
{
    GridResponse &cached = gridResponses[band];
    const bool shelf = (band == 0 || band == 3) && block.shape[band] == ShelfShape;
    if (cached.db.isEmpty() || cached.freq != block.freq[band] || cached.gain != block.gain[band]
        || cached.q != block.q[band] || cached.shelf != shelf) {
        cached.freq = block.freq[band];
        cached.gain = block.gain[band];
        cached.q = block.q[band];
        cached.shelf = shelf;
        cached.db.resize(totalCurveLast - totalCurveFirst + 1);
        const float a = amplitudeFactor(block.gain[band]);
        for (int i = totalCurveFirst; i <= totalCurveLast; ++i)
            cached.db[i - totalCurveFirst] = bandResponse(block, band, totalCurveFrequency(i), a);
    }
    return cached.db;
}

void Chartview::computeTotalCurve()
{
    totalCurve.clear();
    totalCurve.reserve(totalCurveLast - totalCurveFirst + 1);
    const int live = liveBandCount();
    const float *responses[ChartBandSlots];
    for (int j = 0; j < live; ++j)
        responses[j] = bandGridResponse(j).constData();
    for (int i = totalCurveFirst; i <= totalCurveLast; ++i) {
        const float f = totalCurveFrequency(i);
        float sum = 0.0f;
        for (int j = 0; j < live; ++j)
            sum += responses[j][i - totalCurveFirst];
        totalCurve.append(QPointF(frequencyToX(f), gainToY(sum + crossoverResponse(f))));
    }
}

float Chartview::crossoverResponse(float f) const
{
    float sum = 0.0f;
    for (int k = 0; k < CrossoverSections; ++k) {
        if (highPassSectionQ[k] != 0.0f)
            sum += highPassResponse(f, block.highPassFreq, highPassSectionQ[k]);
        if (lowPassSectionQ[k] != 0.0f)
            sum += lowPassResponse(f, block.lowPassFreq, lowPassSectionQ[k]);
    }
    return sum;
}

void Chartview::applyCrossoverType(int type, int side)
{
    if (side == 0)
        crossoverSectionQ(type, highPassSectionQ);
    else if (side == 1)
        crossoverSectionQ(type, lowPassSectionQ);
}

void Chartview::applyHighPassType(int type)
{
    applyCrossoverType(type, 0);
}

void Chartview::applyLowPassType(int type)
{
    applyCrossoverType(type, 1);
}

void Chartview::setHighPassType(int type)
{
    block.highPassType = type;
    applyHighPassType(type);
    repaintForSelection();
}

void Chartview::setLowPassType(int type)
{
    block.lowPassType = type;
    applyLowPassType(type);
    repaintForSelection();
}

void Chartview::setHighPassEnabled(bool on)
{
    if (!on)
        std::fill(highPassSectionQ, highPassSectionQ + CrossoverSections, 0.0f);
}

void Chartview::setLowPassEnabled(bool on)
{
    if (!on)
        std::fill(lowPassSectionQ, lowPassSectionQ + CrossoverSections, 0.0f);
}

void Chartview::updatePlotArea()
{
    plotX0 = marginLeft + 5;
    plotY0 = marginTop + 5;
    plotWidth = widgetWidth - marginLeft - marginRight - 10;
    plotHeight = widgetHeight - marginTop - marginBottom - 10;
    plotRightEdge = int(plotX0 + plotWidth);
    yScale = plotHeight / float(std::abs(topDb) + std::abs(bottomDb));
    xScale = float(plotWidth / 3.0 / std::log(10.0));
    zeroDbY = plotY0 + 12 * yScale;
    readoutY = plotY0 + 33 * yScale;
    renderGrid();
    emit RangeChange();
}

QPointF Chartview::mapToPlot(float hz, float db) const
{
    return QPointF(frequencyToX(hz), gainToY(db));
}

float Chartview::frequencyToX(float hz) const
{
    return (std::log(hz > 0.0f ? hz : smallestFrequency) - ln20) * xScale + plotX0;
}

// The base is 2.71828, not e: the unit's own readout was matched with it.
float Chartview::xToFrequency(float x) const
{
    if (!(xScale > 0.0f))
        return smallestFrequency;
    return float(std::pow(2.71828, double((x - plotX0) / xScale) + ln20));
}

bool Chartview::isPastPlotEdge(int x) const
{
    return x <= plotX0 || x >= plotX0 + plotWidth;
}

// The frequency under x, held at 20 Hz and 20 kHz at and past the plot's edges.
float Chartview::frequencyAtX(int x) const
{
    if (x <= plotX0)
        return 20.0f;
    if (x >= plotX0 + plotWidth)
        return 20000.0f;
    return xToFrequency(float(x));
}

float Chartview::gainToY(float db) const
{
    return (gainMax - db) * yScale + plotY0;
}

int Chartview::plotLeft() const
{
    return int(plotX0);
}

int Chartview::plotRight() const
{
    return int(plotX0 + plotWidth);
}

int Chartview::crossoverPermille(int side) const
{
    if ((side != 0 && side != 1) || !hasPlotArea())
        return 0;
    const float corner = side == 0 ? block.highPassFreq : block.lowPassFreq;
    const float offset = (std::log(corner > 0.0f ? corner : smallestFrequency) - ln20) * xScale;
    return int(offset / (plotWidth / 1000));
}

int Chartview::setCrossoverPermille(int side, int permille)
{
    if (!isCornerSelection(sharedSelection) || (side != 0 && side != 1) || !hasPlotArea())
        return 0;
    int hz;
    if (permille == 0)
        hz = 20;
    else if (permille == 1000)
        hz = 20000;
    else
        hz = truncatedHz(float(std::pow(2.71828, double(plotWidth / 1000 * permille / xScale) + ln20)));
    setCrossoverFrequency(side, hz);
    redrawSelection();
    return truncatedHz(side == 0 ? block.highPassFreq : block.lowPassFreq);
}

void Chartview::setCrossoverX(int side, int x)
{
    if (!isCornerSelection(sharedSelection) || (side != 0 && side != 1))
        return;
    const float corner = side == 0 ? block.highPassFreq : block.lowPassFreq;
    const int hz = truncatedHz(frequencyAtX(x));
    if (isPastPlotEdge(x) && corner == hz)
        return;
    setCrossoverFrequency(side, hz);
    redrawSelection();
}

void Chartview::updateCrossoverFrequency(int side, int hz)
{
    if (!isCornerSelection(sharedSelection))
        return;
    setCrossoverFrequency(side, hz);
    redrawSelection();
}

void Chartview::setCrossoverFrequency(int which, int hz)
{
    if (which == 0)
        block.highPassFreq = heldInside(hz, highPassMin, highPassMax);
    else if (which == 1)
        block.lowPassFreq = heldInside(hz, lowPassMin, lowPassMax);
}

// Only live bands are written: band == count would reach past the frequency
// words of a full block.
void Chartview::setBandFrequency(int band, int hz)
{
    if (!isLiveBand(band))
        return;
    block.freq[band] = heldInside(hz, minFrequency, maxFrequency);
    if (band != sharedSelection)
        backgroundSelection = NoBackground;
}

void Chartview::setParametricBandFrequency(int band, int hz)
{
    if (!graphicMode)
        setBandFrequency(band, hz);
}

void Chartview::setFrequencyRange(int minHz, int maxHz)
{
    takeLimits(minHz, maxHz, 20, 20000, minFrequency, maxFrequency);
}

void Chartview::setHighPassLimits(int minHz, int maxHz)
{
    takeLimits(minHz, maxHz, minFrequency, maxFrequency, highPassMin, highPassMax);
}

void Chartview::setLowPassLimits(int minHz, int maxHz)
{
    takeLimits(minHz, maxHz, minFrequency, maxFrequency, lowPassMin, lowPassMax);
}

void Chartview::loadEqBlock(ChartEqBlock newBlock)
{
    block = newBlock;
    for (int band = 0; band < liveBandCount(); ++band) {
        float &hz = block.freq[band];
        if (hz > maxFrequency)
            hz = maxFrequency;
        else if (!(hz >= minFrequency))
            hz = minFrequency;
    }
    backgroundSelection = NoBackground;
    redrawAll();
}

ChartEqBlock Chartview::eqBlock() const
{
    return block;
}

int Chartview::bandShape(int band) const
{
    return band >= 0 && band < ChartBandSlots ? block.shape[band] : 0;
}

void Chartview::setBandShape(int band, int shape)
{
    if (band >= 0 && band <= 4) {
        block.shape[band] = shape;
        backgroundSelection = NoBackground;
    }
    repaintForSelection();
}

// ---- widget -----------------------------------------------------------------

void Chartview::repaintForSelection()
{
    if (sharedSelection == -1)
        redrawAll();
    else
        redrawSelection();
}

void Chartview::selectBand(int band)
{
    sharedSelection = band;
    if (!drawingEnabled)
        return;
    if (band == -1) {
        redrawAll();
        return;
    }
    buildBackground(band);
    redrawSelection();
}

void Chartview::setRedrawEnabled(bool on)
{
    drawingEnabled = on;
    if (!on)
        return;
    sharedSelection = -1;
    if (widgetWidth != -1)
        redrawAll();
}

void Chartview::setBypassLabelVisible(bool on)
{
    bypassLabelVisible = on;
    repaintForSelection();
}

void Chartview::setHighPassMarkerVisible(bool on)
{
    highPassMarkerVisible = on;
}

void Chartview::setLowPassMarkerVisible(bool on)
{
    lowPassMarkerVisible = on;
}

void Chartview::setCrossoverMarkersDraggable(bool highPass, bool lowPass)
{
    highPassDraggable = highPass;
    lowPassDraggable = lowPass;
}

void Chartview::setSelectedBandFrequency(float hz)
{
    const int band = sharedSelection;
    if (!isBandSelection(band))
        return;
    if (!graphicMode)
        setBandFrequency(band, truncatedHz(hz));
    redrawSelection();
}

void Chartview::setSelectedBandQ(float q)
{
    const int band = sharedSelection;
    if (!isBandSelection(band))
        return;
    if (band < ChartBandSlots)
        block.q[band] = q;
    redrawSelection();
}

void Chartview::setSelectedBandGain(float gain)
{
    const int band = sharedSelection;
    if (!isBandSelection(band))
        return;
    if (band < ChartBandSlots)
        block.gain[band] = gain;
    redrawSelection();
}

// No handle is drawn, so none may be picked.
void Chartview::showGridOnly()
{
    canvasPixmap = gridPixmap;
    highPassHitRect = QRectF();
    lowPassHitRect = QRectF();
    repaint();
}

void Chartview::redrawAll()
{
    if (!drawingEnabled)
        return;
    applyCrossoverType(block.highPassType, 0);
    applyCrossoverType(block.lowPassType, 1);
    if (block.bandCount < 0 || !hasPlotArea()) {
        showGridOnly();
        return;
    }
    canvasPixmap = gridPixmap;
    {
        QPainter painter(&canvasPixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int band = 0; band < liveBandCount(); ++band) {
            computeBandCurve(band);
            fillBandCurve(painter);
        }
        computeTotalCurve();
        drawTotalCurve(painter);
        for (int band = 0; band < liveBandCount(); ++band)
            drawBandPoint(painter, band, false, 2);
        drawCrossoverMarker(painter, 0, false, 2);
        drawCrossoverMarker(painter, 1, false, 2);
        if (bypassLabelVisible)
            drawBypassLabel(painter);
    }
    repaint();
}

void Chartview::redrawSelection()
{
    if (!drawingEnabled)
        return;
    // An empty block draws nothing but the grid, whatever is selected.
    if (block.bandCount < 0 || !hasPlotArea()) {
        showGridOnly();
        return;
    }
    const int selection = sharedSelection;
    // The selection is shared: another view may have moved it since this
    // view's background was made.
    if (backgroundSelection != selection)
        buildBackground(selection);
    canvasPixmap = backgroundPixmap;
    {
        QPainter painter(&canvasPixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool bandSelected = isLiveBand(selection);
        if (bandSelected) {
            computeBandCurve(selection);
            fillBandCurve(painter);
        }
        computeTotalCurve();
        drawTotalCurve(painter);
        for (int band = 0; band < liveBandCount(); ++band) {
            if (band != selection)
                drawBandPoint(painter, band, false, 2);
        }
        if (selection == HighPassHandle) {
            drawCrossoverMarker(painter, 1, false, 2);
            drawCrossoverMarker(painter, 0, true, 2);
        } else if (selection == LowPassHandle) {
            drawCrossoverMarker(painter, 0, false, 2);
            drawCrossoverMarker(painter, 1, true, 2);
        } else {
            drawCrossoverMarker(painter, 0, false, 2);
            drawCrossoverMarker(painter, 1, false, 2);
        }
        if (bandSelected)
            drawBandPoint(painter, selection, true, 2);
        drawSelectionInfo(painter);
        if (bypassLabelVisible)
            drawBypassLabel(painter);
    }
    repaint();
}

// Grid plus the fills of every live band except the selected one: what a
// drag step starts from.
void Chartview::buildBackground(int selection)
{
    backgroundPixmap = gridPixmap;
    backgroundSelection = selection;
    if (!hasPlotArea() || gridPixmap.isNull())
        return;
    QPainter painter(&backgroundPixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int band = 0; band < liveBandCount(); ++band) {
        if (band == selection)
            continue;
        computeBandCurve(band);
        fillBandCurve(painter);
    }
}

void Chartview::renderGrid()
{
    gridPixmap = QPixmap(qMax(0, int(widgetWidth)), qMax(0, int(widgetHeight)));
    backgroundSelection = NoBackground;
    if (gridPixmap.isNull())
        return;
    gridPixmap.fill(QColor(45, 45, 45));
    if (!hasPlotArea())
        return;

    QPainter painter(&gridPixmap);
    const QColor gridColor(255, 255, 255, 100);
    const QPen labelPen(Qt::white, 0.5);
    painter.setFont(QFont(QStringLiteral("Norasi"), labelPointSize, QFont::Normal));
    const float bottomEdge = plotY0 + (topDb - bottomDb) * yScale;
    const int left = int(plotX0);
    const int right = int(plotX0 + plotWidth);
    const int top = int(plotY0);
    const int bottom = int(bottomEdge);
    const int labelBaseline = int(bottomEdge + 2 * labelPointSize + 2);

    for (int db = topDb; db >= bottomDb; db -= gridStepDb) {
        const int y = int(gainToY(db));
        const bool border = db == topDb || db == 0 || db == bottomDb;
        painter.setPen(roundPen(border ? QColor(Qt::white) : gridColor, 0.8));
        painter.drawLine(left, y, right, y);
        if ((topDb - db) % labelStepDb == 0) {
            painter.setPen(labelPen);
            painter.drawText(QRectF(plotX0 - labelBoxWidth, y - labelPointSize, labelBoxWidth,
                                    2 * labelPointSize),
                             Qt::AlignCenter, QString::number(db));
        }
    }
    painter.setPen(labelPen);
    painter.drawText(QPointF(plotX0 - 5, bottomEdge + 2 * labelPointSize + 2), QStringLiteral("20"));
    painter.setPen(roundPen(Qt::white, 0.8));
    painter.drawLine(left, top, left, bottom);
    plotBottom = bottom;

    QVector<int> lines;
    for (int hz = 30; hz <= 90; hz += 10)
        lines << hz;
    for (int hz = 100; hz <= 1000; hz += 100)
        lines << hz;
    for (int hz = 1000; hz <= 10000; hz += 1000)
        lines << hz;
    lines << 10000 << 20000;
    for (int hz : lines) {
        const int offset = int((std::log(float(hz)) - ln20) * xScale);
        const int x = int(offset + plotX0);
        painter.setPen(roundPen(hz == 20000 ? QColor(Qt::white) : gridColor, 0.8));
        painter.drawLine(x, top, x, bottom);
    }
    const int labelled[] = {50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};
    painter.setPen(labelPen);
    for (int hz : labelled) {
        const int offset = int((std::log(float(hz)) - ln20) * xScale);
        const QString text = hz < 2000 ? QString::number(hz)
                                       : QString::number(hz / 1000.0, 'g', 6) + QLatin1Char('k');
        painter.drawText(QPoint(int(offset + plotX0 - labelPointSize), labelBaseline), text);
    }
}

void Chartview::fillBandCurve(QPainter &painter)
{
    if (bandCurve.isEmpty())
        return;
    const float top = plotY0;
    const float bottom = plotBottom;
    auto onZeroLine = [this](QPointF p) { return std::abs(p.y() - zeroDbY) < 1e-3; };
    auto held = [top, bottom](QPointF p) { return QPointF(p.x(), qBound<qreal>(top, p.y(), bottom)); };

    QPainterPath path;
    int next = 0;
    if (onZeroLine(bandCurve.first())) {
        path.moveTo(bandCurve.first());
        next = 1;
    } else {
        path.moveTo(plotX0, zeroDbY);
    }
    qreal lastX = path.currentPosition().x();
    QPointF last = path.currentPosition();
    for (int i = next; i < bandCurve.size(); ++i) {
        const QPointF p = bandCurve.at(i);
        if (p.x() <= lastX)
            continue;
        last = held(p);
        path.lineTo(last);
        lastX = p.x();
    }
    if (!onZeroLine(last))
        path.lineTo(plotRightEdge, zeroDbY);
    path.closeSubpath();
    painter.fillPath(path, QBrush(bandFillColor, Qt::Dense3Pattern));
}

// Drawn as polylines clipped to the plot's height, each run closed off on the
// edge it crosses, so a boost or cut beyond the scale shows as a flat stretch.
void Chartview::drawTotalCurve(QPainter &painter)
{
    painter.setPen(roundPen(totalCurveColor, 2));
    painter.setBrush(Qt::NoBrush);
    const qreal top = plotY0;
    const qreal bottom = plotBottom;
    auto edgeOf = [top, bottom](QPointF p) { return p.y() <= top ? top : bottom; };
    QPolygonF run;
    bool outside = false;
    QPointF lastOutside;
    for (const QPointF &p : qAsConst(totalCurve)) {
        if (p.y() > top && p.y() < bottom) {
            if (p.x() >= plotRightEdge)
                break;
            if (outside)
                run << QPointF(lastOutside.x(), edgeOf(lastOutside));
            outside = false;
            run << p;
        } else {
            if (!outside && !run.isEmpty()) {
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

void Chartview::drawBandPoint(QPainter &painter, int band, bool selected, int penWidth)
{
    const QPointF centre(frequencyToX(float(truncatedHz(block.freq[band]))), gainToY(block.gain[band]));
    bandHitRects[band] = QRectF(int(centre.x()) - 10, int(centre.y()) - 10, 20, 20);
    if (selected)
        drawSelectionRing(painter, centre, penWidth);
    painter.setPen(QPen(Qt::white, penWidth));
    painter.setBrush(bandColors[band]);
    painter.drawEllipse(centre, 8, 8);
    painter.setFont(QFont(QStringLiteral("Norasi"), 8, QFont::Normal));
    painter.drawText(QRectF(centre.x() - 8, centre.y() - 8, 16, 16), Qt::AlignHCenter | Qt::AlignTop,
                     QString::number(band + 1));
}

void Chartview::drawCrossoverMarker(QPainter &painter, int side, bool selected, int penWidth)
{
    QRectF &hitRect = side == 0 ? highPassHitRect : lowPassHitRect;
    const bool visible = side == 0 ? highPassMarkerVisible : lowPassMarkerVisible;
    // A handle that is not drawn cannot be picked either.
    if (!visible || block.bandCount < side) {
        hitRect = QRectF();
        return;
    }
    const QPointF centre(frequencyToX(side == 0 ? block.highPassFreq : block.lowPassFreq), zeroDbY + 48);
    hitRect = QRectF(int(centre.x()) - 10, int(centre.y()) - 10, 20, 20);
    if (selected)
        drawSelectionRing(painter, centre, penWidth);
    QRadialGradient gradient(centre, 8);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(0.895735, side == 0 ? QColor(255, 0, 0) : QColor(0, 255, 0));
    gradient.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setPen(QPen(Qt::white, penWidth));
    painter.setBrush(gradient);
    painter.drawEllipse(centre, 8, 8);
}

void Chartview::drawSelectionInfo(QPainter &painter)
{
    const int selection = sharedSelection;
    QString frequency;
    QString q;
    if (isLiveBand(selection)) {
        frequency = QString::number(truncatedHz(block.freq[selection]));
        q = QString::number(block.q[selection], 'f', 1);
    } else if (selection == HighPassHandle || selection == LowPassHandle) {
        frequency = QString::number(truncatedHz(selection == HighPassHandle ? block.highPassFreq
                                                                            : block.lowPassFreq));
    } else {
        return;
    }
    QFont font(QStringLiteral("Norasi"));
    font.setPixelSize(qMax(1, int(3 * yScale)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPointF(frequencyToX(25), readoutY), QStringLiteral("F:") + frequency);
    if (!q.isEmpty())
        painter.drawText(QPointF(frequencyToX(120), readoutY), QStringLiteral("Q:") + q);
}

void Chartview::drawBypassLabel(QPainter &painter)
{
    QFont font(QStringLiteral("Norasi"));
    font.setPixelSize(qMax(1, int(20 * yScale)));
    font.setBold(true);
    // On a tall view the text would outgrow the plot and lose its ends.
    const QString text = QStringLiteral("EQ BYPASS");
    const qreal width = QFontMetricsF(font).horizontalAdvance(text);
    if (width > plotWidth)
        font.setPixelSize(qMax(1, int(font.pixelSize() * plotWidth / width)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(plotArea(), Qt::AlignCenter, text);
}

void Chartview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, canvasPixmap);
}

void Chartview::resizeEvent(QResizeEvent *event)
{
    widgetWidth = event->size().width();
    widgetHeight = event->size().height();
    updatePlotArea();
    redrawAll();
    if (sharedSelection != -1)
        selectBand(sharedSelection);
    emit sizeChange();
}

// ---- editing ----------------------------------------------------------------

GEQ_Param Chartview::bandParam(int band) const
{
    return GEQ_Param{block.gain[band], block.q[band], reportedHz(block.freq[band]), qint16(band)};
}

// A candidate left over from an earlier press may have gone since.
bool Chartview::isPickable(int selection) const
{
    if (selection == HighPassHandle)
        return highPassDraggable;
    if (selection == LowPassHandle)
        return lowPassDraggable;
    return isLiveBand(selection);
}

// Collects every handle under pos; the last one found (a corner before the
// bands, a higher band before a lower one) is taken, the rest wait for the
// next presses.
int Chartview::hitTest(QPointF pos)
{
    hitList.clear();
    hitArea = QRectF();
    for (int band = 0; band < liveBandCount(); ++band) {
        if (bandHitRects[band].contains(pos)) {
            hitList.append(band);
            extendRect(hitArea, bandHitRects[band]);
        }
    }
    if (highPassDraggable && highPassHitRect.contains(pos)) {
        hitList.append(HighPassHandle);
        extendRect(hitArea, highPassHitRect);
    }
    if (lowPassDraggable && lowPassHitRect.contains(pos)) {
        hitList.append(LowPassHandle);
        extendRect(hitArea, lowPassHitRect);
    }
    return hitList.isEmpty() ? -1 : hitList.takeLast();
}

// Grows the area by one edge per rectangle, not to the full union: the
// candidates of one press lie within a handle's width of each other anyway.
void Chartview::extendRect(QRectF &area, QRectF r)
{
    if (!(area.width() > 0) || !(area.height() > 0))
        area = r;
    else if (r.left() < area.left())
        area.setLeft(r.left());
    else if (r.top() < area.top())
        area.setTop(r.top());
    else if (r.right() > area.right())
        area.setRight(r.right());
    else if (r.bottom() > area.bottom())
        area.setBottom(r.bottom());
}

void Chartview::mousePressEvent(QMouseEvent *event)
{
    pressed = true;
    pressPoint = event->localPos().toPoint();
    int selection = -1;
    if (!hitList.isEmpty() && hitArea.contains(pressPoint)) {
        selection = hitList.takeLast();
        if (!isPickable(selection))
            selection = hitTest(pressPoint);
    } else {
        selection = hitTest(pressPoint);
    }
    sharedSelection = selection;
    buildBackground(selection);
    emit selectChang(selection);
    if (selection == -1) {
        redrawAll();
        dragging = false;
        setFocus(Qt::OtherFocusReason);
        return;
    }
    dragging = true;
    if (isLiveBand(selection))
        pressQ = block.q[selection];
    redrawSelection();
}

void Chartview::mouseReleaseEvent(QMouseEvent *event)
{
    releasePoint = event->localPos().toPoint();
    pressed = false;
}

void Chartview::mouseMoveEvent(QMouseEvent *event)
{
    const int selection = sharedSelection;
    if (!pressed || !dragging || selection == -1 || !hasPlotArea())
        return;
    const QPoint pos = event->localPos().toPoint();
    if (event->buttons() == Qt::LeftButton) {
        if (isLiveBand(selection))
            dragBand(selection, pos);
        else if (selection == HighPassHandle)
            dragCorner(0, pos.x());
        else if (selection == LowPassHandle)
            dragCorner(1, pos.x());
    } else if (event->buttons() == Qt::RightButton) {
        dragQ(selection, pos.x());
    }
}

void Chartview::dragBand(int band, QPoint pos)
{
    const float gain = qBound(float(gainMin), gainMax - (pos.y() - plotY0) / yScale, float(gainMax));
    if (!graphicMode)
        setBandFrequency(band, truncatedHz(frequencyAtX(pos.x())));
    block.gain[band] = gain;
    redrawSelection();
    emit valueChange(bandParam(band));
}

// One rule at every pointer position, past the plot's edges too: the
// high-pass corner never passes the low-pass corner and both stay inside
// their drag limits. Past an edge a move that changes nothing reports nothing.
void Chartview::dragCorner(int side, int x)
{
    const bool pastEdge = isPastPlotEdge(x);
    const float target = frequencyAtX(x);

    float &corner = side == 0 ? block.highPassFreq : block.lowPassFreq;
    const float before = corner;
    float value;
    if (side == 0)
        value = qMin(qBound(float(highPassDragMin), target, float(highPassDragMax)), block.lowPassFreq);
    else
        value = qMax(qBound(float(lowPassDragMin), target, float(lowPassDragMax)), block.highPassFreq);
    setCrossoverFrequency(side, truncatedHz(value));
    if (pastEdge && corner == before)
        return;
    redrawSelection();
    emit valueChange(GEQ_Param{0.0f, 0.0f, reportedHz(corner), qint16(side == 0 ? HighPassHandle : LowPassHandle)});
}

void Chartview::dragQ(int band, int x)
{
    if (!isLiveBand(band) || graphicMode)
        return;
    const int dx = x - pressPoint.x();
    if (std::abs(dx) > 1) {
        const float q = int((pressQ + dx / 10.0f) * 10.0f) / 10.0f;
        block.q[band] = qBound(0.3f, q, 15.0f);
    }
    redrawSelection();
    emit valueChange(bandParam(band));
}

// Steps the selected band's gain by 0.2 dB, held inside -12..12: a gain past
// the limits would leave the unit's code range.
void Chartview::wheelEvent(QWheelEvent *event)
{
    const int band = sharedSelection;
    if (!isLiveBand(band))
        return;
    const QPoint angle = event->angleDelta();
    const int delta = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
    float &gain = block.gain[band];
    bool changed = false;
    if (delta > 0 && gain < gainMax) {
        gain = qMin(gain + 0.2f, float(gainMax));
        changed = true;
    } else if (delta <= 0 && gain > gainMin) {
        gain = qMax(gain - 0.2f, float(gainMin));
        changed = true;
    }
    if (changed)
        redrawSelection();
    emit selectChang(band);
    emit valueChange(bandParam(band));
}
