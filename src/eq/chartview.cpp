/*
 * Implements Chartview, the editable response plot of one equaliser block. Setters and mouse or
 * wheel edits change the view's own block, sections and limits, then ask for a picture.
 * askForPicture copies what is to be shown into scene, places the hit rectangles from that copy
 * and calls update(); paintEvent then rebuilds only the stale layers (grid, the background of
 * unselected band fills, the foreground) and copies the canvas to the widget. The selection is
 * static and shared by every view. Edits go out through valueChange and selectChang, and hitList
 * with hitArea carries overlapping handles from one press to the next.
 */
#include "chartview.h"

#include "parameterstore.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstring>

// Static, so every Chartview reads and writes this one value; a selection made in one view is what
// the others see the next time they read it.
int Chartview::sharedSelection = -1;

namespace {

bool isBandSelection(int selection)
{
    // Accepts 0..99 although only slots 0..30 exist; callers that index the block also check
    // ChartBandSlots or isLiveBand.
    return selection >= 0 && selection < 100;
}

bool isCornerSelection(int selection)
{
    return selection >= HighPassHandle && selection <= LowPassHandle;
}

qint16 reportedHz(float hz)
{
    // GEQ_Param carries the frequency as int16, so the Hz value is held to that range before the
    // narrowing cast.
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
    // setFrequencyRange(100, 30000) keeps the old lower limit and sets the upper to 20000;
    // setFrequencyRange(10, 300) only sets the lower to 20 and drops the 300.
    if (minHz < floor) {
        lower = floor;
    } else if (maxHz > ceiling) {
        upper = ceiling;
    } else {
        lower = minHz;
        upper = maxHz;
    }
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
    : QWidget(parent)
{
    // A bandCount of -1 makes showsGridOnly true, so a new view draws only the grid until
    // loadEqBlock gives it bands.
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
    // Holds -1 (empty) at 0 and a count above 31 at 31, so loops over live bands never index past
    // the block's arrays.
    return qBound(0, block.bandCount, ChartBandSlots);
}

bool Chartview::isLiveBand(int band) const
{
    return band >= 0 && band < liveBandCount();
}

void Chartview::timerPaintIcon()
{
}

// ---- model ------------------------------------------------------------------

void Chartview::computeBandCurve(int band)
{
    bandCurve = ::bandCurve(plot, block, band);
}

void Chartview::computeLiveBandCurve(int band)
{
    if (isLiveBand(band))
        computeBandCurve(band);
}

void Chartview::computeTotalCurve()
{
    totalCurve = ::totalCurve(plot, block, sections, bandResponses);
    totalCurveStale = false;
}

const QVector<QPointF> &Chartview::totalCurvePoints() const
{
    if (totalCurveStale) {
        // Rebuilt from scene, not block, so it matches the last picture asked for;
        // computeTotalCurve uses the live block and sections instead.
        totalCurve = ::totalCurve(plot, scene.block, scene.sections, bandResponses);
        totalCurveStale = false;
    }
    return totalCurve;
}

float Chartview::crossoverResponse(float f) const
{
    return ::crossoverResponse(block, sections, f);
}

void Chartview::applyCrossoverType(int type, int side)
{
    // side 0 fills the high-pass sections and side 1 the low-pass ones; an unknown type leaves the
    // current sections as they were.
    if (side == 0)
        crossoverSectionQ(type, sections.highPass);
    else if (side == 1)
        crossoverSectionQ(type, sections.lowPass);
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
    // The type must be stored in the block, because redrawAll reloads both sides' sections from
    // block.highPassType and block.lowPassType.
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
    // Turning off zeroes every section Q, so crossoverResponse adds nothing. Turning on does
    // nothing here; the next redrawAll refills the sections from the block's type when it is 0..9.
    if (!on)
        std::fill(sections.highPass, sections.highPass + CrossoverSections, 0.0f);
}

void Chartview::setLowPassEnabled(bool on)
{
    if (!on)
        std::fill(sections.lowPass, sections.lowPass + CrossoverSections, 0.0f);
}

void Chartview::updatePlotArea()
{
    // Rebuilds the geometry from the stored widget size and marks the grid stale, which also makes
    // renderCanvas drop the background layer.
    plot = ChartGeometry(plot.widgetWidth, plot.widgetHeight);
    gridStale = true;
    emit RangeChange();
}

int Chartview::crossoverPermille(int side) const
{
    if ((side != 0 && side != 1) || !plot.hasPlotArea())
        return 0;
    const float offset = plot.frequencyOffset(side == 0 ? block.highPassFreq : block.lowPassFreq);
    // The corner's x offset, counted in thousandths of the plot width and truncated; 0 for a side
    // other than 0 or 1, or when there is no plot area.
    return int(offset / (plot.plotWidth / 1000));
}

int Chartview::setCrossoverPermille(int side, int permille)
{
    if (!isCornerSelection(sharedSelection) || (side != 0 && side != 1) || !plot.hasPlotArea())
        return 0;
    int hz;
    // The two ends map straight to 20 Hz and 20 kHz instead of going through the geometry. The
    // value returned is the stored corner after its min/max limits, so it can differ from the one
    // asked for. Either corner selection allows both sides.
    if (permille == 0)
        hz = 20;
    else if (permille == 1000)
        hz = 20000;
    else
        hz = truncatedHz(plot.frequencyAtOffset(plot.plotWidth / 1000 * permille));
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
    // Only the corner's own limits apply here; of the methods in this view, only dragCorner keeps
    // the high-pass corner at or below the low-pass one.
    if (which == 0)
        block.highPassFreq = heldInside(hz, highPassMin, highPassMax);
    else if (which == 1)
        block.lowPassFreq = heldInside(hz, lowPassMin, lowPassMax);
}

// Only live bands are written: band == count would reach past the frequency
// words of a full block.
void Chartview::setBandFrequency(int band, int hz)
{
    if (isLiveBand(band))
        block.freq[band] = heldInside(hz, minFrequency, maxFrequency);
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
    // The floor and ceiling are the band range at the time of the call, so setFrequencyRange has
    // to come first; a later range change does not recheck these limits.
    takeLimits(minHz, maxHz, minFrequency, maxFrequency, highPassMin, highPassMax);
}

void Chartview::setLowPassLimits(int minHz, int maxHz)
{
    takeLimits(minHz, maxHz, minFrequency, maxFrequency, lowPassMin, lowPassMax);
}

// Live bands are held inside the view's range: a frequency outside it, or a
// NaN or huge gain, would put a handle where no pixel is.
void Chartview::loadEqBlock(ChartEqBlock newBlock)
{
    block = newBlock;
    for (int band = 0; band < liveBandCount(); ++band) {
        float &hz = block.freq[band];
        // The negated test also catches a NaN frequency, which moves to minFrequency. Slots past
        // the live count are kept as loaded.
        if (hz > maxFrequency)
            hz = maxFrequency;
        else if (!(hz >= minFrequency))
            hz = minFrequency;
        block.gain[band] = heldGain(block.gain[band]);
    }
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
    // Only bands 0..4 take a shape word, though only bands 0 and 3 draw one differently; the
    // repaint happens even when nothing was written.
    if (band >= 0 && band <= 4)
        block.shape[band] = shape;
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
    if (band == -1)
        redrawAll();
    else
        redrawSelection();
}

void Chartview::setRedrawEnabled(bool on)
{
    drawingEnabled = on;
    if (!on)
        return;
    // Turning drawing on clears the selection for every view, then redraws unless plot.widgetWidth
    // is still -1.
    sharedSelection = -1;
    if (plot.widgetWidth != -1)
        redrawAll();
}

void Chartview::setBypassLabelVisible(bool on)
{
    bypassLabelVisible = on;
    repaintForSelection();
}

void Chartview::setHighPassMarkerVisible(bool on)
{
    // The marker and draggable setters do not repaint; they take effect on the next askForPicture
    // or press.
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
    putBandFrequency(sharedSelection, hz);
}

void Chartview::setSelectedBandQ(float q)
{
    putBandQ(sharedSelection, q);
}

void Chartview::setSelectedBandGain(float gain)
{
    putBandGain(sharedSelection, gain);
}

void Chartview::putBandFrequency(int band, float hz)
{
    if (!isBandSelection(band))
        return;
    if (!graphicMode)
        setBandFrequency(band, truncatedHz(hz));
    redrawSelection();
}

void Chartview::putBandQ(int band, float q)
{
    if (!isBandSelection(band))
        return;
    // A band in 31..99 passes the selection check but writes nothing. The Q is stored as given:
    // only dragQ holds it to 0.3..15, and the response formulas draw a lower Q at smallestQ.
    if (band < ChartBandSlots)
        block.q[band] = q;
    redrawSelection();
}

void Chartview::putBandGain(int band, float gain)
{
    if (!isBandSelection(band))
        return;
    if (band < ChartBandSlots)
        block.gain[band] = heldGain(gain);
    redrawSelection();
}

void Chartview::redrawAll()
{
    if (!drawingEnabled)
        return;
    // Refilling both sides' sections from the block's types keeps them in step before the picture
    // is taken; for a type in 0..9 this overwrites zeros left by setHighPassEnabled(false) or
    // setLowPassEnabled(false).
    applyCrossoverType(block.highPassType, 0);
    applyCrossoverType(block.lowPassType, 1);
    askForPicture(false);
}

void Chartview::redrawSelection()
{
    if (!drawingEnabled)
        return;
    askForPicture(true);
}

// Takes what the picture is to show now, so that it is the same whenever the
// paint comes, and places the handles where that picture draws them.
void Chartview::askForPicture(bool selectionPicture)
{
    scene.block = block;
    scene.sections = sections;
    scene.selectionPicture = selectionPicture;
    scene.selection = sharedSelection;
    scene.bypassLabel = bypassLabelVisible;
    scene.highPassMarker = highPassMarkerVisible;
    scene.lowPassMarker = lowPassMarkerVisible;
    scene.bandFill = bandFillColor;
    scene.totalCurve = totalCurveColor;
    // The hit rectangles come from scene, the same copy the paint draws, so a handle is picked
    // where it is shown.
    placeHitRects();
    canvasStale = true;
    update();
}

// An empty block draws nothing but the grid, whatever is selected.
bool Chartview::showsGridOnly() const
{
    return scene.block.bandCount < 0 || !plot.hasPlotArea();
}

// A handle that is not drawn cannot be picked.
void Chartview::placeHitRects()
{
    const bool gridOnly = showsGridOnly();
    if (!gridOnly) {
        const ChartEqBlock &shown = scene.block;
        for (int band = 0; band < scene.liveBands(); ++band)
            bandHitRects[band] = ChartGeometry::handleRect(plot.bandHandleCentre(shown.freq[band], shown.gain[band]));
        // The total curve depends on the band values just copied, so it is marked for a lazy
        // rebuild from scene when the paint asks for it.
        totalCurveStale = true;
    }
    for (int side = 0; side < 2; ++side) {
        QRectF &hitRect = side == 0 ? highPassHitRect : lowPassHitRect;
        // An empty QRectF contains no point, so a hidden corner cannot be hit.
        hitRect = !gridOnly && scene.hasCornerHandle(side)
            ? ChartGeometry::handleRect(plot.cornerHandleCentre(scene.corner(side)))
            : QRectF();
    }
}

// The background (grid and the fills of the bands not drawn on top) is kept
// while the grid and those bands stay as they were.
bool Chartview::backgroundFits(int except) const
{
    if (!backgroundValid || backgroundExcept != except || backgroundBlock.bandCount != scene.block.bandCount)
        return false;
    const ChartEqBlock &was = backgroundBlock;
    const ChartEqBlock &now = scene.block;
    for (int band = 0; band < scene.liveBands(); ++band) {
        // The excepted band is drawn in the foreground, so its changes never force a rebuild. For
        // the other bands only whether the shape is ShelfShape counts, not the shape word itself.
        if (band == except)
            continue;
        if (was.freq[band] != now.freq[band] || was.gain[band] != now.gain[band] || was.q[band] != now.q[band]
            || (was.shape[band] == ShelfShape) != (now.shape[band] == ShelfShape))
            return false;
    }
    return true;
}

void Chartview::renderCanvas()
{
    canvasStale = false;
    // The background is a copy of the grid, so a new grid invalidates it.
    if (gridStale || gridPixmap.isNull()) {
        renderGrid(gridPixmap, plot);
        gridStale = false;
        backgroundValid = false;
    }
    if (showsGridOnly()) {
        canvasPixmap = gridPixmap;
        return;
    }
    // Only a selection picture of a live band takes that band out of the background. A corner
    // selection or a full picture puts every band in the background, so while one band is dragged
    // only the foreground is redrawn.
    const int except = scene.selectionPicture && scene.isLiveBand(scene.selection) ? scene.selection : -1;
    if (!backgroundFits(except)) {
        backgroundPixmap = gridPixmap;
        QPainter painter(&backgroundPixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        fillBandCurves(painter, plot, scene, except);
        backgroundValid = true;
        backgroundExcept = except;
        backgroundBlock = scene.block;
    }
    canvasPixmap = backgroundPixmap;
    QPainter painter(&canvasPixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Each paint starts the foreground from a fresh copy of the background, so nothing drawn in an
    // earlier paint remains.
    drawForeground(painter, plot, scene, totalCurvePoints());
}

void Chartview::paintEvent(QPaintEvent *)
{
    if (canvasStale)
        renderCanvas();
    QPainter painter(this);
    painter.drawPixmap(0, 0, canvasPixmap);
}

void Chartview::resizeEvent(QResizeEvent *event)
{
    plot.widgetWidth = event->size().width();
    plot.widgetHeight = event->size().height();
    updatePlotArea();
    redrawAll();
    // redrawAll leaves a full picture; when there is a selection, selectBand replaces it with the
    // selection picture before anything paints.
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
    // A press inside the last hit area takes the next overlapped candidate. With bands 2 and 5
    // under the pointer, the first press gets 5 and the second gets 2; the third finds the list
    // empty, hit-tests again and gets 5.
    if (!hitList.isEmpty() && hitArea.contains(pressPoint)) {
        selection = hitList.takeLast();
        if (!isPickable(selection))
            selection = hitTest(pressPoint);
    } else {
        selection = hitTest(pressPoint);
    }
    sharedSelection = selection;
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
    // Only pressed is cleared; dragging stays set, but mouseMoveEvent needs both to be set.
    pressed = false;
}

void Chartview::mouseMoveEvent(QMouseEvent *event)
{
    const int selection = sharedSelection;
    if (!pressed || !dragging || selection == -1 || !plot.hasPlotArea())
        return;
    const QPoint pos = event->localPos().toPoint();
    // buttons() must equal exactly one button, so a move with both buttons held changes nothing. A
    // right drag changes Q, which dragQ ignores for corners.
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
    // Unlike putBandGain, this gain is not passed through heldGain.
    const float gain = plot.gainAtY(pos.y());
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
    // A high-pass drag toward 5000 Hz with the low-pass corner at 2000 Hz stops at 2000 Hz;
    // setCrossoverFrequency then applies the corner's own limits.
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
    // A move of one pixel either way leaves Q as it was at the press. Beyond that, Q changes by
    // 0.1 per pixel, truncated to one decimal: pressQ 1.5 with dx = 10 gives 2.5, and dx = -20
    // gives -0.5, which is held at 0.3.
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
    // The larger axis wins, so horizontal wheels work too; a delta of 0 counts as a downward step.
    const int delta = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
    float &gain = block.gain[band];
    bool changed = false;
    if (delta > 0 && gain < gainMax) {
        // A gain of 11.9 dB steps to 12, not 12.1.
        gain = qMin(gain + 0.2f, float(gainMax));
        changed = true;
    } else if (delta <= 0 && gain > gainMin) {
        gain = qMax(gain - 0.2f, float(gainMin));
        changed = true;
    }
    if (changed)
        redrawSelection();
    // Both signals go out even when the gain was already at a limit and nothing changed.
    emit selectChang(band);
    emit valueChange(bandParam(band));
}
