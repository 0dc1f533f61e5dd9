/*
 * A Qt Test suite for the per-channel band table (Form1) and the parts around it: the
 * widget-lookup helper, the parsers that turn text into band values, and the glue that pushes
 * channel EQ records into chart views. Most tests build a Table, which puts a Chartview registered
 * in chartViews above a Form1 and spies on every (pattern, frame) pair the form emits. A test then
 * types text or presses keys and compares the channelEq store, the field text, the slider
 * position, the emitted frame and the chart's eqBlock. The store and the band selection are
 * global, so init resets them before each test function.
 */
#include "bandtext.h"
#include "bandwidgethelper.h"
#include "chartglue.h"
#include "chartview.h"
#include "dslider.h"
#include "form1.h"
#include "mylineedit.h"
#include "parameterstore.h"
#include "test_widgets_events.h"
#include "ui_form1.h"

#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

namespace {

// Returns the hex form that lastFrame also uses: the fixed six-byte header followed by the
// payload. Expected frames can therefore be written as payload hex alone.
QByteArray frameHex(const char *payloadHex)
{
    return (QByteArray("\xA5k4702", 6) + QByteArray::fromHex(payloadHex)).toHex();
}

// A band table with its curve view, as a channel tab holds them.
struct Table {
    explicit Table(int channel) : channel(channel)
    {
        // The view is created, registered for the channel and filled from the store before the
        // Form1 exists. The form sits 220 pixels down, under the 210-pixel-high view, and the
        // window is sized to hold both.
        view = new Chartview(&window);
        view->resize(670, 210);
        chartViews[channel] = view;
        pushChannelEqToChart(channel);
        table = new Form1(channel, &window);
        table->move(0, 220);
        table->resize(2580, 251);
        table->refreshFromStore();
        window.resize(2580, 480);
        // The spy is made last, so it records only what happens after construction.
        sent = new QSignalSpy(table, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    }
    ~Table()
    {
        // The view is destroyed with the window member after this body runs, so its chartViews
        // entry is cleared here first.
        delete sent;
        chartViews[channel] = nullptr;
    }

    MyLineEdit *freq(int band) const { return bandWidgetHelper.freqEdit(band, table->ui); }
    MyLineEdit *q(int band) const { return bandWidgetHelper.qValueEdit(band, table->ui); }
    MyLineEdit *gain(int band) const { return bandWidgetHelper.gainEdit(band, table->ui); }
    DSlider *slider(int band) const { return bandWidgetHelper.gainSlider(band, table->ui); }

    // Types into a field as the operator does and finishes with Return.
    // Only what the typing sends is kept, not what leaving the last field sent.
    void type(MyLineEdit *edit, const QString &text)
    {
        edit->setFocus(Qt::OtherFocusReason);
        // The spy is cleared after setFocus: anything the field that lost focus sends on leaving
        // is dropped, while the Return below is still recorded.
        sent->clear();
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Signal argument 1 is the frame and argument 0 the pattern. Both are returned in hex, or
    // empty when nothing was emitted.
    QByteArray lastFrame() const { return sent->isEmpty() ? QByteArray() : sent->last().at(1).toByteArray().toHex(); }
    QByteArray lastPattern() const { return sent->isEmpty() ? QByteArray() : sent->last().at(0).toByteArray().toHex(); }

    int channel;
    QWidget window;
    Chartview *view;
    Form1 *table;
    QSignalSpy *sent;
};

QWidget *focused()
{
    return QApplication::focusWidget();
}

} // namespace

class BandTableTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // QTest calls init before every test function. initDefaults restores channelEq, and
        // qWait(0) lets pending events run before the test begins.
        initDefaults();
        Chartview().selectBand(-1); // the selection is shared: start from none
        QTest::qWait(0);
    }

    void helperLookups();
    void helperRangesAreClipped();
    void formAlone();
    void liveBands_data();
    void liveBands();
    void strayBandCountGivesNoLiveBands();

    void textToBandValue_data();
    void textToBandValue();
    void typedFrequency_data();
    void typedFrequency();
    void typedQ_data();
    void typedQ();
    void typedGain_data();
    void typedGain();
    void frameOfEachChannel_data();
    void frameOfEachChannel();
    void gainSlider();
    void steps_data();
    void steps();
    void wheelNeedsFocus();
    void refreshSendsNothing();
    void writesByTheChartAreIgnored();
    void graphicMode();

    void navigation_data();
    void navigation();
    void highlightFollowsFocus();
    void highlightStaysUnderThePointer_data();
    void highlightStaysUnderThePointer();

    void glueOnRealViews();
    void glueOnUndrawnOrMissingView();
    void destroyedViewLeavesNoStaleEntry();
    void retranslate();
};

