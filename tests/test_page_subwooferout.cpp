#include "chartview.h"
#include "conversions.h"
#include "hslider.h"
#include "mylineedit.h"
#include "outgoing.h"
#include "pagetest.h"
#include "parameterblocks.h"
#include "parameterstore.h"
#include "sliderdrag.h"
#include "subwooferout.h"
#include "switchbutton.h"
#include "test_widgets_events.h"

#include <QLabel>
#include <QTranslator>
#include <QtTest>

namespace {

enum Action { Type, Key, Wheel, Click };
enum Control { LowCut, HighCut, Volume, MicOnVolume, Invert };

int *storeOf(int control)
{
    switch (control) {
    case LowCut: return &subLowCut;
    case HighCut: return &subHighCut;
    case Volume: return &subVolume;
    case MicOnVolume: return &subMicOnVolume;
    default: return &subInvert;
    }
}

QString hzText(int index)
{
    return QString::number(freqIndexToHz(index)) + "Hz";
}

Chartview *registeredView(QWidget *parent)
{
    auto *view = new Chartview(parent);
    view->resize(670, 210);
    view->move(0, 190);
    chartViews[Channel_Subwoofer] = view;
    return view;
}

// The subwoofer page with its curve view registered, in a shown, active
// window, as its channel tab holds them.
struct Page {
    Page()
    {
        window.resize(885, 400);
        page->resize(885, 190);
        page->refreshFromStore();
        showActive(window);
        sent.clear();
    }
    ~Page() { chartViews[Channel_Subwoofer] = nullptr; }

    SwitchButton *invertSwitch() const { return page->findChild<SwitchButton *>("widget_ONOFF"); }
    QString caption(const char *name) const { return page->findChild<QLabel *>(name)->text(); }
    float corner(int side) const
    {
        return side == 0 ? view->eqBlock().highPassFreq : view->eqBlock().lowPassFreq;
    }

    // Replaces the field's text as the operator does and finishes with Return.
    void type(int row, const QString &text)
    {
        MyLineEdit *edit = page->lineEditAt(row);
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void press(int row, int key)
    {
        page->sliderAt(row)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(page->sliderAt(row), Qt::Key(key));
    }

    QWidget window;
    Chartview *view = registeredView(&window);
    SubwooferOut *page = new SubwooferOut(&window);
    FrameRecorder sent{page};
};

} // namespace

class SubwooferOutTest : public QObject
{
    Q_OBJECT

private slots:
    // The store's start values (30 Hz and 400 Hz); other tests of this
    // program leave theirs behind.
    void init()
    {
        initDefaults();
        subLowCut = 10;
        subHighCut = 255;
        subVolume = 0;
        subMicOnVolume = 0;
        subInvert = 0;
        chartViews[Channel_Subwoofer] = nullptr;
        Chartview().selectBand(-1); // the selection is shared: start from none
    }

    void operatorActions_data();
    void operatorActions();
    void refusedEntries_data();
    void refusedEntries();
    void refusedCutLeavesTheRowWorking();
    void refreshFollowsTheStore_data();
    void refreshFollowsTheStore();
    void refreshLeavesTheRepaintToTheTab();
    void cutsMovedByTheChartAreLeftToTheTab();
    void pageWithoutACurveView();
    void retranslate();
    void accessors();
    void dragPastTheHighCutOverTheLink();
};

void SubwooferOutTest::operatorActions_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("low"); // the cuts before the action
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("start"); // the level or switch value before the action
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("payload"); // group, parameter, value, checksum

