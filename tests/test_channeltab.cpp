// The channel tab: a curve edit reaches store, band table, page and unit;
// EQ reset and bypass; the refresh of each channel; the tab count.

#include "bandwidgethelper.h"
#include "chartglue.h"
#include "chartmouse.h"
#include "chartview.h"
#include "conversions.h"
#include "dslider.h"
#include "form1.h"
#include "frames.h"
#include "hslider.h"
#include "mainform.h"
#include "microphone.h"
#include "mylineedit.h"
#include "pagetest.h"
#include "parameterstore.h"
#include "subwooferout.h"
#include "test_widgets_events.h"
#include "ui_form1.h"
#include "ui_mainform.h"

#include <QSlider>
#include <QTranslator>
#include <QtTest>

#include <array>
#include <memory>

namespace {

// Presses at from, moves with the button held through the steps to to, releases.
void drag(QWidget &w, QPoint from, QPoint to, int steps = 4)
{
    // The press reports Qt::LeftButton as both the changed button and the held buttons, so the
    // chart sees an ordinary left-button drag start.
    sendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing keeps the last step exactly on to. Example: from x=100 to
        // x=140 in 4 steps gives 110, 120, 130, 140.
        const QPoint at = from + (to - from) * i / steps;
        // Moves report no changed button but keep LeftButton in the held set, the way a real drag
        // arrives.
        sendMouse(w, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    }
    // The release names LeftButton as the changed button with nothing left held, which ends the
    // drag.
    sendMouse(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// One channel tab in a window of its own, shown at its form size.
struct Tab {
    // The parent is nullptr, so the tab is a top-level window owned only by the unique_ptr.
    explicit Tab(int channel) : tab(new MainForm(channel, nullptr))
    {
        tab->resize(888, 600);
        tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(tab.get()));
        // The refresh runs before any recorder exists, so frames from showing and refreshing are
        // never counted by the tests.
        tab->refreshFromStore();
        QCoreApplication::processEvents();
        // Three recorders separate the tab's own frames from the band table's and the page's, so a
        // test can prove which object sent a write.
        frames = std::make_unique<FrameRecorder>(tab.get());
        tableFrames = std::make_unique<FrameRecorder>(tab->form1);
        pageFrames = std::make_unique<FrameRecorder>(tab->page());
    }

    // Every test reaches the chart widget of this tab's ui through this helper.
    Chartview &view() const { return *tab->ui->widget_chart; }
    Ui_Form1 *table() const { return tab->form1->ui; }

    // Members are destroyed in reverse order, so the recorders go before the tab they watch.
    std::unique_ptr<MainForm> tab;
    std::unique_ptr<FrameRecorder> frames;
    std::unique_ptr<FrameRecorder> tableFrames;
    std::unique_ptr<FrameRecorder> pageFrames;
};

} // namespace

// Each private slot is one test; QtTest calls init before each of them, and before each data row.
class TestChannelTab : public QObject
{
    Q_OBJECT

    // The cuts as the program starts with them; the tests move them.
    std::array<int, 3> startCuts{};

private slots:
    // This runs once before any test and keeps the cut values the program started with.
    void initTestCase()
    {
        startCuts = {micLowCut, subLowCut, subHighCut};
    }

    // Store defaults come back first; the three cuts are then set from startCuts so a corner drag
    // in one test cannot leak into the next.
    void init()
    {
        initDefaults();
        micLowCut = startCuts[0];
        subLowCut = startCuts[1];
        subHighCut = startCuts[2];
        for (int c = 0; c < ChannelCount; ++c)
            resetChannelEq(c);
        // The selection is read through the static Chartview::selectedBand, so clearing it on a
        // temporary view clears it for every view.
        Chartview().selectBand(-1);
        // The bypass test points currentChannel elsewhere; this puts it back to 0.
        currentChannel = 0;
    }