void BandTableTest::helperLookups()
{
    QWidget host;
    Ui_Form1 ui;
    ui.setupUi(&host);
    // Band numbers are 0-based and object names 1-based: band 0 maps to lineEdit_Freq_1 and band
    // 30 to lineEdit_Freq_31. Band 31 and band -1 have no widget and give null.
    QCOMPARE(bandWidgetHelper.freqEdit(0, &ui)->objectName(), QString("lineEdit_Freq_1"));
    QCOMPARE(bandWidgetHelper.freqEdit(30, &ui)->objectName(), QString("lineEdit_Freq_31"));
    QCOMPARE(bandWidgetHelper.qValueEdit(4, &ui)->objectName(), QString("lineEdit_QValue_5"));
    QCOMPARE(bandWidgetHelper.gainEdit(9, &ui)->objectName(), QString("lineEdit_Gain_10"));
    QCOMPARE(bandWidgetHelper.gainSlider(11, &ui)->objectName(), QString("Slider__Gain_12"));
    QCOMPARE(bandWidgetHelper.rowLabel(30, &ui)->objectName(), QString("label31"));
    QVERIFY(!bandWidgetHelper.freqEdit(31, &ui));
    QVERIFY(!bandWidgetHelper.freqEdit(-1, &ui));
    QVERIFY(!bandWidgetHelper.gainSlider(31, &ui));
    QVERIFY(!bandWidgetHelper.rowLabel(-1, &ui));
}

void BandTableTest::helperRangesAreClipped()
{
    QWidget host;
    Ui_Form1 ui;
    ui.setupUi(&host);
    // Bands 7 to 30 are lineEdit_Gain_8 to lineEdit_Gain_31, so lineEdit_Gain_7, which is band 6,
    // stays visible. A range that starts at 31 touches nothing.
    bandWidgetHelper.setGainEditsVisible(7, 30, &ui, false);
    QVERIFY(!ui.lineEdit_Gain_7->isHidden());
    QVERIFY(ui.lineEdit_Gain_8->isHidden());
    QVERIFY(ui.lineEdit_Gain_31->isHidden());
    bandWidgetHelper.setGainEditsVisible(31, 30, &ui, true);
    QVERIFY(ui.lineEdit_Gain_31->isHidden());
    // Ranges reaching outside 0..30 act on the bands there are.
    bandWidgetHelper.setGainSlidersEnabled(-5, 40, &ui, false);
    QVERIFY(!ui.Slider__Gain_1->isEnabled());
    QVERIFY(!ui.Slider__Gain_31->isEnabled());
    bandWidgetHelper.setRowLabelsVisible(-1, 99, &ui, false);
    QVERIFY(ui.label1->isHidden());
    QVERIFY(ui.label31->isHidden());
}

void BandTableTest::formAlone()
{
    QWidget host;
    Ui_Form1 ui;
    ui.setupUi(&host);
    QCOMPARE(host.objectName(), QString("Form1"));
    QCOMPARE(host.size(), QSize(2580, 251));
    for (int band = 0; band < 31; ++band) {
        DSlider *slider = bandWidgetHelper.gainSlider(band, &ui);
        // The sliders run from 0 to 120 and start at 60, which the gain tests below show to be 0
        // dB.
        QCOMPARE(slider->value(), 60);
        QCOMPARE(slider->maximum(), 120);
        QCOMPARE(slider->maxValue(), 120);
        QCOMPARE(slider->orientation(), Qt::Vertical);
        QVERIFY(bandWidgetHelper.freqEdit(band, &ui)->text().isEmpty());
        QCOMPARE(bandWidgetHelper.rowLabel(band, &ui)->styleSheet(), QString("color:#D0D0D0;"));
        QCOMPARE(bandWidgetHelper.rowLabel(band, &ui)->text(), QString::number(band + 1));
    }
    // The focus chain: all frequency fields, then Q, then gain, then sliders.
    QCOMPARE(ui.lineEdit_Freq_31->nextInFocusChain(), static_cast<QWidget *>(ui.lineEdit_QValue_1));
    QCOMPARE(ui.lineEdit_Gain_31->nextInFocusChain(), static_cast<QWidget *>(ui.Slider__Gain_1));
}

void BandTableTest::liveBands_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("live");
    // The expected live counts are the band counts that initDefaults gives these channels.
    QTest::newRow("music, seven bands") << 0 << 7;
    QTest::newRow("effect, three bands") << 2 << 3;
    QTest::newRow("subwoofer, three bands") << 4 << 3;
}

void BandTableTest::liveBands()
{
    QFETCH(int, channel);
    QFETCH(int, live);
    Table t(channel);
    for (int band = 0; band < 31; ++band) {
        const bool isLive = band < live;
        QCOMPARE(!bandWidgetHelper.rowLabel(band, t.table->ui)->isHidden(), isLive);
        QCOMPARE(!t.q(band)->isHidden(), isLive);
        QCOMPARE(!t.gain(band)->isHidden(), isLive);
        QCOMPARE(!t.slider(band)->isHidden(), isLive);
        // Ten columns always stand: dead frequency fields fill them up.
        QCOMPARE(!t.freq(band)->isHidden(), band < 10);
        if (band < 10)
            QCOMPARE(t.freq(band)->isEnabled(), isLive);
        if (!isLive && band < 10)
            QVERIFY(t.freq(band)->styleSheet().contains("rgb(70,70,70)"));
    }
    QCOMPARE(t.table->liveBandCount(), live);
}