    auto row = [](const char *name, int control, int action, const char *typed, int key, int low, int high,
                  int start, int stored, const QString &shown, const char *payload) {
        QTest::newRow(name) << control << action << QString(typed) << key << low << high << start << stored << shown
                            << QByteArray(payload);
    };
    // Typed cuts: on the index grid, shown as the grid's frequency, meeting but never crossing.
    row("low typed 80 at high 80", LowCut, Type, "80", 0, 10, 60, 0, 60, "80Hz", "07023c45");
    row("low typed 151", LowCut, Type, "151", 0, 10, 255, 0, 130, "150Hz", "0702828b");
    row("high typed 399", HighCut, Type, "399", 0, 10, 255, 0, 254, "398Hz", "0703fe08");
    row("high typed 400", HighCut, Type, "400", 0, 10, 100, 0, 255, "400Hz", "0703ff09");
    row("high typed down to the low", HighCut, Type, "80", 0, 60, 255, 0, 60, "80Hz", "07033c46");
    // Cut sliders by key; one pushed into the other stops on it, one frame per step.
    row("low Right at 10", LowCut, Key, "", Qt::Key_Right, 10, 255, 0, 11, "31Hz", "07020b14");
    row("high Left at 255", HighCut, Key, "", Qt::Key_Left, 10, 255, 0, 254, "398Hz", "0703fe08");
    row("low Right at the high", LowCut, Key, "", Qt::Key_Right, 60, 60, 0, 60, "80Hz", "07023c45");
    row("high Left at the low", HighCut, Key, "", Qt::Key_Left, 60, 60, 0, 60, "80Hz", "07033c46");
    row("low End stops at the high", LowCut, Key, "", Qt::Key_End, 10, 100, 0, 100, "120Hz", "0702646d");
    row("high Home stops at the low", HighCut, Key, "", Qt::Key_Home, 50, 255, 0, 50, "70Hz", "0703323c");
    // Levels.
    row("SUB VOL typed 80", Volume, Type, "80", 0, 10, 255, 0, 80, "80", "0705505c");
    row("MIC ON VOL typed 7", MicOnVolume, Type, "7", 0, 10, 255, 0, 7, "7", "07040712");
    row("SUB VOL Right at 4", Volume, Key, "", Qt::Key_Right, 10, 255, 4, 5, "5", "07050511");
    row("MIC ON VOL wheel down at 1", MicOnVolume, Wheel, "", 0, 10, 255, 1, 0, "0", "0704000b");
    // Phase inversion.
    row("invert on", Invert, Click, "", 0, 10, 255, 0, 255, "", "0706ff0c");
    row("invert off", Invert, Click, "", 0, 10, 255, 255, 0, "", "0706000d");
}

void SubwooferOutTest::operatorActions()
{
    QFETCH(int, control);
    QFETCH(int, action);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, start);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(QByteArray, payload);

    subLowCut = low;
    subHighCut = high;
    if (control >= Volume)
        *storeOf(control) = start;
    Page p;

    switch (action) {
    case Type:
        p.type(control, typed);
        break;
    case Key:
        p.press(control, key);
        break;
    case Wheel:
        p.page->sliderAt(control)->setFocus(Qt::OtherFocusReason);
        turnWheel(p.page->sliderAt(control), -120);
        break;
    case Click:
        QTest::mouseClick(p.invertSwitch(), Qt::LeftButton);
        break;
    }

    QCOMPARE(*storeOf(control), stored);
    if (control == Invert) {
        QCOMPARE(p.invertSwitch()->isChecked(), stored != 0);
    } else {
        QCOMPARE(p.page->sliderAt(control)->value(), stored);
        QCOMPARE(p.page->lineEditAt(control)->text(), shown);
    }
    if (control == LowCut || control == HighCut) {
        QCOMPARE(p.corner(control), float(freqIndexToHz(stored)));
        QVERIFY(subLowCut <= subHighCut);
    }
    QCOMPARE(p.sent.count(), 1);
    const QByteArray bytes = QByteArray::fromHex(payload);
    QVERIFY2(p.sent.last().data.endsWith(bytes), p.sent.last().data.toHex().constData());
    QCOMPARE(p.sent.last().flag, QByteArray::fromHex("3582") + bytes.left(2));
}

// Entries that would cross the other cut are refused and the field shows the
// store again; text the validator holds back (out of range) stays on screen.
// Neither changes the store, the slider, the curve or the unit.
void SubwooferOutTest::refusedEntries_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("low above the high") << int(LowCut) << "100" << "30Hz";
    QTest::newRow("high below the low") << int(HighCut) << "25" << "80Hz";
    QTest::newRow("low 19") << int(LowCut) << "19" << "19";
    QTest::newRow("high 401") << int(HighCut) << "401" << "401";
    QTest::newRow("SUB VOL 81") << int(Volume) << "81" << "81";
    QTest::newRow("MIC ON VOL emptied") << int(MicOnVolume) << "" << "";
}

void SubwooferOutTest::refusedEntries()
{
    QFETCH(int, control);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    subHighCut = 60; // 80 Hz; the low cut stays on 30 Hz
    subVolume = 12;
    subMicOnVolume = 34;
    Page p;
    const int before = *storeOf(control);

    p.type(control, typed);
    QCOMPARE(p.page->lineEditAt(control)->text(), shown);
    QCOMPARE(*storeOf(control), before);
    QCOMPARE(p.page->sliderAt(control)->value(), before);
    QCOMPARE(p.corner(0), 30.0f);
    QCOMPARE(p.corner(1), 80.0f);
    QCOMPARE(p.sent.count(), 0);

    // Leaving the field applies nothing either; a refresh puts the store
    // back in the field although no slider moves.
    p.page->sliderAt(control)->setFocus(Qt::TabFocusReason);
    QCOMPARE(p.sent.count(), 0);
    p.page->refreshFromStore();
    QCOMPARE(p.page->lineEditAt(control)->text(), control <= HighCut ? hzText(before) : QString::number(before));
    QCOMPARE(p.sent.count(), 0);
}

