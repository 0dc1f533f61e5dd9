// The curve view as the operator meets it: what it paints, and what real
// mouse and wheel events at known pixels do to its bands and corners.

#include "chartmouse.h"
#include "chartview.h"

#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Tests the curve view through Qt Test by painting it into images to check pixel colours, and by
// sending press, move, release and wheel events at computed pixels to check the selection and
// value signals and the edited block. The expected frequency and gain at a pixel come from the 670
// x 210 geometry alone, not from the view's own mapping, so a shift in that mapping shows up as a
// failure. The selected band belongs to the class, not to one view, so init clears it before every
// test. xScale670 is pixels per natural-log unit of frequency: 630 pixels span the three decades
// from 20 Hz.
const double xScale670 = 630.0 / 3.0 / std::log(10.0);
// Pixels per dB on the gain axis, with +12 dB at row 15; at 175/36 px per dB, -12 dB falls near
// row 132.
const double yScale670 = 175.0 / 36.0;

// What the pointer at x means at 670 x 210, worked out from the geometry alone.
int expectedHzAt(int x)
{
    // Inverts the log axis that starts at x = 25 and 20 Hz. For x = 300: 275 / 91.2 = 3.015, and
    // 20 * e^3.015 is about 408. The int cast truncates, so callers allow 1 Hz of slack.
    return int(std::pow(2.71828, (x - 25) / xScale670 + std::log(20.0)));
}

// Maps a row to dB and clamps it to the ±12 scale. For y = 50: 35 * 36 / 175 = 7.2, giving 4.8 dB.
// For y = 180 the raw value of -21.9 is held at -12.
float expectedGainAt(int y)
{
    return float(qBound(-12.0, 12.0 - (y - 15) / yScale670, 12.0));
}

// Three bands at 0 dB well apart, both corners inside the plot.
ChartEqBlock threeBandBlock()
{
    // Value-initialised, so every other band's gain and every field not set below start at zero.
    ChartEqBlock block{};
    const float hz[3] = {100, 1000, 6300};
    for (int band = 0; band < 3; ++band) {
        block.freq[band] = hz[band];
        block.q[band] = 1.0f;
    }
    block.highPassFreq = 60;
    block.lowPassFreq = 10000;
    block.bandCount = 3;
    return block;
}

// Collects what the view emits: the argument of each selection and value signal, plus the
// interleaved order of the two kinds, so tests can check both counts and sequence.
struct Recorder {
    QVector<int> selections;
    QVector<GEQ_Param> values;
    // Holds "select" or "value" per emission, which lets a test assert that a selection signal
    // came before its value.
    QStringList order;

    // Only emissions after construction are recorded, so tests build it after any setup they do
    // not want counted.
    explicit Recorder(Chartview &view)
    {
        QObject::connect(&view, &Chartview::selectChang, [this](int s) {
            selections << s;
            order << QStringLiteral("select");
        });
        QObject::connect(&view, &Chartview::valueChange, [this](GEQ_Param p) {
            values << p;
            order << QStringLiteral("value");
        });
    }
};

void turnWheel(QWidget &w, QPoint pos, int delta)
{
    // One notch in Qt's convention is an angle delta of 120, and the tests use ±120 as a single
    // step. The event is sent synchronously, so its effect is visible as soon as this returns.
    QWheelEvent event(pos, w.mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &event);
}

// Sizes and shows the view before loading the block, so handle positions are computed for the
// final geometry. The default size is the 670 x 210 that the helpers above assume.
std::unique_ptr<Chartview> shownView(const ChartEqBlock &block, QSize size = QSize(670, 210))
{
    auto view = std::make_unique<Chartview>();
    view->resize(size);
    view->show();
    view->loadEqBlock(block);
    return view;
}