void BandTableTest::strayBandCountGivesNoLiveBands()
{
    // Counts outside the table's range, here -1 and 40, give no live bands at all rather than
    // being clipped.
    channelEq[3].bandCount = -1;
    Table t(3);
    QCOMPARE(t.table->liveBandCount(), 0);
    QVERIFY(t.q(0)->isHidden());
    QVERIFY(!t.freq(0)->isEnabled());
    channelEq[3].bandCount = 40;
    Table u(3);
    QCOMPARE(u.table->liveBandCount(), 0);
}

void BandTableTest::textToBandValue_data()
{
    QTest::addColumn<int>("field"); // 0 frequency, 1 Q, 2 gain
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<double>("value");
    // Frequencies are clamped to 20..20000, Q to 0.3..15 and gain to -12..12, so "-5" gives 20 and
    // "-1e30dB" gives -12. Text that overflows the value type, exponent form for frequency, nan
    // and inf are refused.
    QTest::newRow("frequency with unit") << 0 << "20000Hz" << true << 20000.0;
    QTest::newRow("negative frequency") << 0 << "-5" << true << 20.0;
    QTest::newRow("frequency past int") << 0 << "99999999999" << false << 0.0;
    QTest::newRow("unit alone") << 0 << "Hz" << false << 0.0;
    QTest::newRow("frequency in exponent form") << 0 << "1e3" << false << 0.0;
    QTest::newRow("huge Q") << 1 << "1e30" << true << 15.0;
    QTest::newRow("Q past float") << 1 << "1e39" << false << 0.0;
    QTest::newRow("negative Q") << 1 << "-1" << true << 0.3;
    QTest::newRow("Q not a number") << 1 << "nan" << false << 0.0;
    QTest::newRow("infinite Q") << 1 << "inf" << false << 0.0;
    QTest::newRow("gain with DB") << 2 << "3.5DB" << true << 3.5;
    QTest::newRow("gain not a number") << 2 << "nandB" << false << 0.0;
    QTest::newRow("infinite gain") << 2 << "-infdB" << false << 0.0;
    QTest::newRow("huge gain") << 2 << "-1e30dB" << true << -12.0;
}

// What the fields make of text, each value inside its range or refused.
void BandTableTest::textToBandValue()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QFETCH(double, value);
    // The parsed int or float is held as a double. The comparison is done in float because a value
    // such as 0.3 stored as a float is not equal to the double 0.3.
    std::optional<double> result;
    if (field == 0) {
        if (const std::optional<int> hz = bandFrequencyFromText(text))
            result = *hz;
    } else if (const std::optional<float> v = field == 1 ? bandQFromText(text) : bandGainFromText(text)) {
        result = *v;
    }
    QCOMPARE(result.has_value(), taken);
    if (taken)
        QCOMPARE(float(*result), float(value));
}

void BandTableTest::typedFrequency_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("sent");
    // The unit is matched in any case and is optional. A refused text leaves the band at its
    // default of 57, restores the shown text and emits nothing.
    QTest::newRow("Hz") << "1000Hz" << 1000.0f << "1000Hz" << true;
    QTest::newRow("hz") << "1000hz" << 1000.0f << "1000Hz" << true;
    QTest::newRow("HZ") << "1000HZ" << 1000.0f << "1000Hz" << true;
    QTest::newRow("hZ") << "1000hZ" << 1000.0f << "1000Hz" << true;
    QTest::newRow("no unit") << "1000" << 1000.0f << "1000Hz" << true;
    QTest::newRow("above range") << "25000" << 20000.0f << "20000Hz" << true;
    QTest::newRow("below range") << "5" << 20.0f << "20Hz" << true;
    QTest::newRow("decimal refused") << "1000.5" << 57.0f << "57Hz" << false;
    QTest::newRow("kHz refused") << "1 kHz" << 57.0f << "57Hz" << false;
    QTest::newRow("words refused") << "loud" << 57.0f << "57Hz" << false;
    QTest::newRow("empty refused") << "" << 57.0f << "57Hz" << false;
}

void BandTableTest::typedFrequency()
{
    QFETCH(QString, typed);
    QFETCH(float, stored);
    QFETCH(QString, shown);
    QFETCH(bool, sent);
    Table t(0);
    showActive(t.window);
    t.sent->clear();
    t.type(t.freq(0), typed);
    QCOMPARE(channelEq[0].freq[0], stored);
    QCOMPARE(t.freq(0)->text(), shown);
    QCOMPARE(t.sent->count(), sent ? 1 : 0);
    // Only this row checks the whole frame. In the decoded frame, offset 9 holds the band, 10 the
    // Q byte, 11 the gain byte and 12 to 13 the frequency index.
    if (typed == "1000hz") {
        QCOMPARE(t.lastFrame(), frameHex("080201000a7801d75d"));
        QCOMPARE(t.lastPattern(), QByteArray("35820201"));
    }
    // The chart's copy of the band changes only when the typed value was taken.
    if (sent)
        QCOMPARE(t.view->eqBlock().freq[0], stored);
}

void BandTableTest::typedQ_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("qByte"); // -1: nothing sent
    // The Q byte is Q times ten: 1.5 gives 15, 15 gives 150 and 0.3 gives 3. The float 0.7 must
    // still give 7.
    QTest::newRow("plain") << "1.5" << 1.5f << "1.5" << 15;
    QTest::newRow("0.7 rounds to its code") << "0.7" << 0.7f << "0.7" << 7;
    QTest::newRow("above 15 shows what was stored") << "20" << 15.0f << "15" << 150;
    QTest::newRow("below 0.3") << "0.1" << 0.3f << "0.3" << 3;
    QTest::newRow("not a number") << "wide" << 1.0f << "1" << -1;
    QTest::newRow("empty") << "" << 1.0f << "1" << -1;
}

