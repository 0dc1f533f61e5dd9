// The curve view keeps parts of its picture between paints. Whatever the
// operator did before, what it shows must be what a view built afresh with
// the same bands, selection and size shows.

#include "chartmouse.h"
#include "chartview.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Five live bands at 1.4 Q with both crossover sections set to type 1. The test view starts from
// this block, and most rows return it or a copy with one field changed as the expected state.
ChartEqBlock fiveBands()
{
    ChartEqBlock block{};
    const float hz[5] = {80, 400, 1000, 3000, 9000};
    const float db[5] = {4, -6, 3, 8, -3};
    for (int band = 0; band < 5; ++band) {
        block.freq[band] = hz[band];
        block.gain[band] = db[band];
        block.q[band] = 1.4f;
    }
    block.highPassFreq = 40;
    block.lowPassFreq = 12000;
    block.highPassType = 1;
    block.lowPassType = 1;
    block.bandCount = 5;
    return block;
}

// Pending events are processed first, so that queued resizes and repaints reach the view before it
// paints. The image is filled black beforehand on both sides, so any pixel the view leaves
// unpainted still compares equal.
QImage rendered(Chartview &view)
{
    QApplication::processEvents();
    QImage image(view.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    view.render(&image);
    return image;
}

// What a new view shows for the state the old one ended in.
struct Shown {
    ChartEqBlock block;
    // The band the shared selection must hold afterwards. -1 means no selection; a handle such as
    // HighPassHandle is also allowed.
    int selection;
    // When false, freshPicture calls redrawAll after selecting. Rows whose old view went through
    // drawing off and on, or a press on empty space, expect that picture.
    bool selectionPicture;
    bool bypass = false;
    // Defaults to the size the test view starts at in pictureMatchesAFreshView.
    QSize size = QSize(670, 210);
};

// Builds the reference picture. A new view is sized, shown, given the bypass label, loaded and
// then selected, and only after that painted once.
QImage freshPicture(const Shown &state)
{
    Chartview view;
    view.resize(state.size);
    view.show();
    view.setBypassLabelVisible(state.bypass);
    view.loadEqBlock(state.block);
    view.selectBand(state.selection);
    if (!state.selectionPicture)
        view.redrawAll();
    return rendered(view);
}

using Steps = std::function<Shown(Chartview &)>;

} // namespace

// Registers the step functions as a metatype, so a QTest data column can carry them.
Q_DECLARE_METATYPE(Steps)

class TestChartviewLayers : public QObject
{
    Q_OBJECT

private slots:
    // The selection is static, read as Chartview::selectedBand() below. A throwaway view clears it
    // so that no row inherits the previous row's band.
    void init() { Chartview().selectBand(-1); }