    // One row per channel, so the same drag is checked on each tab.
    void bandDraggedOnTheCurveReachesTableAndUnit_data()
    {
        QTest::addColumn<int>("channel");
        QTest::newRow("music") << int(Channel_Music);
        QTest::newRow("microphone") << int(Channel_Microphone);
        QTest::newRow("effect") << int(Channel_Effect);
        QTest::newRow("centre") << int(Channel_Centre);
        QTest::newRow("subwoofer") << int(Channel_Subwoofer);
    }
    void bandDraggedOnTheCurveReachesTableAndUnit()
    {
        QFETCH(int, channel);
        SerialUnit link;
        // The link is up before the tab is built, so every frame the tab sends can reach the unit.
        QVERIFY(link.bringUp());
        Tab t(channel);
        QList<GEQ_Param> reported;
        QObject::connect(&t.view(), &Chartview::valueChange, [&](GEQ_Param p) { reported << p; });

        const int band = 1;
        const QPoint from = bandHandle(t.view(), band);
        // The drag goes 40 px right and 30 px up in four steps, which raises the gain of band 1.
        drag(t.view(), from, from + QPoint(40, -30));
        QVERIFY(!reported.isEmpty());
        const GEQ_Param last = reported.last();

        const ChannelEq &eq = channelEq[channel];
        // The store keeps the gain at one decimal: a reported 3.27 becomes "3.3" and then 3.3f,
        // and that rounded value is what every check below expects.
        const float gain = QString::number(double(last.gain), 'f', 1).toFloat();
        QCOMPARE(eq.freq[band], float(last.freq));
        QCOMPARE(eq.gain[band], gain);
        // Dragging upward from the reset gain must end above zero.
        QVERIFY(gain > 0.0f);
        QCOMPARE(bandWidgetHelper.freqEdit(band, t.table())->text(), QString::number(last.freq) + "Hz");
        QCOMPARE(bandWidgetHelper.gainEdit(band, t.table())->text(), QString::number(double(gain), 'f', 1) + "dB");
        // The slider position is derived from the rounded gain, the same value the edit shows.
        QCOMPARE(bandWidgetHelper.gainSlider(band, t.table())->value(), gainSliderPosition(gain));

        // Each step of the drag is one frame of the tab; the band table and page send none.
        QCOMPARE(t.frames->count(), reported.count());
        // The expected write takes q from the store and the rounded gain, not the raw reported
        // gain.
        const Outgoing expected = bandWrite(channelGroup(channel), band, eq.q[band], gain, last.freq);
        QCOMPARE(t.frames->last(), expected);
        // Neither the band table nor the page echoes the edit with frames of its own.
        QCOMPARE(t.tableFrames->count(), 0);
        QCOMPARE(t.pageFrames->count(), 0);

        QVERIFY(link.settle());
        // After the link settles, the unit's copy of the band must equal the bytes of the last
        // frame.
        QCOMPARE(link.unit.band(channelGroup(channel), band), bandImage(expected.data));

        // A refresh leaves the slider where the drag put it.
        t.tab->refreshFromStore();
        // Refreshing from the store must not snap the slider to another position.
        QCOMPARE(bandWidgetHelper.gainSlider(band, t.table())->value(), gainSliderPosition(gain));
    }

    void microphoneCornerDraggedTo150Hz()
    {
        SerialUnit link;
        QVERIFY(link.bringUp());
        Tab t(Channel_Microphone);
        QList<GEQ_Param> reported;
        QObject::connect(&t.view(), &Chartview::valueChange, [&](GEQ_Param p) { reported << p; });
        // Corner 0 is the high-pass corner, the one the microphone tab shows.
        const QPoint from = cornerHandle(t.view(), 0);
        // Only x changes, taken from the chart's mapping of 150 Hz, so the drag moves the
        // frequency alone.
        const QPoint to(qRound(t.view().frequencyToX(150.0f)), from.y());
        // One step gives exactly one report.
        drag(t.view(), from, to, 1);
        QCOMPARE(reported.count(), 1);
        const int hz = reported.last().freq;
        // Pixel rounding lets the reported frequency land a little off, so anything from 148 to
        // 152 Hz passes.
        QVERIFY2(qAbs(hz - 150) <= 2, qPrintable(QString::number(hz)));

        // The store and the slider hold a frequency index, not Hz; the edit shows the index
        // converted back to Hz, which may differ from hz.
        const int index = freqHzToIndex(hz);
        QCOMPARE(micLowCut, index);
        QCOMPARE(t.tab->microphone->sliderAt(1)->value(), index);
        QCOMPARE(t.tab->microphone->lineEditAt(1)->text(), QString::number(freqIndexToHz(index)) + "Hz");
        // The tab sends exactly one frame: group 3, parameter 0x02, carrying the index.
        QCOMPARE(t.frames->frames(), QList<Outgoing>{byteWrite(3, 0x02, index)});
        QCOMPARE(t.pageFrames->count(), 0);
        // The unit must report the same index for that parameter.
        QVERIFY(link.waitForParameter(3, 0x02, index));
    }