void BandTableTest::typedQ()
{
    QFETCH(QString, typed);
    QFETCH(float, stored);
    QFETCH(QString, shown);
    QFETCH(int, qByte);
    Table t(1);
    showActive(t.window);
    t.sent->clear();
    t.type(t.q(2), typed);
    QCOMPARE(channelEq[1].q[2], stored);
    QCOMPARE(t.q(2)->text(), shown);
    if (qByte < 0) {
        QCOMPARE(t.sent->count(), 0);
    } else {
        QCOMPARE(t.sent->count(), 1);
        const QByteArray frame = QByteArray::fromHex(t.lastFrame());
        // Offset 10 of the decoded frame is the Q byte: the six header bytes come first, then the
        // payload.
        QCOMPARE(int(uint8_t(frame.at(10))), qByte);
        QCOMPARE(t.lastPattern(), QByteArray("35820301"));
    }
}

void BandTableTest::typedGain_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("gainByte"); // -1: nothing sent
    // The gain byte is gain × 10 + 120 and the slider position is (gain + 12) × 5. For 5 dB that
    // gives 170 and 85; for -3.5 dB it gives 85 and 42.5, shown as 43.
    QTest::newRow("Db suffix") << "5Db" << 5.0f << "5.0dB" << 85 << 170;
    QTest::newRow("dB suffix") << "-3.5dB" << -3.5f << "-3.5dB" << 43 << 85;
    QTest::newRow("below range") << "-13" << -12.0f << "-12.0dB" << 0 << 0;
    QTest::newRow("above range") << "99" << 12.0f << "12.0dB" << 120 << 240;
    // The store keeps 1.37 exactly, while the field shows one decimal and the slider rounds 66.85
    // to 67.
    QTest::newRow("kept as typed") << "1.37" << 1.37f << "1.4dB" << 67 << 134;
    QTest::newRow("1.4 dB slider rounds") << "1.4" << 1.4f << "1.4dB" << 67 << 134;
    QTest::newRow("-0.2 dB") << "-0.2" << -0.2f << "-0.2dB" << 59 << 118;
    QTest::newRow("not a number") << "loud" << 0.0f << "0.0dB" << 60 << -1;
}

void BandTableTest::typedGain()
{
    QFETCH(QString, typed);
    QFETCH(float, stored);
    QFETCH(QString, shown);
    QFETCH(int, position);
    QFETCH(int, gainByte);
    Table t(0);
    showActive(t.window);
    t.sent->clear();
    t.type(t.gain(6), typed);
    QCOMPARE(channelEq[0].gain[6], stored);
    QCOMPARE(t.gain(6)->text(), shown);
    QCOMPARE(t.slider(6)->value(), position);
    if (gainByte < 0) {
        QCOMPARE(t.sent->count(), 0);
    } else {
        QCOMPARE(t.sent->count(), 1);
        const QByteArray frame = QByteArray::fromHex(t.lastFrame());
        QCOMPARE(int(frame.at(9)), 6);
        QCOMPARE(int(uint8_t(frame.at(11))), gainByte);
        QCOMPARE(t.view->eqBlock().gain[6], stored);
    }
}

void BandTableTest::frameOfEachChannel_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("pattern");
    // Band 1 typed to 400 Hz: index 255 = 00 FF; Q 1.0, gain 0 dB.
    QTest::newRow("music") << 0 << frameHex("080201010a7800ff85") << QByteArray("35820201");
    QTest::newRow("microphone") << 1 << frameHex("080301010a7800ff86") << QByteArray("35820301");
    QTest::newRow("effect") << 2 << frameHex("080401010a7800ff87") << QByteArray("35820401");
    QTest::newRow("centre") << 3 << frameHex("080601010a7800ff89") << QByteArray("35820601");
    QTest::newRow("subwoofer") << 4 << frameHex("080701010a7800ff8a") << QByteArray("35820701");
}

void BandTableTest::frameOfEachChannel()
{
    QFETCH(int, channel);
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, pattern);
    Table t(channel);
    showActive(t.window);
    t.sent->clear();
    t.type(t.freq(1), "400");
    QCOMPARE(t.sent->count(), 1);
    QCOMPARE(t.lastFrame(), frame);
    QCOMPARE(t.lastPattern(), pattern);
}