    void pictureMatchesAFreshView_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::newRow("another band selected, nothing changed") << Steps([](Chartview &v) {
            v.selectBand(1);
            rendered(v);
            v.selectBand(3);
            return Shown{fiveBands(), 3, true};
        });
        QTest::newRow("gain of one band, then another selected") << Steps([](Chartview &v) {
            v.selectBand(1);
            v.putBandGain(1, 10);
            rendered(v);
            v.selectBand(2);
            ChartEqBlock b = fiveBands();
            b.gain[1] = 10;
            return Shown{b, 2, true};
        });
        QTest::newRow("a band not selected changed by name") << Steps([](Chartview &v) {
            v.selectBand(1);
            rendered(v);
            v.putBandGain(3, -9);
            v.selectBand(1);
            ChartEqBlock b = fiveBands();
            b.gain[3] = -9;
            return Shown{b, 1, true};
        });
        QTest::newRow("resize while a band is selected") << Steps([](Chartview &v) {
            v.selectBand(2);
            rendered(v);
            v.resize(900, 320);
            return Shown{fiveBands(), 2, true, false, QSize(900, 320)};
        });
        // The row expects no band to be selected once drawing is back on, even though band 4 was
        // selected while it was off.
        QTest::newRow("drawing off, a new block, drawing on") << Steps([](Chartview &v) {
            v.selectBand(2);
            rendered(v);
            v.setRedrawEnabled(false);
            ChartEqBlock b = fiveBands();
            b.gain[0] = -11;
            b.freq[4] = 15000;
            v.loadEqBlock(b);
            v.selectBand(4);
            v.setRedrawEnabled(true);
            return Shown{b, -1, false};
        });
        QTest::newRow("drawing off before a paint, resized, drawing on") << Steps([](Chartview &v) {
            v.selectBand(2);
            v.setRedrawEnabled(false);
            v.resize(800, 260);
            v.setRedrawEnabled(true);
            return Shown{fiveBands(), -1, false, false, QSize(800, 260)};
        });
        QTest::newRow("new block while a band is selected") << Steps([](Chartview &v) {
            v.selectBand(1);
            rendered(v);
            ChartEqBlock b = fiveBands();
            b.q[2] = 6;
            // A bandCount of 4 drops band 4 from the block, while the selected band 1 stays live.
            b.bandCount = 4;
            v.loadEqBlock(b);
            v.selectBand(1);
            return Shown{b, 1, true};
        });
        QTest::newRow("shelf shape on band 0 while band 2 is selected") << Steps([](Chartview &v) {
            v.selectBand(2);
            rendered(v);
            v.setBandShape(0, ShelfShape);
            ChartEqBlock b = fiveBands();
            b.shape[0] = ShelfShape;
            return Shown{b, 2, true};
        });
        // As the math tests show, putBandFrequency in graphic mode leaves the frequency alone. The
        // second call, made in parametric mode, is the one that puts 700 Hz into the expected
        // block.
        QTest::newRow("graphic mode, then parametric, a band dragged by name") << Steps([](Chartview &v) {
            v.graphicMode = true;
            v.selectBand(1);
            v.putBandFrequency(1, 700);
            rendered(v);
            v.graphicMode = false;
            v.putBandFrequency(1, 700);
            ChartEqBlock b = fiveBands();
            b.freq[1] = 700;
            return Shown{b, 1, true};
        });
        QTest::newRow("bypass text on and off with a corner selected") << Steps([](Chartview &v) {
            v.selectBand(HighPassHandle);
            v.setBypassLabelVisible(true);
            rendered(v);
            v.setBypassLabelVisible(false);
            return Shown{fiveBands(), HighPassHandle, true};
        });
        QTest::newRow("a drag, then a press on empty space") << Steps([](Chartview &v) {
            v.setCrossoverMarkersDraggable(false, false);
            const QPoint handle = bandHandle(v, 3);
            press(v, handle);
            moveHeld(v, handle + QPoint(-30, 25));
            release(v, handle + QPoint(-30, 25));
            rendered(v);
            const ChartEqBlock dragged = v.eqBlock();
            // This point, 30 Hz at -20 dB, is expected to hit no handle. The row expects a press
            // and release there to leave no band selected.
            const QPoint empty = v.mapToPlot(30.0f, -20.0f).toPoint();
            press(v, empty);
            release(v, empty);
            return Shown{dragged, -1, false};
        });
    }

    // The view is painted once at 670x210 with fiveBands, so that whatever it keeps between paints
    // exists before the steps run. It is then painted again and compared, for selection and
    // pixels, with a fresh view of the returned state. On a mismatch, both images go to the
    // temporary folder for inspection.
    void pictureMatchesAFreshView()
    {
        QFETCH(Steps, steps);
        auto view = std::make_unique<Chartview>();
        view->resize(670, 210);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->loadEqBlock(fiveBands());
        rendered(*view);
        const Shown state = steps(*view);
        const QImage picture = rendered(*view);
        // Checked before freshPicture runs, because that function selects on its own view and the
        // selection is shared by every view.
        QCOMPARE(Chartview::selectedBand(), state.selection);
        const QImage expected = freshPicture(state);
        if (picture != expected) {
            picture.save(QDir::temp().filePath(QStringLiteral("chartview-layers-shown.png")));
            expected.save(QDir::temp().filePath(QStringLiteral("chartview-layers-expected.png")));
        }
        QVERIFY(picture == expected);
    }
};

QTEST_MAIN(TestChartviewLayers)
#include "test_chartview_layers.moc"