    // Each corner is dragged past each edge of the chart.
    void subwooferCornersNeverCross_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("pastRight");
        QTest::newRow("low cut past the right edge") << 0 << true;
        QTest::newRow("low cut past the left edge") << 0 << false;
        QTest::newRow("high cut past the right edge") << 1 << true;
        QTest::newRow("high cut past the left edge") << 1 << false;
    }
    void subwooferCornersNeverCross()
    {
        QFETCH(int, side);
        QFETCH(bool, pastRight);
        SerialUnit link;
        QVERIFY(link.bringUp());
        Tab t(Channel_Subwoofer);
        const QPoint from = cornerHandle(t.view(), side);
        // The target is 50 px outside the view on the chosen side.
        const QPoint to(pastRight ? t.view().width() + 50 : -50, from.y());
        // Eight steps carry the corner across the other one on the way out.
        drag(t.view(), from, to, 8);

        // Whichever corner moves and in whichever direction, the low cut may never end above the
        // high cut.
        QVERIFY2(subLowCut <= subHighCut, qPrintable(QString("%1 > %2").arg(subLowCut).arg(subHighCut)));
        QCOMPARE(t.tab->subwooferOut->sliderAt(0)->value(), subLowCut);
        QCOMPARE(t.tab->subwooferOut->sliderAt(1)->value(), subHighCut);
        QCOMPARE(t.pageFrames->count(), 0);
        QVERIFY(link.settle());
        // The unit holds the low cut in 7/0x02 and the high cut in 7/0x03.
        QCOMPARE(link.unit.parameter(7, 0x02), subLowCut);
        QCOMPARE(link.unit.parameter(7, 0x03), subHighCut);
    }

    // No link is needed here: the music tab has no corners, so both corner reports must send
    // nothing.
    void cornerReportOnTheMusicTabDoesNothing()
    {
        Tab t(Channel_Music);
        t.tab->selectChang(HighPassHandle);
        t.tab->EQ_ValueChange(GEQ_Param{0.0f, 1.0f, 150, 0});
        t.tab->selectChang(LowPassHandle);
        t.tab->EQ_ValueChange(GEQ_Param{0.0f, 1.0f, 150, 0});
        QCOMPARE(t.frames->count(), 0);
    }