QImage rendered(Chartview &view)
{
    // Filled black first, so any pixel the view leaves unpainted reads as black rather than
    // undefined memory.
    QImage image(view.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    view.render(&image);
    return image;
}

bool near(QColor actual, QColor expected, int tolerance)
{
    // Compares each channel separately within the tolerance, to absorb antialiasing near handle
    // edges.
    return std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

QString describe(QColor c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

} // namespace

// Each private slot runs as one test in declaration order, with init run before each of them; the
// _data slots supply rows to the slot of the same name.
class TestChartview : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void renderingShowsGridCurveAndHandles();
    void gridLineAt1kHz();
    void emptyBlockShowsOnlyTheGrid();
    void selectionIsSharedByAllViews();
    void bypassTextStaysInsideThePlot();
    void disabledDrawingKeepsThePictureButFollowsTheSelection();
    void hiddenCornerHandleCannotBePicked();

    void dragMovesBandFrequencyAndGain_data();
    void dragMovesBandFrequencyAndGain();
    void rightDragChangesQ_data();
    void rightDragChangesQ();
    void cornerDragKeepsOrderAndLimits_data();
    void cornerDragKeepsOrderAndLimits();
    void wheelStepsAndClamps_data();
    void wheelStepsAndClamps();
    void wheelNeedsALiveBand();
    void overlappingHandlesCycle();
    void cornerHandleWinsOverBand();
    void graphicModeKeepsFrequencies();
    void pressOnEmptySpaceSelectsNothing();
    void bothButtonsChangeNothing();
    void emptyBlockHasNoHandles();
    void outlandishGainsAreHeld_data();
    void outlandishGainsAreHeld();
    void aBurstOfDragStepsIsPaintedOnce();
};

void TestChartview::init()
{
    // A throwaway view is enough because selectBand changes the selection shared by every view;
    // without this, a selection left by one test would leak into the next.
    Chartview().selectBand(-1);
}

void TestChartview::renderingShowsGridCurveAndHandles()
{
    ChartEqBlock block = threeBandBlock();
    block.gain[1] = 9;
    block.highPassFreq = 300;
    block.highPassType = CrossoverType_Butterworth24;
    auto view = shownView(block);
    // Markers are hidden so they do not cover the pixels sampled below.
    view->setHighPassMarkerVisible(false);
    view->setLowPassMarkerVisible(false);
    view->redrawAll();
    const QImage image = rendered(*view);

    // Background outside the plot.
    QCOMPARE(QColor(image.pixel(3, 3)), QColor(45, 45, 45));
    // The white 0 dB line where the total curve has fallen away (40 Hz is far
    // below the 300 Hz fourth-order high-pass).
    const int zeroRow = int(view->zeroDbLine());
    // Sampled at 42 Hz, where a fourth-order high-pass at 300 Hz has pulled the total curve far
    // below 0 dB, so the 0 dB line is not covered by the curve there.
    const QColor line(image.pixel(int(view->frequencyToX(42)), zeroRow));
    QVERIFY2(line.red() > 150 && line.green() > 150 && line.blue() > 150, qPrintable(describe(line)));

    // The green total curve at 3 kHz.
    QPointF onCurve;
    for (const QPointF &p : view->totalCurvePoints()) {
        // Takes the first curve point at or past 3 kHz, which is well clear of every band handle
        // and every corner.
        if (p.x() >= view->frequencyToX(3000)) {
            onCurve = p;
            break;
        }
    }
    const QColor curve(image.pixel(onCurve.toPoint()));
    QVERIFY2(curve.green() > 180 && curve.red() < 100 && curve.blue() < 100, qPrintable(describe(curve)));

    // Band 1's handle in its own colour, below its number.
    const QPoint handle = bandHandle(*view, 1);
    const QColor fill(image.pixel(handle + QPoint(0, 5)));
    // Sampled 5 px below the handle centre, clear of the band number drawn above it, with a
    // tolerance of 2 per channel.
    QVERIFY2(near(fill, QColor(0, 85, 0), 2), qPrintable(describe(fill)));
}

void TestChartview::gridLineAt1kHz()
{
    auto view = shownView(threeBandBlock());
    view->selectBand(-1);
    // Between the +12 and the +9 dB lines, where only vertical lines are drawn.
    const int row = 18;
    const QImage image = rendered(*view);
    // 1 kHz maps to 25 + 91.2 * ln(50), about 381.8, so column 381 carries the grid line and its
    // neighbours must be at least 20 grey levels darker.
    const int at = qGray(image.pixel(381, row));
    QVERIFY2(at > qGray(image.pixel(380, row)) + 20 && at > qGray(image.pixel(382, row)) + 20,
             qPrintable(QStringLiteral("%1 %2 %3").arg(qGray(image.pixel(380, row))).arg(at)
                            .arg(qGray(image.pixel(382, row)))));
}

void TestChartview::emptyBlockShowsOnlyTheGrid()
{
    ChartEqBlock empty = threeBandBlock();
    // A band count of -1 marks the block as empty.
    empty.bandCount = -1;
    auto pristine = shownView(empty);
    auto used = shownView(threeBandBlock());
    used->setBypassLabelVisible(true);
    QVERIFY(rendered(*used) != rendered(*pristine));
    used->loadEqBlock(empty);
    // Loading the empty block must restore the plain grid, bypass label included.
    QCOMPARE(rendered(*used), rendered(*pristine));
    // A selection made elsewhere draws nothing more on an empty view.
    used->selectBand(1);
    QCOMPARE(rendered(*used), rendered(*pristine));
}

void TestChartview::selectionIsSharedByAllViews()
{
    auto music = shownView(threeBandBlock());
    auto microphone = shownView(threeBandBlock());
    music->selectBand(2);
    QCOMPARE(Chartview::selectedBand(), 2);
    // The second view is only repainted after being told to, because the selection changed through
    // another view.
    microphone->redrawSelection();
    // The green ring of a selected handle.
    const QPoint handle = bandHandle(*microphone, 2);
    // The selection ring is sampled 11 px above the handle centre.
    const QColor ring(rendered(*microphone).pixel(handle + QPoint(0, -11)));
    QVERIFY2(ring.green() > 200 && ring.red() < 100, qPrintable(describe(ring)));
    microphone->selectBand(-1);
    const QColor plain(rendered(*microphone).pixel(handle + QPoint(0, -11)));
    QVERIFY2(plain.green() < 150, qPrintable(describe(plain)));
}

void TestChartview::bypassTextStaysInsideThePlot()
{
    auto view = shownView(threeBandBlock(), QSize(1090, 400));
    view->setBypassLabelVisible(true);
    const QImage image = rendered(*view);
    // Above the plot's middle, clear of the dB labels in the left margin.
    const int row = int(view->plotArea().center().y()) - 30;
    int whiteInMargins = 0;
    int whiteInPlot = 0;
    for (int x = 0; x < image.width(); ++x) {
        // Only near-white pixels count, with a grey level of 240 or more, so grid lines and labels
        // do not.
        if (qGray(image.pixel(x, row)) < 240)
            continue;
        if (x < view->plotLeft() || x > view->plotRight())
            ++whiteInMargins;
        else
            ++whiteInPlot;
    }
    QCOMPARE(whiteInMargins, 0);
    // More than 100 white pixels in the plot proves the label is actually drawn on this row, so
    // the zero in the margins is meaningful.
    QVERIFY(whiteInPlot > 100);
}

void TestChartview::disabledDrawingKeepsThePictureButFollowsTheSelection()
{
    auto view = shownView(threeBandBlock());
    const QImage before = rendered(*view);
    view->setRedrawEnabled(false);
    ChartEqBlock boosted = threeBandBlock();
    boosted.gain[0] = 10;
    view->loadEqBlock(boosted);
    // While redrawing is off, the block and the shared selection still change, but the picture
    // stays as it was.
    view->selectBand(1);
    QCOMPARE(Chartview::selectedBand(), 1);
    QCOMPARE(rendered(*view), before);
    view->setRedrawEnabled(true);
    // Turning redraw back on clears the selection as well as repainting with the boosted gain.
    QCOMPARE(Chartview::selectedBand(), -1);
    QVERIFY(rendered(*view) != before);
}

void TestChartview::hiddenCornerHandleCannotBePicked()
{
    auto view = shownView(threeBandBlock());
    view->setCrossoverMarkersDraggable(true, true);
    view->redrawAll();
    // The position is taken while the marker is visible and draggable, then the marker is hidden,
    // so the press lands exactly where the handle was.
    const QPoint handle = cornerHandle(*view, 0);
    view->setHighPassMarkerVisible(false);
    view->redrawAll();
    Recorder record(*view);
    press(*view, handle);
    QCOMPARE(record.selections, QVector<int>{-1});
}

void TestChartview::dragMovesBandFrequencyAndGain_data()
{
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("hz");
    QTest::addColumn<float>("gain");
    // Each row pairs a target pixel with the frequency and gain the geometry predicts. The y = 2
    // and y = 180 rows fall outside ±12 dB and expect the clamp, and x = 669 lies beyond the
    // plot's right end at 655.
    QTest::newRow("inside") << QPoint(300, 50) << expectedHzAt(300) << expectedGainAt(50);
    QTest::newRow("a pixel right, half a dB down") << QPoint(383, 76) << expectedHzAt(383) << expectedGainAt(76);
    QTest::newRow("above the top: +12") << QPoint(500, 2) << expectedHzAt(500) << 12.0f;
    QTest::newRow("below -12 dB: -12") << QPoint(200, 180) << expectedHzAt(200) << -12.0f;
    QTest::newRow("left edge: 20 Hz") << QPoint(25, 60) << 20 << expectedGainAt(60);
    QTest::newRow("past the right edge: 20 kHz") << QPoint(669, 60) << 20000 << expectedGainAt(60);
}

void TestChartview::dragMovesBandFrequencyAndGain()
{
    QFETCH(QPoint, to);
    QFETCH(int, hz);
    QFETCH(float, gain);
    auto view = shownView(threeBandBlock());
    Recorder record(*view);
    const QPoint handle = bandHandle(*view, 1);
    press(*view, handle);
    QCOMPARE(record.selections, QVector<int>{1});
    QCOMPARE(Chartview::selectedBand(), 1);
    moveHeld(*view, to);
    release(*view, to);

    // One move while held gives exactly one value signal, carrying band index, frequency, gain and
    // unchanged Q.
    QCOMPARE(record.values.size(), 1);
    const GEQ_Param reported = record.values.first();
    QVERIFY2(std::abs(reported.freq - hz) <= 1, qPrintable(QString::number(reported.freq)));
    QVERIFY2(std::abs(reported.gain - gain) < 1e-3f, qPrintable(QString::number(reported.gain)));
    QCOMPARE(reported.q, 1.0f);
    QCOMPARE(int(reported.band), 1);
    // The view's own block must agree with what it reported.
    QCOMPARE(view->eqBlock().freq[1], float(reported.freq));
    QCOMPARE(view->eqBlock().gain[1], reported.gain);
    // Moves after the release edit nothing.
    moveHeld(*view, QPoint(100, 100));
    QCOMPARE(record.values.size(), 1);
}

void TestChartview::rightDragChangesQ_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<float>("q");
    // Together the rows imply 0.1 per pixel of horizontal travel from Q 1.0, held between 0.3 and
    // 15: +25 gives 3.5, -2 gives 0.8, -8 would give 0.2 and is held at 0.3. A one-pixel move
    // expects no change.
    QTest::newRow("25 px right") << 25 << 3.5f;
    QTest::newRow("8 px left: held at 0.3") << -8 << 0.3f;
    QTest::newRow("1 px: unchanged") << 1 << 1.0f;
    QTest::newRow("2 px left") << -2 << 0.8f;
    QTest::newRow("far right: held at 15") << 200 << 15.0f;
}