void SubwooferOutTest::refusedCutLeavesTheRowWorking()
{
    subHighCut = 60;
    Page p;
    p.type(LowCut, "100");
    p.press(LowCut, Qt::Key_Right);
    QCOMPARE(subLowCut, 11);
    QCOMPARE(p.page->lineEditAt(LowCut)->text(), QString("31Hz"));
    QCOMPARE(p.corner(0), 31.0f);
    QCOMPARE(p.sent.count(), 1);
    QCOMPARE(p.sent.last(), byteWrite(7, 0x02, 11));
}

void SubwooferOutTest::refreshFollowsTheStore_data()
{
    QTest::addColumn<QList<int>>("before"); // low, high, SUB VOL, MIC ON VOL on screen
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<int>("invert");

    const QList<int> start{10, 255, 0, 0};
    QTest::newRow("cuts 150 and 200 over 0 and 100") << QList<int>{0, 100, 0, 0} << QList<int>{150, 200, 40, 41}
                                                      << QList<int>{150, 200, 40, 41} << 0;
    QTest::newRow("below the ranges") << start << QList<int>{-1, -1, -1, -1} << QList<int>{0, 0, 0, 0} << 0;
    QTest::newRow("one past the tops") << start << QList<int>{256, 256, 81, 81} << QList<int>{255, 255, 80, 80} << 0;
    QTest::newRow("any non-zero invert is on") << start << start << start << 1;
}

// Shows the store, clamped into the sliders' ranges (and kept so in the
// store), moves both curve corners and sends nothing; the texts are always
// rewritten, also where a slider stays.
void SubwooferOutTest::refreshFollowsTheStore()
{
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, stored);
    QFETCH(QList<int>, shown);
    QFETCH(int, invert);
    for (int row = 0; row < 4; ++row)
        *storeOf(row) = before[row];
    Page p;
    for (int row = 0; row < 4; ++row) {
        p.page->lineEditAt(row)->setText("stale");
        *storeOf(row) = stored[row];
    }
    subInvert = invert;

    p.page->refreshFromStore();

    for (int row = 0; row < 4; ++row) {
        QCOMPARE(*storeOf(row), shown[row]);
        QCOMPARE(p.page->sliderAt(row)->value(), shown[row]);
        QCOMPARE(p.page->lineEditAt(row)->text(), row <= HighCut ? hzText(shown[row]) : QString::number(shown[row]));
    }
    QCOMPARE(p.corner(0), float(freqIndexToHz(shown[0])));
    QCOMPARE(p.corner(1), float(freqIndexToHz(shown[1])));
    QCOMPARE(p.invertSwitch()->isChecked(), invert != 0);
    QCOMPARE(subInvert, invert);
    QCOMPARE(p.sent.count(), 0);
}

// Repainting the curve clears its selection; the channel tab repaints once
// its own refresh is done, an operator's edit repaints at once.
void SubwooferOutTest::refreshLeavesTheRepaintToTheTab()
{
    Page p;
    p.view->selectBand(1);
    subLowCut = 20;
    p.page->refreshFromStore();
    QCOMPARE(p.corner(0), 40.0f);
    QCOMPARE(Chartview::selectedBand(), 1);

    p.press(LowCut, Qt::Key_Right);
    QCOMPARE(p.corner(0), 41.0f);
    QCOMPARE(Chartview::selectedBand(), -1);
}

// The channel tab's part after a corner drag: it raises setByChart, moves the
// slider, writes the field and sends the frame itself.
void SubwooferOutTest::cutsMovedByTheChartAreLeftToTheTab()
{
    Page p;
    p.page->setByChart = true;
    p.page->sliderAt(LowCut)->setValue(50);
    p.page->sliderAt(HighCut)->setValue(200);
    p.page->setByChart = false;
    QCOMPARE(subLowCut, 10);
    QCOMPARE(subHighCut, 255);
    QCOMPARE(p.page->lineEditAt(LowCut)->text(), QString("30Hz"));
    QCOMPARE(p.page->lineEditAt(HighCut)->text(), QString("400Hz"));
    QCOMPARE(p.sent.count(), 0);
}