void BandTableTest::gainSlider()
{
    Table t(0);
    showActive(t.window);
    t.slider(2)->setFocus(Qt::OtherFocusReason);
    t.sent->clear();
    QTest::keyClick(t.slider(2), Qt::Key_Up);
    // One Up key moves the slider one step, from 60 to 61. That is 0.2 dB, so the gain byte is
    // 122.
    QCOMPARE(t.slider(2)->value(), 61);
    QVERIFY(qAbs(channelEq[0].gain[2] - 0.2f) < 1e-6f);
    QCOMPARE(t.gain(2)->text(), QString("0.2dB"));
    QCOMPARE(t.sent->count(), 1);
    QCOMPARE(int(uint8_t(QByteArray::fromHex(t.lastFrame()).at(11))), 122);
    QTest::keyClick(t.slider(2), Qt::Key_Home);
    QCOMPARE(channelEq[0].gain[2], -12.0f);
    QCOMPARE(t.gain(2)->text(), QString("-12.0dB"));
    QCOMPARE(t.view->eqBlock().gain[2], -12.0f);
    // Back from gain to slider: the typed gain moves the slider and sends once.
    t.sent->clear();
    t.type(t.gain(2), "1.4");
    QCOMPARE(t.slider(2)->value(), 67);
    // Exactly one frame is emitted, so moving the slider to match the typed gain does not emit a
    // frame of its own.
    QCOMPARE(t.sent->count(), 1);
}

void BandTableTest::steps_data()
{
    QTest::addColumn<int>("field"); // 0 frequency, 1 Q, 2 gain
    QTest::addColumn<float>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<float>("stored");
    QTest::addColumn<QString>("shown");
    // The steps depend on the direction: from 1000 Hz, Up gives 1001 and Down gives 995. Q moves
    // by 0.1 and gain by 0.2, and every step is clamped at the ends of its range.
    QTest::newRow("frequency up off the scale") << 0 << 1000.0f << int(Qt::Key_Up) << 1001.0f << "1001Hz";
    QTest::newRow("frequency down off the scale") << 0 << 1000.0f << int(Qt::Key_Down) << 995.0f << "995Hz";
    QTest::newRow("frequency up at the top") << 0 << 20000.0f << int(Qt::Key_Up) << 20000.0f << "20000Hz";
    QTest::newRow("frequency down at the bottom") << 0 << 20.0f << int(Qt::Key_Down) << 20.0f << "20Hz";
    QTest::newRow("Q up to the top") << 1 << 14.95f << int(Qt::Key_Up) << 15.0f << "15.0";
    QTest::newRow("Q down to the bottom") << 1 << 0.35f << int(Qt::Key_Down) << 0.3f << "0.3";
    QTest::newRow("Q up") << 1 << 1.0f << int(Qt::Key_Up) << 1.1f << "1.1";
    QTest::newRow("gain up to zero") << 2 << -0.2f << int(Qt::Key_Up) << 0.0f << "0.0dB";
    QTest::newRow("gain up at the top") << 2 << 11.9f << int(Qt::Key_Up) << 12.0f << "12.0dB";
    QTest::newRow("gain down at the bottom") << 2 << -11.9f << int(Qt::Key_Down) << -12.0f << "-12.0dB";
    QTest::newRow("gain down") << 2 << 1.0f << int(Qt::Key_Down) << 0.8f << "0.8dB";
}

void BandTableTest::steps()
{
    QFETCH(int, field);
    QFETCH(float, start);
    QFETCH(int, key);
    QFETCH(float, stored);
    QFETCH(QString, shown);
    // The start value is written into band 3 of music before the Table is built, so the field
    // shows it from the start.
    float *value[] = {&channelEq[0].freq[3], &channelEq[0].q[3], &channelEq[0].gain[3]};
    *value[field] = start;
    Table t(0);
    showActive(t.window);
    MyLineEdit *edit[] = {t.freq(3), t.q(3), t.gain(3)};
    edit[field]->setFocus(Qt::OtherFocusReason);
    t.sent->clear();
    QTest::keyClick(edit[field], Qt::Key(key));
    // A tolerance is used because the step is computed in float; 1.0 - 0.2, for instance, is not
    // exactly 0.8f.
    QVERIFY(qAbs(*value[field] - stored) < 1e-5f);
    QCOMPARE(edit[field]->text(), shown);
    QCOMPARE(t.sent->count(), 1);
    if (field == 2)
        QCOMPARE(t.slider(3)->value(), gainSliderPosition(stored));

    // The wheel runs the same step.
    *value[field] = start;
    t.sent->clear();
    turnWheel(edit[field], key == Qt::Key_Up ? 120 : -120);
    QVERIFY(qAbs(*value[field] - stored) < 1e-5f);
    QCOMPARE(t.sent->count(), 1);
}

void BandTableTest::wheelNeedsFocus()
{
    Table t(0);
    showActive(t.window);
    t.gain(0)->setFocus(Qt::OtherFocusReason);
    t.sent->clear();
    // The focus is on another band's gain field, so these turns must leave Q at 1.0 and frequency
    // at 134 and emit nothing.
    turnWheel(t.q(1), 120);
    turnWheel(t.freq(1), -120);
    QCOMPARE(channelEq[0].q[1], 1.0f);
    QCOMPARE(channelEq[0].freq[1], 134.0f);
    QCOMPARE(t.sent->count(), 0);
}

void BandTableTest::refreshSendsNothing()
{
    Table t(0);
    channelEq[0].gain[4] = 1.3f;
    channelEq[0].q[4] = 2.5f;
    channelEq[0].freq[4] = 1234.0f;
    t.table->refreshFromStore();
    QCOMPARE(t.sent->count(), 0);
    QCOMPARE(channelEq[0].gain[4], 1.3f);
    QCOMPARE(t.gain(4)->text(), QString("1.3dB"));
    QCOMPARE(t.slider(4)->value(), 66);
    QCOMPARE(t.q(4)->text(), QString("2.5"));
    QCOMPARE(t.freq(4)->text(), QString("1234Hz"));
    // Band 20 lies past the seven live bands, yet refreshFromStore still fills in its default of
    // 2000 Hz.
    QCOMPARE(t.freq(20)->text(), QString("2000Hz")); // bands past the live ones too
}