void TestChartview::rightDragChangesQ()
{
    QFETCH(int, dx);
    QFETCH(float, q);
    auto view = shownView(threeBandBlock());
    Recorder record(*view);
    const QPoint handle = bandHandle(*view, 1);
    press(*view, handle, Qt::RightButton);
    // The 7 px vertical offset checks that a right-button drag ignores vertical travel.
    moveHeld(*view, handle + QPoint(dx, 7), Qt::RightButton);
    QCOMPARE(record.values.size(), 1);
    QVERIFY2(std::abs(record.values.first().q - q) < 1e-5f, qPrintable(QString::number(record.values.first().q)));
    QCOMPARE(view->eqBlock().q[1], record.values.first().q);
    // A Q drag leaves frequency and gain alone.
    QCOMPARE(view->eqBlock().freq[1], 1000.0f);
    QCOMPARE(view->eqBlock().gain[1], 0.0f);
}

void TestChartview::cornerDragKeepsOrderAndLimits_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<float>("highPass");
    QTest::addColumn<float>("lowPass");
    QTest::addColumn<int>("dragMin");
    QTest::addColumn<int>("dragMax");
    QTest::addColumn<int>("x");
    // Each row gives the marker side (0 for high-pass, 1 for low-pass), both starting corners, the
    // drag range set on the view and the target column. Rows expect the corner clamped to the drag
    // range, to the plot's frequency span and to the other corner, and -1 where the corner is
    // already at the limit and no value may be emitted.
    QTest::addColumn<int>("expected"); // -1: nothing happens
    const int pastLeft = 10;
    const int pastRight = 665;
    QTest::newRow("high-pass inside") << 0 << 60.0f << 10000.0f << 20 << 20000 << 300 << expectedHzAt(300);
    QTest::newRow("high-pass stops at the low-pass corner") << 0 << 60.0f << 1000.0f << 20 << 20000 << 500 << 1000;
    QTest::newRow("high-pass past the right edge stops at the low-pass corner")
        << 0 << 60.0f << 1000.0f << 20 << 20000 << pastRight << 1000;
    QTest::newRow("microphone high-pass, 20..200 Hz, inside") << 0 << 60.0f << 20000.0f << 20 << 200 << 400 << 200;
    QTest::newRow("microphone high-pass past the right edge") << 0 << 60.0f << 20000.0f << 20 << 200 << pastRight << 200;
    QTest::newRow("high-pass past the left edge") << 0 << 60.0f << 10000.0f << 20 << 20000 << pastLeft << 20;
    QTest::newRow("high-pass past the left edge keeps its drag minimum")
        << 0 << 60.0f << 10000.0f << 30 << 20000 << pastLeft << 30;
    QTest::newRow("high-pass already at 20 Hz: nothing") << 0 << 20.0f << 10000.0f << 20 << 20000 << pastLeft << -1;
    QTest::newRow("high-pass at its drag maximum: nothing") << 0 << 200.0f << 20000.0f << 20 << 200 << pastRight << -1;
    QTest::newRow("low-pass inside") << 1 << 60.0f << 10000.0f << 20 << 20000 << 400 << expectedHzAt(400);
    QTest::newRow("low-pass stops at the high-pass corner") << 1 << 200.0f << 10000.0f << 20 << 20000 << 100 << 200;
    QTest::newRow("low-pass past the left edge stops at the high-pass corner")
        << 1 << 200.0f << 10000.0f << 20 << 20000 << pastLeft << 200;
    QTest::newRow("subwoofer low-pass, 20..400 Hz, past the right edge") << 1 << 60.0f << 300.0f << 20 << 400 << pastRight << 400;
    QTest::newRow("low-pass past the right edge") << 1 << 60.0f << 10000.0f << 20 << 20000 << pastRight << 20000;
    QTest::newRow("corners equal, low-pass past the left edge: nothing") << 1 << 300.0f << 300.0f << 20 << 20000 << pastLeft << -1;
    QTest::newRow("corners equal, high-pass past the left edge") << 0 << 300.0f << 300.0f << 20 << 20000 << pastLeft << 20;
}

