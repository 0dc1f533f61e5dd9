#pragma once

#include "chartgeometry.h"
#include "chartlayers.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QTime>
#include <QVector>
#include <QWidget>

// The frequency-response view of one channel's equaliser: a log-frequency
// plot from 20 Hz to 20 kHz with a filled curve and a numbered handle per live
// band, the green total curve, and the two corner handles. Edits made with the
// mouse or the wheel change the view's own block and are reported through
// valueChange; the view never talks to the unit or writes the store.
//
// Drawing is asked for, not done: a repaint takes what the picture is to show
// and calls update(); the paint builds the layers that changed (grid, the
// fills of the unselected bands, the rest) and copies the result, so a burst
// of edits costs one paint.
class Chartview : public QWidget
{
    Q_OBJECT

public:
    explicit Chartview(QWidget *parent = nullptr);
    ~Chartview() override;

    // The one selection of all five views: -1, a band, HighPassHandle or LowPassHandle.
    static int selectedBand();
    void selectBand(int band);

    void setRedrawEnabled(bool on);
    void setBypassLabelVisible(bool on);
    void setHighPassMarkerVisible(bool on);
    void setLowPassMarkerVisible(bool on);
    void setCrossoverMarkersDraggable(bool highPass, bool lowPass);
    bool bypassLabelShown() const { return bypassLabelVisible; }
    // side: 0 the high-pass corner, 1 the low-pass corner.
    bool cornerMarkerShown(int side) const { return side == 0 ? highPassMarkerVisible : lowPassMarkerVisible; }
    bool cornerDraggable(int side) const { return side == 0 ? highPassDraggable : lowPassDraggable; }

    void setSelectedBandFrequency(float hz);
    void setSelectedBandQ(float q);
    void setSelectedBandGain(float gain);
    // One value of a named band, then a selection repaint: the setSelectedBand*
    // calls and the glue go through these, so that no value depends on reading
    // the shared selection back. A band outside 0..99 changes nothing.
    void putBandFrequency(int band, float hz);
    void putBandQ(int band, float q);
    void putBandGain(int band, float gain);

    void redrawAll();
    void redrawSelection();

    void loadEqBlock(ChartEqBlock block);
    ChartEqBlock eqBlock() const;
    int bandShape(int band) const;
    void setBandShape(int band, int shape);

    void setBandFrequency(int band, int hz);
    void setParametricBandFrequency(int band, int hz);
    void setFrequencyRange(int minHz, int maxHz);
    void setHighPassLimits(int minHz, int maxHz);
    void setLowPassLimits(int minHz, int maxHz);

    // side / which: 0 the high-pass (low-cut) corner, 1 the low-pass (high-cut) corner.
    void setCrossoverFrequency(int which, int hz);
    void updateCrossoverFrequency(int side, int hz);
    int crossoverPermille(int side) const;
    int setCrossoverPermille(int side, int permille);
    void setCrossoverX(int side, int x);

    void applyCrossoverType(int type, int side);
    void applyHighPassType(int type);
    void applyLowPassType(int type);
    void setHighPassType(int type);
    void setLowPassType(int type);
    void setHighPassEnabled(bool on);
    void setLowPassEnabled(bool on);
    float crossoverResponse(float f) const;

    void computeBandCurve(int band);
    void computeLiveBandCurve(int band);
    void computeTotalCurve();
    const QVector<QPointF> &bandCurvePoints() const { return bandCurve; }
    // The total curve of the last repaint asked for (or of computeTotalCurve).
    const QVector<QPointF> &totalCurvePoints() const;

    void updatePlotArea();
    const ChartGeometry &geometry() const { return plot; }
    QPointF mapToPlot(float hz, float db) const { return plot.mapToPlot(hz, db); }
    float frequencyToX(float hz) const { return plot.frequencyToX(hz); }
    float xToFrequency(float x) const { return plot.xToFrequency(x); }
    float frequencyAtX(int x) const { return plot.frequencyAtX(x); }
    bool isPastPlotEdge(int x) const { return plot.isPastPlotEdge(x); }
    float gainToY(float db) const { return plot.gainToY(db); }
    int plotLeft() const { return plot.plotLeft(); }
    int plotRight() const { return plot.plotRight(); }
    QRectF plotArea() const { return plot.plotArea(); }
    float pixelsPerDb() const { return plot.yScale; }
    float zeroDbLine() const { return plot.zeroDbY; }
    int plotBottomEdge() const { return plot.plotBottom; }
    double readoutBaseline() const { return plot.readoutY; }

    // Limits a mouse drag of a corner handle respects; set by the channel tab.
    int highPassDragMin = 20;
    int highPassDragMax = 20000;
    int lowPassDragMin = 20;
    int lowPassDragMax = 20000;
    // Graphic equaliser: band frequencies stay where they are and Q is not dragged.
    bool graphicMode = false;

    // Set by initChartColors during static initialisation.
    static QColor bandFillColor;
    static QColor totalCurveColor;

signals:
    void valueChange(GEQ_Param param);
    void RangeChange();
    void selectChang(int selection);
    void sizeChange();

public slots:
    void timerPaintIcon();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int liveBandCount() const;
    bool isLiveBand(int band) const;
    bool isPickable(int selection) const;
    GEQ_Param bandParam(int band) const;
    void repaintForSelection();

    void askForPicture(bool selectionPicture);
    bool showsGridOnly() const;
    void placeHitRects();
    void renderCanvas();
    bool backgroundFits(int except) const;

    int hitTest(QPointF pos);
    static void extendRect(QRectF &area, QRectF r);
    void dragBand(int band, QPoint pos);
    void dragCorner(int side, int x);
    void dragQ(int band, int x);

    static int sharedSelection;

    ChartEqBlock block = {};
    int minFrequency = 20;
    int maxFrequency = 20000;
    int highPassMin = 20;
    int highPassMax = 20000;
    int lowPassMin = 20;
    int lowPassMax = 20000;
    ChartSections sections;
    ChartGeometry plot;
    QVector<QPointF> bandCurve;
    mutable QVector<QPointF> totalCurve;
    mutable bool totalCurveStale = false;
    mutable BandGridResponses bandResponses;

    // The layer cache. scene is what the next paint shows; each picture is
    // rebuilt there only when what it was made from no longer fits.
    ChartScene scene;
    QPixmap gridPixmap;
    bool gridStale = false;
    QPixmap backgroundPixmap;
    bool backgroundValid = false;
    int backgroundExcept = -1;
    ChartEqBlock backgroundBlock = {};
    QPixmap canvasPixmap;
    bool canvasStale = false;

    QRectF bandHitRects[ChartBandSlots];
    QRectF highPassHitRect;
    QRectF lowPassHitRect;
    bool drawingEnabled = true;
    bool bypassLabelVisible = false;
    bool highPassMarkerVisible = true;
    bool lowPassMarkerVisible = true;

    bool highPassDraggable = false;
    bool lowPassDraggable = false;
    QList<int> hitList;
    QRectF hitArea;
    QPoint pressPoint;
    QPoint releasePoint;
    float pressQ = 0;
    bool pressed = false;
    bool dragging = false;
};

// Sets the two shared colours; called once during static initialisation.
void initChartColors();

int msecsPastHour(QTime time);