void BandTableTest::writesByTheChartAreIgnored()
{
    Table t(0);
    showActive(t.window);
    // While setByChart is true, both the slider move and the typed gain must leave the store at 0
    // dB and emit nothing.
    t.table->setByChart = true;
    t.slider(1)->setValue(100);
    t.type(t.gain(1), "7");
    t.table->setByChart = false;
    QCOMPARE(channelEq[0].gain[1], 0.0f);
    QCOMPARE(t.sent->count(), 0);
}

void BandTableTest::graphicMode()
{
    const QString graphicStyle = "QLineEdit{background-color: rgb(235,235,235);border:2px solid rgb(190,190,190);"
                                 "border-radius:4px;color: rgb(80, 80, 80);}";
    const QString normalBorder = "border:2px solid rgb(100,149,237)";
    Table t(0);
    // Mode 2 disables the frequency and Q fields of the live bands and leaves gain and the sliders
    // usable.
    t.table->setEqTypeMode(2);
    for (int band = 0; band < 7; ++band) {
        QVERIFY(!t.freq(band)->isEnabled());
        QVERIFY(!t.q(band)->isEnabled());
        QVERIFY(t.gain(band)->isEnabled());
        QVERIFY(t.slider(band)->isEnabled());
        // Grey border, no blue one and no hover rule: the normal style
        // carries rgb(190,190,190) too, in its disabled rule.
        QCOMPARE(t.freq(band)->styleSheet(), graphicStyle);
        QCOMPARE(t.q(band)->styleSheet(), graphicStyle);
        QVERIFY(t.gain(band)->styleSheet().contains(normalBorder));
    }
    t.table->setEqTypeMode(5); // no such mode: nothing changes
    QVERIFY(!t.freq(0)->isEnabled());
    QCOMPARE(t.freq(0)->styleSheet(), graphicStyle);
    t.table->setEqTypeMode(1);
    QVERIFY(t.freq(6)->isEnabled());
    QVERIFY(t.q(6)->isEnabled());
    QVERIFY(t.freq(6)->styleSheet().contains(normalBorder));
    QVERIFY(t.q(6)->styleSheet().contains("QLineEdit:hover"));
    // Band 7 is past the music channel's seven live bands, so mode 1 does not enable it.
    QVERIFY(!t.freq(7)->isEnabled()); // the dead columns stay dead
}

void BandTableTest::navigation_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    // The two modes tested are 1, where all three rows are editable, and 2, where only gain is.
    // Keys move only among the live bands: seven for music, three for effect.
    const int pp = 1, ge = 2;
    QTest::newRow("End") << 0 << pp << "lineEdit_QValue_3" << int(Qt::Key_End) << "lineEdit_QValue_7";
    QTest::newRow("End at the end") << 0 << pp << "lineEdit_QValue_7" << int(Qt::Key_End) << "lineEdit_QValue_7";
    QTest::newRow("Home") << 0 << pp << "lineEdit_QValue_7" << int(Qt::Key_Home) << "lineEdit_QValue_1";
    QTest::newRow("Home at the start") << 0 << pp << "lineEdit_Gain_1" << int(Qt::Key_Home) << "lineEdit_Gain_1";
    QTest::newRow("Right") << 0 << pp << "lineEdit_Freq_2" << int(Qt::Key_Right) << "lineEdit_Freq_3";
    QTest::newRow("Left") << 0 << pp << "lineEdit_Gain_4" << int(Qt::Key_Left) << "lineEdit_Gain_3";
    QTest::newRow("Right wraps") << 0 << pp << "lineEdit_Gain_7" << int(Qt::Key_Right) << "lineEdit_Gain_1";
    QTest::newRow("Left wraps") << 0 << pp << "lineEdit_Freq_1" << int(Qt::Key_Left) << "lineEdit_Freq_7";
    QTest::newRow("slider Left wraps") << 0 << pp << "Slider__Gain_1" << int(Qt::Key_Left) << "Slider__Gain_7";
    QTest::newRow("slider Right") << 0 << pp << "Slider__Gain_5" << int(Qt::Key_Right) << "Slider__Gain_6";
    QTest::newRow("slider Right wraps") << 0 << pp << "Slider__Gain_7" << int(Qt::Key_Right) << "Slider__Gain_1";
    QTest::newRow("three bands Right wraps") << 2 << pp << "lineEdit_Freq_3" << int(Qt::Key_Right) << "lineEdit_Freq_1";
    QTest::newRow("three bands End") << 2 << pp << "lineEdit_Gain_1" << int(Qt::Key_End) << "lineEdit_Gain_3";
    QTest::newRow("PgDn freq to Q") << 0 << pp << "lineEdit_Freq_2" << int(Qt::Key_PageDown) << "lineEdit_QValue_2";
    QTest::newRow("PgDn Q to gain") << 0 << pp << "lineEdit_QValue_2" << int(Qt::Key_PageDown) << "lineEdit_Gain_2";
    QTest::newRow("PgDn gain to freq") << 0 << pp << "lineEdit_Gain_2" << int(Qt::Key_PageDown) << "lineEdit_Freq_2";
    QTest::newRow("PgUp freq to gain") << 0 << pp << "lineEdit_Freq_5" << int(Qt::Key_PageUp) << "lineEdit_Gain_5";
    QTest::newRow("PgUp gain to Q") << 0 << pp << "lineEdit_Gain_5" << int(Qt::Key_PageUp) << "lineEdit_QValue_5";
    QTest::newRow("graphic PgUp stays") << 0 << ge << "lineEdit_Gain_5" << int(Qt::Key_PageUp) << "lineEdit_Gain_5";
    QTest::newRow("graphic PgDn stays") << 0 << ge << "lineEdit_Gain_5" << int(Qt::Key_PageDown) << "lineEdit_Gain_5";
    QTest::newRow("graphic Right") << 0 << ge << "lineEdit_Gain_5" << int(Qt::Key_Right) << "lineEdit_Gain_6";
    QTest::newRow("graphic slider Right") << 0 << ge << "Slider__Gain_2" << int(Qt::Key_Right) << "Slider__Gain_3";
    QTest::newRow("graphic slider Left wraps") << 0 << ge << "Slider__Gain_1" << int(Qt::Key_Left) << "Slider__Gain_7";
    QTest::newRow("graphic End") << 0 << ge << "lineEdit_Gain_2" << int(Qt::Key_End) << "lineEdit_Gain_7";
    QTest::newRow("graphic Home") << 0 << ge << "lineEdit_Gain_5" << int(Qt::Key_Home) << "lineEdit_Gain_1";
    QTest::newRow("graphic Left wraps") << 0 << ge << "lineEdit_Gain_1" << int(Qt::Key_Left) << "lineEdit_Gain_7";
}