void TestChartview::cornerDragKeepsOrderAndLimits()
{
    QFETCH(int, side);
    QFETCH(float, highPass);
    QFETCH(float, lowPass);
    QFETCH(int, dragMin);
    QFETCH(int, dragMax);
    QFETCH(int, x);
    QFETCH(int, expected);
    ChartEqBlock block = threeBandBlock();
    block.highPassFreq = highPass;
    block.lowPassFreq = lowPass;
    auto view = shownView(block);
    view->setCrossoverMarkersDraggable(true, true);
    if (side == 0) {
        // The drag ranges are public fields, and they bound the corner independently of the plot's
        // 20 Hz to 20 kHz span.
        view->highPassDragMin = dragMin;
        view->highPassDragMax = dragMax;
    } else {
        view->lowPassDragMin = dragMin;
        view->lowPassDragMax = dragMax;
    }
    // Redrawn so that cornerHandle reads handle positions for the markers just made draggable.
    view->redrawAll();
    Recorder record(*view);
    const QPoint handle = cornerHandle(*view, side);
    press(*view, handle);
    const int selection = side == 0 ? HighPassHandle : LowPassHandle;
    // Equal corners overlap: the low-pass handle comes first, the next press
    // at the same place takes the high-pass one.
    if (record.selections.last() != selection)
        press(*view, handle);
    // The selection signals carry the handle constants, not band indices, when a corner is picked.
    QCOMPARE(record.selections.last(), selection);
    // Only the column matters; the row is kept at the handle's own row.
    moveHeld(*view, QPoint(x, handle.y()));

    const ChartEqBlock after = view->eqBlock();
    const float corner = side == 0 ? after.highPassFreq : after.lowPassFreq;
    const float other = side == 0 ? after.lowPassFreq : after.highPassFreq;
    QCOMPARE(other, side == 0 ? lowPass : highPass);
    // Whatever the row, the high-pass corner must never end up above the low-pass corner.
    QVERIFY(after.highPassFreq <= after.lowPassFreq);
    if (expected == -1) {
        QCOMPARE(record.values.size(), 0);
        QCOMPARE(corner, side == 0 ? highPass : lowPass);
        return;
    }
    QCOMPARE(record.values.size(), 1);
    QVERIFY2(std::abs(corner - expected) <= 1, qPrintable(QString::number(corner)));
    QCOMPARE(float(record.values.first().freq), corner);
    QCOMPARE(int(record.values.first().band), selection);
}