// A page built before its tab registers the curve view still stores, shows
// and sends; only the curve is left out.
void SubwooferOutTest::pageWithoutACurveView()
{
    QWidget window;
    auto *page = new SubwooferOut(&window);
    FrameRecorder sent(page);
    page->refreshFromStore();
    showActive(window);

    page->lineEditAt(HighCut)->setFocus(Qt::OtherFocusReason);
    page->lineEditAt(HighCut)->selectAll();
    QTest::keyClicks(page->lineEditAt(HighCut), "200");
    QTest::keyClick(page->lineEditAt(HighCut), Qt::Key_Return);
    page->sliderAt(LowCut)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(page->sliderAt(LowCut), Qt::Key_Right);

    QCOMPARE(subHighCut, 155);
    QCOMPARE(subLowCut, 11);
    QCOMPARE(sent.frames(), (QList<Outgoing>{byteWrite(7, 0x03, 155), byteWrite(7, 0x02, 11)}));
}

void SubwooferOutTest::retranslate()
{
    Page p;
    QTranslator english;
    QVERIFY(english.load(":/language/en.qm"));
    QCoreApplication::installTranslator(&english);
    p.page->retranslate();
    QCOMPARE(p.caption("label_2"), QString("SUB-HP:"));
    QCOMPARE(p.caption("label_3"), QString("SUB-LP:"));
    QCOMPARE(p.caption("label_4"), QString("SUB VOL: "));
    QCOMPARE(p.caption("label_5"), QString("SUB MIC ON VOL"));
    QCOMPARE(p.caption("label"), QString("SUB Invert"));

    QCoreApplication::removeTranslator(&english);
    p.page->retranslate();
    QCOMPARE(p.caption("label_2"), QString("超低低切："));
    QCOMPARE(p.caption("label_3"), QString("超低高切："));
}

void SubwooferOutTest::accessors()
{
    Page p;
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(p.page->lineEditAt(row)->objectName(), QString("lineEdit_%1").arg(row + 1));
        QCOMPARE(p.page->sliderAt(row)->objectName(), QString("horizontalSlider_%1").arg(row + 1));
    }
    for (int outside : {-1, 4}) {
        QVERIFY(!p.page->lineEditAt(outside));
        QVERIFY(!p.page->sliderAt(outside));
    }
}

// Over the live link: the operator sets the high cut to 120 Hz, then drags the
// low-cut handle fast to the right end. No pointer move sends more than one
// frame, also past the high cut; none carries a low cut above the high cut,
// and the unit ends with both cuts on 120 Hz. The unit's block, decoded into a
// fresh store, shows the same and the page sends nothing back.
void SubwooferOutTest::dragPastTheHighCutOverTheLink()
{
    SerialUnit link;
    QVERIFY(link.bringUp());
    Page p;
    p.type(HighCut, "120");
    QCOMPARE(subHighCut, 100);

    HSlider *slider = p.page->sliderAt(LowCut);
    p.sent.clear();
    int before = 0;
    int movesPastTheHighCut = 0;
    dragHandleToRightEnd(slider, 1, [&] {
        QVERIFY(p.sent.count() - before <= 1);
        if (p.sent.count() > before && subLowCut == subHighCut)
            ++movesPastTheHighCut;
        before = p.sent.count();
    });

    QVERIFY(movesPastTheHighCut > 10);
    for (const Outgoing &frame : p.sent.frames()) {
        const int index = uint8_t(frame.data.at(9));
        QVERIFY(frame.data.mid(7, 2) == QByteArray::fromHex("0702") && index <= 100);
    }
    QCOMPARE(p.sent.last(), byteWrite(7, 0x02, 100));
    QCOMPARE(subLowCut, 100);
    QCOMPARE(slider->value(), 100);
    QCOMPARE(p.page->lineEditAt(LowCut)->text(), QString("120Hz"));
    QVERIFY(link.settle());
    QCOMPARE(link.unit.parameter(7, 0x02), 100);
    QCOMPARE(link.unit.parameter(7, 0x03), 100);

    init();
    QVERIFY(decodeParameterBlock(link.unit.block(1)));
    chartViews[Channel_Subwoofer] = p.view;
    p.sent.clear();
    p.page->refreshFromStore();
    QCOMPARE(p.page->lineEditAt(LowCut)->text(), QString("120Hz"));
    QCOMPARE(p.page->lineEditAt(HighCut)->text(), QString("120Hz"));
    QCOMPARE(p.corner(0), 120.0f);
    QCOMPARE(p.corner(1), 120.0f);
    QCOMPARE(p.sent.count(), 0);
}

QTEST_MAIN(SubwooferOutTest)
#include "test_page_subwooferout.moc"
