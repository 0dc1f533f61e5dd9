#pragma once

#include "chartmath.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QTime>
#include <QVector>
#include <QWidget>

class QPainter;

// Selection values shared by all views besides -1 (none) and the bands 0..30.
constexpr int HighPassHandle = 100;
constexpr int LowPassHandle = 200;

// The frequency-response view of one channel's equaliser: a log-frequency
// plot from 20 Hz to 20 kHz with a filled curve and a numbered handle per live
// band, the green total curve, and the two corner handles. Edits made with the
// mouse or the wheel change the view's own block and are reported through
// valueChange; the view never talks to the unit or writes the store.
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
    const QVector<QPointF> &totalCurvePoints() const { return totalCurve; }

    void updatePlotArea();
    QPointF mapToPlot(float hz, float db) const;
    float frequencyToX(float hz) const;
    float xToFrequency(float x) const;
    float frequencyAtX(int x) const;
    bool isPastPlotEdge(int x) const;
    float gainToY(float db) const;
    int plotLeft() const;
    int plotRight() const;
    QRectF plotArea() const { return QRectF(plotX0, plotY0, plotWidth, plotHeight); }
    float pixelsPerDb() const { return yScale; }
    float zeroDbLine() const { return zeroDbY; }
    int plotBottomEdge() const { return plotBottom; }
    double readoutBaseline() const { return readoutY; }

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
    bool hasPlotArea() const;
    bool isPickable(int selection) const;
    GEQ_Param bandParam(int band) const;
    void repaintForSelection();

    const QVector<float> &bandGridResponse(int band);
    void showGridOnly();
    void renderGrid();
    void buildBackground(int selection);
    void fillBandCurve(QPainter &painter);
    void drawTotalCurve(QPainter &painter);
    void drawBandPoint(QPainter &painter, int band, bool selected, int penWidth);
    void drawCrossoverMarker(QPainter &painter, int side, bool selected, int penWidth);
    void drawSelectionInfo(QPainter &painter);
    void drawBypassLabel(QPainter &painter);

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
    float highPassSectionQ[CrossoverSections] = {};
    float lowPassSectionQ[CrossoverSections] = {};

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
    QVector<QPointF> bandCurve;
    QVector<QPointF> totalCurve;
    struct GridResponse {
        float freq = 0;
        float gain = 0;
        float q = 0;
        bool shelf = false;
        QVector<float> db;
    };
    GridResponse gridResponses[ChartBandSlots];

    QPixmap gridPixmap;
    QPixmap backgroundPixmap;
    QPixmap canvasPixmap;
    // The selection backgroundPixmap leaves out; NoBackground when it must be rebuilt.
    int backgroundSelection;
    QColor bandColors[ChartBandSlots];
    QRectF bandHitRects[ChartBandSlots];
    QRectF highPassHitRect;
    QRectF lowPassHitRect;
    bool drawingEnabled = true;
    bool bypassLabelVisible = false;
    bool highPassMarkerVisible = true;
    bool lowPassMarkerVisible = true;
    int labelPointSize = 8;
    int labelBoxWidth = 20;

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