void TestChartview::wheelStepsAndClamps_data()
{
    QTest::addColumn<float>("gain");
    QTest::addColumn<int>("delta");
    QTest::addColumn<float>("expected");
    // A notch of 120 moves the selected band's gain by 0.2 dB, and the result is held within ±12.
    QTest::newRow("up from 0") << 0.0f << 120 << 0.2f;
    QTest::newRow("down from 0") << 0.0f << -120 << -0.2f;
    QTest::newRow("up from 11.9 stops at 12") << 11.9f << 120 << 12.0f;
    QTest::newRow("down from -11.9 stops at -12") << -11.9f << -120 << -12.0f;
    QTest::newRow("up at 12 stays") << 12.0f << 120 << 12.0f;
    QTest::newRow("down at -12 stays") << -12.0f << -120 << -12.0f;
}

void TestChartview::wheelStepsAndClamps()
{
    QFETCH(float, gain);
    QFETCH(int, delta);
    QFETCH(float, expected);
    ChartEqBlock block = threeBandBlock();
    block.gain[2] = gain;
    auto view = shownView(block);
    view->selectBand(2);
    Recorder record(*view);
    // The pointer is at (300, 100), far from band 2's handle at 6.3 kHz, so the wheel acts on the
    // selected band, not on what is under the pointer.
    turnWheel(*view, QPoint(300, 100), delta);
    // The wheel re-emits the current selection before the value, even though band 2 was already
    // selected.
    QCOMPARE(record.order, (QStringList{QStringLiteral("select"), QStringLiteral("value")}));
    QCOMPARE(record.selections, QVector<int>{2});
    QVERIFY2(std::abs(record.values.first().gain - expected) < 1e-5f,
             qPrintable(QString::number(record.values.first().gain)));
    QCOMPARE(view->eqBlock().gain[2], record.values.first().gain);
    QCOMPARE(int(record.values.first().freq), 6300);
}