void BandTableTest::navigation()
{
    QFETCH(int, channel);
    QFETCH(int, mode);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    Table t(channel);
    t.table->setEqTypeMode(mode);
    showActive(t.window);
    QWidget *start = t.table->findChild<QWidget *>(from);
    QVERIFY(start);
    // The focus is checked before the key is sent. The window must be active for setFocus to take
    // effect, which is why showActive runs first.
    start->setFocus(Qt::OtherFocusReason);
    QCOMPARE(focused(), start);
    QTest::keyClick(start, Qt::Key(key));
    QVERIFY(focused());
    QCOMPARE(focused()->objectName(), to);
}

void BandTableTest::highlightFollowsFocus()
{
    Table t(0);
    showActive(t.window);
    t.freq(1)->setFocus(Qt::OtherFocusReason);
    // Focusing a field selects its band in the chart, colours the field blue and turns the row
    // label red. Focusing another band restores the label to white.
    QCOMPARE(Chartview::selectedBand(), 1);
    QVERIFY(t.freq(1)->styleSheet().contains("rgb(189,224,255)"));
    QCOMPARE(bandWidgetHelper.rowLabel(1, t.table->ui)->styleSheet(), QString("color: rgb(236,36,36);"));
    t.gain(4)->setFocus(Qt::OtherFocusReason);
    QCOMPARE(Chartview::selectedBand(), 4);
    QVERIFY(!t.freq(1)->styleSheet().contains("rgb(189,224,255)"));
    QCOMPARE(bandWidgetHelper.rowLabel(1, t.table->ui)->styleSheet(), QString("color: rgb(255,255,255);"));
    QVERIFY(t.gain(4)->styleSheet().contains("rgb(189,224,255)"));
    QVERIFY(t.slider(4)->styleSheet().contains("true.png"));
    // Within a band the highlight stays.
    t.slider(4)->setFocus(Qt::OtherFocusReason);
    QVERIFY(t.slider(4)->styleSheet().contains("url(:/Image/img/true.png);margin"));
    QCOMPARE(Chartview::selectedBand(), 4);
    t.table->focusBandSlider(2);
    QCOMPARE(focused(), static_cast<QWidget *>(t.slider(2)));
    // There is no band 31, so the focus stays on slider 2.
    t.table->focusBandSlider(31); // no such band: nothing
    QCOMPARE(focused(), static_cast<QWidget *>(t.slider(2)));
}

void BandTableTest::highlightStaysUnderThePointer_data()
{
    QTest::addColumn<bool>("highlighted");
    QTest::addColumn<QColor>("hovered");
    QTest::newRow("highlighted band keeps its blue") << true << QColor(189, 224, 255);
    QTest::newRow("other band lightens") << false << QColor(245, 245, 245);
}

// The operator points at a field: the highlighted band's field stays blue,
// any other field takes the lighter hover shade.
void BandTableTest::highlightStaysUnderThePointer()
{
    QFETCH(bool, highlighted);
    QFETCH(QColor, hovered);
    Table t(0);
    showActive(t.window);
    t.gain(3)->setFocus(Qt::OtherFocusReason);
    // The focus is on band 3, so band 3's frequency field is the highlighted one and band 5's
    // field is not.
    MyLineEdit *edit = highlighted ? t.freq(3) : t.freq(5);
    const QPoint inside(4, edit->height() / 2);
    QTest::mouseMove(edit, inside);
    // Hover state arrives through events after the mouse move, so the check is retried until the
    // widget reports the pointer over it.
    QTRY_VERIFY(edit->underMouse());
    QCOMPARE(pixelAt(render(edit), inside.x(), inside.y()), hovered);
}