    // Each row names a channel and the reset and bypass parameter IDs its tab must use.
    void bypassTwiceAndResetActOnTheTabsOwnChannel_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("resetParam");
        QTest::addColumn<int>("bypassParam");
        QTest::newRow("music") << 0 << 0x04 << 0x05;
        QTest::newRow("microphone") << 1 << 0x05 << 0x06;
        QTest::newRow("effect") << 2 << 0x18 << 0x19;
        QTest::newRow("centre") << 3 << 0x05 << 0x06;
        QTest::newRow("subwoofer") << 4 << 0x07 << 0x08;
    }
    void bypassTwiceAndResetActOnTheTabsOwnChannel()
    {
        QFETCH(int, channel);
        QFETCH(int, resetParam);
        QFETCH(int, bypassParam);
        const int group = channelGroup(channel);
        // other is the next channel with wraparound: channel 4 gives 0.
        const int other = (channel + 1) % ChannelCount;
        // The global current channel points elsewhere, so the tab must act on the channel it was
        // built for.
        currentChannel = other;
        Tab t(channel);

        // pushButton_2 is bypass: the first click stores 255 and shows the chart's label.
        QTest::mouseClick(t.tab->ui->pushButton_2, Qt::LeftButton);
        QCOMPARE(channelEq[channel].bypass, 255);
        QVERIFY(t.view().bypassLabelShown());
        QTest::mouseClick(t.tab->ui->pushButton_2, Qt::LeftButton);
        QCOMPARE(channelEq[channel].bypass, 0);
        QVERIFY(!t.view().bypassLabelShown());
        // The other channel's bypass is untouched by either click.
        QCOMPARE(channelEq[other].bypass, 0);
        QCOMPARE(t.frames->frames(),
                 (QList<Outgoing>{byteWrite(group, bypassParam, 255), byteWrite(group, bypassParam, 0)}));

        // Reset: one frame, the live bands back to their defaults, nothing from the band table.
        t.frames->clear();
        // Band 0 gets changed values, so the reset has something to undo.
        ChannelEq &eq = channelEq[channel];
        eq.gain[0] = 5.0f;
        eq.q[0] = 3.0f;
        eq.freq[0] = 777.0f;
        // Slot BandSlots - 1 is outside every channel's bands, so the reset must not touch it.
        eq.gain[BandSlots - 1] = 9.0f; // a slot no channel uses: left alone
        channelEq[other].gain[0] = 4.0f;
        // pushButton is the reset: one frame with value 0 on the reset parameter.
        QTest::mouseClick(t.tab->ui->pushButton, Qt::LeftButton);
        QCOMPARE(t.frames->frames(), QList<Outgoing>{byteWrite(group, resetParam, 0)});
        QCOMPARE(t.tableFrames->count(), 0);
        QCOMPARE(eq.gain[0], 0.0f);
        QCOMPARE(eq.q[0], 1.0f);
        // Only the gain and Q defaults are fixed here; the frequency merely has to leave 777.
        QVERIFY(eq.freq[0] != 777.0f);
        QCOMPARE(eq.gain[BandSlots - 1], 9.0f);
        QCOMPARE(channelEq[other].gain[0], 4.0f);
        // The band table redisplays the reset gain.
        QCOMPARE(bandWidgetHelper.gainEdit(0, t.table())->text(), QString("0.0dB"));
    }

    void resetAndBypassReachTheUnit()
    {
        SerialUnit link;
        QVERIFY(link.bringUp());
        // The subwoofer tab writes to group 7.
        Tab t(Channel_Subwoofer);
        QTest::mouseClick(t.tab->ui->pushButton_2, Qt::LeftButton);
        QTest::mouseClick(t.tab->ui->pushButton, Qt::LeftButton);
        QVERIFY(link.settle());
        // countOf greater than zero accepts the write arriving more than once.
        QCOMPARE(link.unit.countOf(byteWrite(7, 0x08, 255).data) > 0, true);
        QCOMPARE(link.unit.countOf(byteWrite(7, 0x07, 0).data) > 0, true);
    }

    // Ten rows: each channel with type 0 and with type 127.
    void refreshShowsEachChannelsCornersAndEqType_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("eqType");
        QTest::addColumn<bool>("highPassShown");
        QTest::addColumn<bool>("lowPassShown");
        // In these rows, 0 names the graphic mode and 127 the parametric one.
        for (int type : {0, 127}) {
            const char *name = type == 0 ? "graphic" : "parametric";
            QTest::addRow("music %s", name) << 0 << type << false << false;
            QTest::addRow("microphone %s", name) << 1 << type << true << false;
            QTest::addRow("effect %s", name) << 2 << type << false << false;
            QTest::addRow("centre %s", name) << 3 << type << false << false;
            QTest::addRow("subwoofer %s", name) << 4 << type << true << true;
        }
    }
    void refreshShowsEachChannelsCornersAndEqType()
    {
        QFETCH(int, channel);
        QFETCH(int, eqType);
        QFETCH(bool, highPassShown);
        QFETCH(bool, lowPassShown);
        // The type and the cuts are set before the tab is built, so the refresh in its constructor
        // picks them up.
        channelEq[channel].eqType = eqType;
        // The cuts are stored as indexes; the checks below expect the chart to show 120, 60 and
        // 250 Hz after converting back.
        micLowCut = freqHzToIndex(120);
        subLowCut = freqHzToIndex(60);
        subHighCut = freqHzToIndex(250);
        Tab t(channel);

        const bool graphic = eqType == 0;
        QCOMPARE(t.view().graphicMode, graphic);
        // In graphic mode the frequency and Q edits are disabled; in parametric mode they are
        // enabled.
        QCOMPARE(bandWidgetHelper.freqEdit(0, t.table())->isEnabled(), !graphic);
        QCOMPARE(bandWidgetHelper.qValueEdit(0, t.table())->isEnabled(), !graphic);
        QCOMPARE(t.tab->ui->label->text(), graphic ? QString("图示") : QString("参量"));
        QCOMPARE(t.view().cornerMarkerShown(0), highPassShown);
        QCOMPARE(t.view().cornerMarkerShown(1), lowPassShown);
        // A corner can be dragged exactly when its marker is shown.
        QCOMPARE(t.view().cornerDraggable(0), highPassShown);
        QCOMPARE(t.view().cornerDraggable(1), lowPassShown);
        if (channel == Channel_Microphone)
            QCOMPARE(int(t.view().eqBlock().highPassFreq), 120);
        if (channel == Channel_Subwoofer) {
            QCOMPARE(int(t.view().eqBlock().highPassFreq), 60);
            QCOMPARE(int(t.view().eqBlock().lowPassFreq), 250);
        }
        // A refresh only displays values; no object may send anything.
        QCOMPARE(t.frames->count(), 0);
        QCOMPARE(t.tableFrames->count(), 0);
        QCOMPARE(t.pageFrames->count(), 0);
    }

    void englishTexts()
    {
        QTranslator english;
        // The English translations are loaded from the resources and installed only while the tabs
        // retranslate.
        QVERIFY(english.load(":/language/en.qm"));
        QCoreApplication::installTranslator(&english);
        // The effect tab is parametric and the centre tab graphic, so both label texts get
        // checked.
        channelEq[Channel_Effect].eqType = 127;
        channelEq[Channel_Centre].eqType = 0;
        Tab effect(Channel_Effect);
        Tab centre(Channel_Centre);
        effect.tab->retranslate();
        centre.tab->retranslate();
        // The translator is removed before the checks; the texts set by retranslate remain.
        QCoreApplication::removeTranslator(&english);

        QCOMPARE(effect.tab->ui->pushButton->text(), QString("EQ-Reset"));
        QCOMPARE(effect.tab->ui->pushButton_2->text(), QString("EQ-BYPASS"));
        QCOMPARE(effect.tab->ui->label->text(), QString("PEQ"));
        QCOMPARE(centre.tab->ui->label->text(), QString("GEQ"));
    }

    void closingATabCommitsTheFieldBeingTyped_data()
    {
        QTest::addColumn<int>("channel");
        QTest::newRow("music") << int(Channel_Music);
        QTest::newRow("microphone") << int(Channel_Microphone);
        QTest::newRow("effect") << int(Channel_Effect);
        QTest::newRow("subwoofer") << int(Channel_Subwoofer);
    }
    void closingATabCommitsTheFieldBeingTyped()
    {
        QFETCH(int, channel);
        // No Tab here: no fixed size and no recorders, and the window must be active so the edit
        // can take the focus.
        auto tab = std::make_unique<MainForm>(channel, nullptr);
        tab->show();
        QVERIFY(QTest::qWaitForWindowActive(tab.get()));
        tab->refreshFromStore();
        MyLineEdit *freq = bandWidgetHelper.freqEdit(0, tab->form1->ui);
        freq->setFocus(Qt::OtherFocusReason);
        // A whole frequency the band table would take, had it the chance.
        freq->selectAll();
        // The typed text replaces the selection, leaving the field uncommitted.
        QTest::keyClicks(freq, "1234");
        QCOMPARE(freq->text(), QString("1234"));
        QList<QByteArray> sent;
        // The connection is made only after typing, so only the commit made on close is counted;
        // the lambda captures sent by reference, and sent outlives the tab.
        connect(tab->form1, &Form1::CommunicationWrite, this,
                [&sent](const QByteArray &, const QByteArray &data) { sent << data; });
        // Closing takes the focus away, which finishes the editing like leaving
        // the field does: the value is stored and sent once, from a whole table.
        tab.reset();
        // The typed frequency reaches the store while the tab is being destroyed.
        QCOMPARE(channelEq[channel].freq[0], 1234.0f);
        QCOMPARE(sent.size(), 1);
    }

    // The operator works in a field of band 3, clicks the empty curve and
    // turns the wheel there: the click left no band selected, so the wheel
    // edits nothing. Leaving the field still commits it, as leaving it
    // anywhere does.
    void pressOnEmptyCurveSpaceLeavesNoBandForTheWheel_data()
    {
        // Field names end in _3, and the band they belong to has index 2 in the selection.
        QTest::addColumn<QString>("field");
        QTest::newRow("frequency field") << "lineEdit_Freq_3";
        QTest::newRow("Q field") << "lineEdit_QValue_3";
        QTest::newRow("gain field") << "lineEdit_Gain_3";
        QTest::newRow("gain slider") << "Slider__Gain_3";
    }
    void pressOnEmptyCurveSpaceLeavesNoBandForTheWheel()
    {
        QFETCH(QString, field);
        Tab t(Channel_Music);
        QVERIFY(QTest::qWaitForWindowActive(t.tab.get()));
        QWidget *start = t.tab->form1->findChild<QWidget *>(field);
        QVERIFY(start);
        start->setFocus(Qt::OtherFocusReason);
        // Giving the field focus selects its band, index 2.
        QCOMPARE(Chartview::selectedBand(), 2);

        // The press goes where the chart maps 3000 Hz and 9 dB, a spot the test treats as empty.
        const QPoint empty = t.view().mapToPlot(3000.0f, 9.0f).toPoint();
        press(t.view(), empty);
        release(t.view(), empty);
        // The click moves the focus to the chart and clears the selection.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&t.view()));
        QCOMPARE(Chartview::selectedBand(), -1);

        t.frames->clear();
        t.tableFrames->clear();
        // The store and the chart are both snapshotted, so any change the wheel makes would show
        // in the loop below.
        const ChannelEq before = channelEq[Channel_Music];
        const ChartEqBlock shown = t.view().eqBlock();
        // One notch up and one down over the curve; with no band selected both must do nothing.
        turnWheel(&t.view(), QPoint(0, 120), empty);
        turnWheel(&t.view(), QPoint(0, -120), empty);
        for (int band = 0; band < BandSlots; ++band) {
            QCOMPARE(channelEq[Channel_Music].gain[band], before.gain[band]);
            QCOMPARE(t.view().eqBlock().gain[band], shown.gain[band]);
        }
        // Leaving the field commits its unchanged 0.0dB.
        QCOMPARE(bandWidgetHelper.gainEdit(2, t.table())->text(), QString("0.0dB"));
        QCOMPARE(t.frames->count(), 0);
        QCOMPARE(t.tableFrames->count(), 0);
    }

    // The curve has the focus after a click on its empty space. The gain
    // slider moves under the wheel without focus, and a slider move selects
    // its band on the curve like any table edit, so the next wheel turn over
    // the curve goes on with that band.
    void sliderWheeledWhileTheCurveHasFocusSelectsItsBand()
    {
        Tab t(Channel_Music);
        QVERIFY(QTest::qWaitForWindowActive(t.tab.get()));
        const QPoint empty = t.view().mapToPlot(3000.0f, 9.0f).toPoint();
        press(t.view(), empty);
        release(t.view(), empty);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&t.view()));
        QCOMPARE(Chartview::selectedBand(), -1);

        DSlider *slider = bandWidgetHelper.gainSlider(2, t.table());
        // One notch at the slider's centre raises band 2 from 0 to 0.2 dB.
        turnWheel(slider, QPoint(0, 120), QPoint(slider->width() / 2, slider->height() / 2));
        QCOMPARE(channelEq[Channel_Music].gain[2], 0.2f);
        // The slider's move sends one frame from the band table.
        QCOMPARE(t.tableFrames->count(), 1);
        QCOMPARE(Chartview::selectedBand(), 2);
        QCOMPARE(t.view().eqBlock().gain[2], 0.2f);

        // The chart now has band 2 selected, so one notch over the curve goes from 0.2 to 0.4.
        turnWheel(&t.view(), QPoint(0, 120), empty);
        QCOMPARE(t.view().eqBlock().gain[2], 0.4f);
        QCOMPARE(channelEq[Channel_Music].gain[2], 0.4f);
        // That second step is sent as the chart tab's one frame.
        QCOMPARE(t.frames->count(), 1);
    }

    void tabsNumberThemselvesAndASixthWraps()
    {
        // channelTabCount starts at 0, so the default-constructed tabs number 0 to 4, and the
        // sixth wraps to 0.
        channelTabCount = 0;
        std::vector<std::unique_ptr<MainForm>> tabs;
        for (int i = 0; i < 6; ++i)
            tabs.push_back(std::make_unique<MainForm>());
        for (int i = 0; i < 5; ++i)
            QCOMPARE(tabs[i]->channelIndex(), i);
        QCOMPARE(tabs[5]->channelIndex(), 0);
        // The sixth tab's chart replaces the first tab's in slot 0 of chartViews.
        QCOMPARE(chartViews[0], tabs[5]->ui->widget_chart);
        QCOMPARE(chartViews[4], tabs[4]->ui->widget_chart);
        // Only the microphone tab, index 1, builds a microphone section, and it has no music one.
        QVERIFY(tabs[1]->microphone);
        QVERIFY(!tabs[1]->music);
        // Destroying every tab must leave every chartViews slot empty.
        tabs.clear();
        for (Chartview *view : chartViews)
            QVERIFY(!view);
    }

    // A second tab of a channel takes the channel's curve over; once it goes,
    // its view is in no one's way: the corner and curve calls for the
    // channel, and the first tab's own edits, touch nothing freed.
    void aDestroyedTabLeavesNoViewBehind()
    {
        SerialUnit link;
        QVERIFY(link.bringUp());
        Tab first(Channel_Microphone);
        {
            // The second tab of the microphone channel replaces the first in chartViews while it
            // lives.
            Tab second(Channel_Microphone);
            QCOMPARE(chartViews[Channel_Microphone], &second.view());
            MyLineEdit *gain = bandWidgetHelper.gainEdit(2, second.table());
            // The gain field is left focused, then handle 3 is clicked, so the tab is destroyed
            // with a field and a band still in use.
            QTest::mouseClick(gain, Qt::LeftButton);
            QTRY_VERIFY(gain->hasFocus());
            QTest::mouseClick(&second.view(), Qt::LeftButton, {}, bandHandle(second.view(), 3));
        }
        // The slot is emptied, not pointed back at the first tab's view.
        QVERIFY(!chartViews[Channel_Microphone]);

        // These channel-wide calls run while no view is registered for the channel.
        chartSetCorner(Channel_Microphone, CornerSide_HighPass, 150, true);
        chartSetBandGain(2, 3.0f, Channel_Microphone, true);
        pushChannelEqToChart(Channel_Microphone);
        MyLineEdit *gain = bandWidgetHelper.gainEdit(2, first.table());
        QTest::mouseClick(gain, Qt::LeftButton);
        // Ctrl+A selects the field, 4.5 is typed and Return commits it; the click at (5, 5) then
        // takes the focus away.
        QTest::keyClick(gain, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(gain, QStringLiteral("4.5"));
        QTest::keyClick(gain, Qt::Key_Return);
        QTest::mouseClick(&first.view(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(channelEq[Channel_Microphone].gain[2], 4.5f);
        QVERIFY(link.settle());
        // The first byte of the unit's band 2 must be the byte form of 4.5 dB.
        QCOMPARE(int(uint8_t(link.unit.band(channelGroup(Channel_Microphone), 2).at(0))), int(gainToByte(4.5f)));
    }
};

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because
// Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestChannelTab)
#include "test_channeltab.moc"