void TestChartview::wheelNeedsALiveBand()
{
    auto view = shownView(threeBandBlock());
    Recorder record(*view);
    // Three cases must emit nothing: no selection, a corner handle selected, and a band index past
    // this view's band count.
    turnWheel(*view, QPoint(300, 100), 120);
    view->selectBand(HighPassHandle);
    turnWheel(*view, QPoint(300, 100), 120);
    // Band 5 selected on a seven-band view is not live on this three-band one.
    view->selectBand(5);
    turnWheel(*view, QPoint(300, 100), 120);
    QVERIFY(record.order.isEmpty());
    const ChartEqBlock block = view->eqBlock();
    // Band 5 exists in the arrays but lies beyond bandCount, so its gain must stay at the zero set
    // by threeBandBlock.
    QCOMPARE(block.gain[5], 0.0f);
}

void TestChartview::overlappingHandlesCycle()
{
    ChartEqBlock block = threeBandBlock();
    // With equal frequency, Q and gain, band 2's handle sits exactly on band 1's.
    block.freq[2] = 1000; // on top of band 1
    auto view = shownView(block);
    Recorder record(*view);
    const QPoint handle = bandHandle(*view, 1);
    for (int i = 0; i < 3; ++i) {
        press(*view, handle);
        release(*view, handle);
    }
    // Repeated presses on one spot alternate between the stacked handles, starting from the higher
    // band index.
    QCOMPARE(record.selections, (QVector<int>{2, 1, 2}));
}