void BandTableTest::glueOnRealViews()
{
    QWidget window;
    Chartview music(&window), mic(&window);
    music.resize(670, 210);
    mic.resize(670, 210);
    chartViews[0] = &music;
    chartViews[1] = &mic;
    channelEq[0].bypass = 255;
    pushChannelEqToChart(0);
    pushChannelEqToChart(1);
    // Music has seven bands; its top band defaults to 16000 Hz.
    QCOMPARE(music.eqBlock().bandCount, 7);
    QCOMPARE(music.eqBlock().freq[6], 16000.0f);
    QCOMPARE(music.eqBlock().highPassType, int(CrossoverType_Butterworth12));
    QCOMPARE(QByteArray(reinterpret_cast<char *>(channelEq[0].chartFlags), 4).toHex(), QByteArray("01010100"));

    music.selectBand(2);
    chartSetBandGain(2, 6.0f, 0, true);
    QCOMPARE(music.eqBlock().gain[2], 6.0f);
    chartSetBandQ(2, 1.5f, 1, true);
    QCOMPARE(mic.eqBlock().q[2], 1.5f);
    // With the last argument false, only the selection moves to band 1 and the frequency stays at
    // 134. With true it changes to 500.
    chartSetBandFrequency(1, 500, 0, false);
    QCOMPARE(Chartview::selectedBand(), 1);
    QCOMPARE(music.eqBlock().freq[1], 134.0f);
    chartSetBandFrequency(1, 500, 0, true);
    QCOMPARE(music.eqBlock().freq[1], 500.0f);

    // A three-band record leaves the other bands of the block empty.
    chartViews[2] = &music;
    pushChannelEqToChart(2);
    QCOMPARE(music.eqBlock().bandCount, 3);
    QCOMPARE(music.eqBlock().freq[3], 0.0f);
    QCOMPARE(music.eqBlock().q[30], 0.0f);
    // chartViews is global, so it is cleared before these stack views are destroyed.
    for (Chartview *&v : chartViews)
        v = nullptr;
}

void BandTableTest::glueOnUndrawnOrMissingView()
{
    {
        Chartview undrawn; // never resized nor shown
        chartViews[3] = &undrawn;
        pushChannelEqToChart(3);
        chartSetBandGain(1, 3.0f, 3, true);
        chartSetBandFrequency(0, 90, 3, true);
        QCOMPARE(undrawn.eqBlock().gain[1], 3.0f);
        chartViews[3] = nullptr;
    }
    // These calls use a cleared entry and channels 7, -1 and 9, none of which has a view. Nothing
    // is checked; the test passes if no call crashes.
    chartSetBandGain(1, 3.0f, 3, true);
    chartSetBandQ(1, 3.0f, 7, true);
    chartSetBandFrequency(1, 300, -1, true);
    pushChannelEqToChart(9);
    pushChannelEqToChart(4);
}

// The band table reaches its view through the store's table on every focus
// change; a view that goes away must not stay behind in it.
void BandTableTest::destroyedViewLeavesNoStaleEntry()
{
    Table t(1);
    chartViews[2] = t.view;
    Chartview other;
    chartViews[3] = &other;
    showActive(t.window);
    // Deleting the view must clear every chartViews entry that points to it, here both 1 and 2,
    // and leave the entry for another view untouched.
    delete t.view;
    QVERIFY(!chartViews[1]);
    QVERIFY(!chartViews[2]);
    QCOMPARE(chartViews[3], &other);
    chartViews[3] = nullptr;

    // The table goes on without a view: typing, then leaving the field.
    t.type(t.gain(1), "3");
    t.q(2)->setFocus(Qt::OtherFocusReason);
    QCOMPARE(channelEq[1].gain[1], 3.0f);
    // Two frames are expected: the one from Return and the one emitted on leaving the gain field
    // for the Q field.
    QCOMPARE(t.sent->count(), 2);
}

void BandTableTest::retranslate()
{
    Table t(0);
    QTranslator english;
    // The English catalogue is loaded from the resources. Removing it and retranslating again
    // brings back the untranslated source text.
    QVERIFY(english.load(":/language/en.qm"));
    QCoreApplication::installTranslator(&english);
    t.table->retranslate();
    QCOMPARE(t.table->ui->label->text(), QString("Num"));
    QCOMPARE(t.table->ui->label_2->text(), QString("Fre:"));
    QCOMPARE(t.table->ui->label_3->text(), QString("Q:"));
    QCOMPARE(t.table->ui->label_4->text(), QString("Gain:"));
    QCOMPARE(t.table->ui->label_5->text(), QString("不变："));
    QCoreApplication::removeTranslator(&english);
    t.table->retranslate();
    QCOMPARE(t.table->ui->label->text(), QString("标号"));
}

QTEST_MAIN(BandTableTest)
#include "test_bandtable.moc"