void TestChartview::cornerHandleWinsOverBand()
{
    ChartEqBlock block = threeBandBlock();
    block.highPassFreq = 100; // at band 0's frequency
    auto view = shownView(block);
    view->setCrossoverMarkersDraggable(true, false);
    view->redrawAll();
    const QPoint corner = cornerHandle(*view, 0);
    // Uses the same row-to-dB formula with the view's own scale, so band 0's handle lands on the
    // high-pass handle's pixel.
    block.gain[0] = float(12.0 - (corner.y() - 15) / view->pixelsPerDb());
    view->loadEqBlock(block);
    Recorder record(*view);
    press(*view, corner);
    press(*view, corner);
    press(*view, corner);
    // The corner handle is taken first, then band 0, then back to the corner.
    QCOMPARE(record.selections, (QVector<int>{HighPassHandle, 0, HighPassHandle}));
}

void TestChartview::graphicModeKeepsFrequencies()
{
    auto view = shownView(threeBandBlock());
    view->graphicMode = true;
    Recorder record(*view);
    const QPoint handle = bandHandle(*view, 1);
    press(*view, handle);
    // In graphic mode a left drag changes only gain, so the column the pointer moves to has no
    // effect on frequency.
    moveHeld(*view, QPoint(200, 40));
    QCOMPARE(record.values.size(), 1);
    QCOMPARE(int(record.values.first().freq), 1000);
    QVERIFY(std::abs(record.values.first().gain - expectedGainAt(40)) < 1e-3f);
    release(*view, QPoint(200, 40));

    const QPoint moved = bandHandle(*view, 1);
    // The handle has moved with the gain edit, so its position is read again before the
    // right-button drag.
    press(*view, moved, Qt::RightButton);
    moveHeld(*view, moved + QPoint(30, 0), Qt::RightButton);
    // In graphic mode a right-button drag emits no value and leaves Q at 1.0.
    QCOMPARE(record.values.size(), 1);
    QCOMPARE(view->eqBlock().q[1], 1.0f);
}

void TestChartview::pressOnEmptySpaceSelectsNothing()
{
    auto view = shownView(threeBandBlock());
    // The view is made the active window so that the focus check below can pass.
    QApplication::setActiveWindow(view.get());
    view->selectBand(1);
    Recorder record(*view);
    // (600, 180) is below -12 dB and away from every handle.
    press(*view, QPoint(600, 180));
    QCOMPARE(record.selections, QVector<int>{-1});
    QCOMPARE(Chartview::selectedBand(), -1);
    QCOMPARE(QApplication::focusWidget(), view.get());
    // Once the selection is cleared, dragging edits no band.
    moveHeld(*view, QPoint(300, 30));
    QCOMPARE(record.values.size(), 0);
    QCOMPARE(view->eqBlock().gain[1], 0.0f);
}

void TestChartview::bothButtonsChangeNothing()
{
    auto view = shownView(threeBandBlock());
    Recorder record(*view);
    const QPoint handle = bandHandle(*view, 0);
    press(*view, handle);
    // With both buttons held, the move edits neither frequency nor gain.
    moveHeld(*view, QPoint(300, 30), Qt::LeftButton | Qt::RightButton);
    QCOMPARE(record.values.size(), 0);
    QCOMPARE(view->eqBlock().freq[0], 100.0f);
}

void TestChartview::emptyBlockHasNoHandles()
{
    auto view = shownView(threeBandBlock());
    // The position is taken while band 0 still exists, so the press hits where its handle used to
    // be.
    const QPoint handle = bandHandle(*view, 0);
    ChartEqBlock empty = threeBandBlock();
    empty.bandCount = -1;
    view->loadEqBlock(empty);
    view->setCrossoverMarkersDraggable(true, true);
    Recorder record(*view);
    press(*view, handle);
    press(*view, cornerHandle(*view, 0));
    // The empty block has no band handles and no picked corners, even with both markers made
    // draggable.
    QCOMPARE(record.selections, (QVector<int>{-1, -1}));
}

// A gain from a file, the unit or a caller that is NaN or far off the scale
// is held as the view loads or takes it, so its handle is drawn, and picked,
// on the plot.
void TestChartview::outlandishGainsAreHeld_data()
{
    QTest::addColumn<float>("gain");
    QTest::addColumn<float>("held");
    // NaN becomes 0 dB, and any value past ±12, infinity included, is held at the nearer limit; a
    // value inside the scale is kept exactly.
    QTest::newRow("NaN: 0 dB") << std::nanf("") << 0.0f;
    QTest::newRow("huge boost: +12") << 1.0e30f << 12.0f;
    QTest::newRow("huge cut: -12") << -1.0e30f << -12.0f;
    QTest::newRow("infinite: +12") << float(INFINITY) << 12.0f;
    QTest::newRow("just above the scale: +12") << 12.5f << 12.0f;
    QTest::newRow("inside: kept") << -7.3f << -7.3f;
}

void TestChartview::outlandishGainsAreHeld()
{
    QFETCH(float, gain);
    QFETCH(float, held);
    ChartEqBlock block = threeBandBlock();
    block.gain[1] = gain;
    auto view = shownView(block);
    QCOMPARE(view->eqBlock().gain[1], held);
    Recorder record(*view);
    // The handle is looked for at the held gain. A press that picks band 1 there proves the handle
    // is drawn and hit-tested on the plot, not at the raw value.
    const QPoint handle = view->mapToPlot(1000, held).toPoint();
    press(*view, handle);
    release(*view, handle);
    QCOMPARE(record.selections, QVector<int>{1});

    // The band table's way in: band 1 is selected by the press.
    view->loadEqBlock(threeBandBlock());
    // setSelectedBandGain writes to the selected band, still band 1 after the reload, and must
    // apply the same holding.
    view->setSelectedBandGain(gain);
    QCOMPARE(view->eqBlock().gain[1], held);
    view->selectBand(-1);
    press(*view, handle);
    QCOMPARE(record.selections, (QVector<int>{1, 1}));
}

// Edits ask for a picture; the paint that follows shows the last of them.
void TestChartview::aBurstOfDragStepsIsPaintedOnce()
{
    auto view = shownView(threeBandBlock());
    // Flushes the paints caused by showing the view, so the counter starts from a settled widget.
    QApplication::processEvents();
    int paints = 0;
    struct PaintCounter : QObject {
        int &count;
        explicit PaintCounter(int &c) : count(c) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++count;
            // Returning false lets every paint event through, so the view still paints while being
            // counted.
            return false;
        }
    } counter(paints);
    view->installEventFilter(&counter);
    Recorder record(*view);
    const QPoint handle = bandHandle(*view, 1);
    press(*view, handle);
    for (int step = 1; step <= 10; ++step)
        moveHeld(*view, handle + QPoint(step * 4, -step * 3));
    QCOMPARE(record.values.size(), 10);
    // Edits request a repaint without painting synchronously, so nothing is painted until the
    // event loop runs.
    QCOMPARE(paints, 0);
    QApplication::processEvents();
    // Ten pending requests collapse into the single paint that the event loop delivers.
    QCOMPARE(paints, 1);
    // The picture is the one of the last step: the selected handle's ring.
    const QPoint last = bandHandle(*view, 1);
    // Allows one pixel of rounding between where the pointer ended and where the handle is
    // redrawn.
    QVERIFY((last - (handle + QPoint(40, -30))).manhattanLength() <= 1);
    const QColor ring(rendered(*view).pixel(last + QPoint(0, -11)));
    QVERIFY2(ring.green() > 200 && ring.red() < 100, qPrintable(describe(ring)));
    // Removed while the counter still exists, since the filter lives on this function's stack.
    view->removeEventFilter(&counter);
}

// Generates main, which creates the application object that the widgets need and runs every test
// slot.
QTEST_MAIN(TestChartview)
#include "test_chartview.moc"
