/*
 * Drives the centre output page through a real window as an operator would: typing into its two
 * level fields, stepping or wheeling their sliders, and clicking the effect-in switch. For each
 * action it checks the store word, what the page shows, and the one frame the page sends. The Page
 * fixture builds a shown, active page from the store before each check. Further tests cover
 * entries the validator holds back, what a refresh does with out-of-range store values, and the
 * row accessors. The last test sends over a simulated serial unit and reads the values back
 * through a decoded parameter block.
 */
#include "centreout.h"
#include "hslider.h"
#include "mylineedit.h"
#include "outgoing.h"
#include "pagetest.h"
#include "parameterblocks.h"
#include "parameterstore.h"
#include "sliderdrag.h"
#include "switchbutton.h"
#include "test_widgets_events.h"

#include <QtTest>

namespace {

// Type replaces a field's text and presses Return. Key and Wheel act on the row's focused slider.
// Click presses the effect-in switch.
enum Action { Type, Key, Wheel, Click };
// MusicRow and MicRow are 0 and 1, the row numbers lineEditAt and sliderAt take. EffectSwitch is
// 2, outside those rows, so only storeOf and the switch path use it.
enum Control { MusicRow, MicRow, EffectSwitch };

// Maps a Control to the store word it drives. Anything that is not one of the two rows falls to
// centreEffectIn.
int *storeOf(int control)
{
    switch (control) {
    case MusicRow: return &centreMusicVolume;
    case MicRow: return &centreMicVolume;
    default: return &centreEffectIn;
    }
}

// The centre page in a shown, active window, as its channel tab holds it.
struct Page {
    // The fields, sliders and switch are filled from the store before the window is shown.
    Page()
    {
        window.resize(885, 190);
        page->resize(885, 190);
        page->refreshFromStore();
        showActive(window);
        // Drops whatever the set-up emitted, so a test's count starts at zero and covers only its
        // own actions.
        sent.clear();
    }

    SwitchButton *effectSwitch() const { return page->findChild<SwitchButton *>("widget_ONOFF"); }

    // Replaces the field's text as the operator does and finishes with Return.
    void type(MyLineEdit *edit, const QString &text)
    {
        // Select-all then Backspace empties the field first, so an empty string in a row reaches
        // Return as an empty field rather than as the old text.
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Member order matters: window is built first so page can take it as parent, and the recorder
    // is built on the finished page. The window owns and deletes the page.
    QWidget window;
    CentreOut *page = new CentreOut(&window);
    FrameRecorder sent{page};
};

} // namespace

class CentreOutTest : public QObject
{
    Q_OBJECT

private slots:
    // The store's start values; other tests of this program leave theirs behind.
    void init()
    {
        initDefaults();
        centreMusicVolume = 0;
        centreMicVolume = 0;
        centreEffectIn = 0;
    }

    void operatorActions_data();
    void operatorActions();
    void unfinishedEntriesStoreAndSendNothing_data();
    void unfinishedEntriesStoreAndSendNothing();
    void refreshShowsTheStoreAndSendsNothing_data();
    void refreshShowsTheStoreAndSendsNothing();
    void accessors();
    void unitHoldsWhatThePageSent();
};

void CentreOutTest::operatorActions_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    // In every row the checksum is the sum of the three bytes before it: 06 + 02 + 2d (45) = 35.
    QTest::addColumn<QByteArray>("payload"); // group, parameter, value, checksum

    QTest::newRow("music typed 45") << int(MusicRow) << int(Type) << "45" << 0 << 0 << 45 << "45" << QByteArray("06022d35");
    QTest::newRow("mic typed 80") << int(MicRow) << int(Type) << "80" << 0 << 0 << 80 << "80" << QByteArray("06035059");
    // Starting from 12, typing 0 must move the store down to the bottom of the range.
    QTest::newRow("mic typed 0") << int(MicRow) << int(Type) << "0" << 0 << 12 << 0 << "0" << QByteArray("06030009");
    // One key press moves one step: Right at 10 gives 11 (0b), Left and PageDown at 10 both give
    // 9, and End jumps to the top, 80 (0x50).
    QTest::newRow("mic Right at 10") << int(MicRow) << int(Key) << "" << int(Qt::Key_Right) << 10 << 11 << "11" << QByteArray("06030b14");
    QTest::newRow("music Left at 10") << int(MusicRow) << int(Key) << "" << int(Qt::Key_Left) << 10 << 9 << "9" << QByteArray("06020911");
    QTest::newRow("music End") << int(MusicRow) << int(Key) << "" << int(Qt::Key_End) << 3 << 80 << "80" << QByteArray("06025058");
    QTest::newRow("mic PageDown at 10") << int(MicRow) << int(Key) << "" << int(Qt::Key_PageDown) << 10 << 9 << "9" << QByteArray("06030912");
    // One wheel notch of 120 is one step, so 79 becomes 80, the top.
    QTest::newRow("music wheel up at 79") << int(MusicRow) << int(Wheel) << "" << 0 << 79 << 80 << "80" << QByteArray("06025058");
    // Switching on stores 71 (0x47); switching off stores 0.
    QTest::newRow("effect in on") << int(EffectSwitch) << int(Click) << "" << 0 << 0 << 71 << "" << QByteArray("06044751");
    QTest::newRow("effect in off") << int(EffectSwitch) << int(Click) << "" << 0 << 71 << 0 << "" << QByteArray("0604000a");
}

void CentreOutTest::operatorActions()
{
    QFETCH(int, control);
    QFETCH(int, action);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, start);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(QByteArray, payload);

    *storeOf(control) = start;
    Page p;
    // For the switch row both lookups give null, since 2 is outside the rows; they are used only
    // in the non-switch branches.
    MyLineEdit *edit = p.page->lineEditAt(control);
    HSlider *slider = p.page->sliderAt(control);

    switch (action) {
    case Type:
        p.type(edit, typed);
        break;
    case Key:
        slider->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(slider, Qt::Key(key));
        break;
    case Wheel:
        slider->setFocus(Qt::OtherFocusReason);
        turnWheel(slider, 120);
        break;
    case Click:
        QTest::mouseClick(p.effectSwitch(), Qt::LeftButton);
        break;
    }

    QCOMPARE(*storeOf(control), stored);
    if (control == EffectSwitch) {
        QCOMPARE(p.effectSwitch()->isChecked(), stored != 0);
    } else {
        QCOMPARE(slider->value(), stored);
        QCOMPARE(edit->text(), shown);
    }
    // Exactly one frame per action: none from the set-up, and none from the page updating its own
    // field or slider.
    QCOMPARE(p.sent.count(), 1);
    const QByteArray bytes = QByteArray::fromHex(payload);
    // Only the payload at the frame's end is checked; the hex dump is shown on failure.
    QVERIFY2(p.sent.last().data.endsWith(bytes), p.sent.last().data.toHex().constData());
    // The flag is 35 82 followed by the payload's group and parameter bytes, e.g. 35 82 06 02 for
    // the music row.
    QCOMPARE(p.sent.last().flag, QByteArray::fromHex("3582") + bytes.left(2));
}

// Text the validator holds back (too high for the field, or nothing) stays
// on screen and is never applied, by Return or by leaving the field; the
// next refresh puts the store's value back even though no slider moves.
void CentreOutTest::unfinishedEntriesStoreAndSendNothing_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("typed");
    QTest::newRow("music 81") << int(MusicRow) << "81";
    QTest::newRow("mic 99") << int(MicRow) << "99";
    QTest::newRow("music emptied") << int(MusicRow) << "";
}

void CentreOutTest::unfinishedEntriesStoreAndSendNothing()
{
    QFETCH(int, control);
    QFETCH(QString, typed);
    *storeOf(control) = 20;
    Page p;
    MyLineEdit *edit = p.page->lineEditAt(control);

    p.type(edit, typed);
    // Moving the focus to the slider takes it from the field, the second way an entry could be
    // finished.
    p.page->sliderAt(control)->setFocus(Qt::TabFocusReason);
    QCOMPARE(edit->text(), typed);
    QCOMPARE(*storeOf(control), 20);
    QCOMPARE(p.page->sliderAt(control)->value(), 20);
    QCOMPARE(p.sent.count(), 0);

    // The field is rewritten from the store even though the slider, still at 20, has nothing to
    // report.
    p.page->refreshFromStore();
    QCOMPARE(edit->text(), QString("20"));
    QCOMPARE(p.sent.count(), 0);
}

void CentreOutTest::refreshShowsTheStoreAndSendsNothing_data()
{
    QTest::addColumn<int>("music");
    QTest::addColumn<int>("effectIn");
    QTest::addColumn<int>("musicShown");
    QTest::addColumn<bool>("switchOn");

    QTest::newRow("inside the range") << 20 << 71 << 20 << true;
    // Out-of-range levels are clamped into 0..80 and written back to the store, as the
    // centreMusicVolume check shows. A non-zero effect-in such as 255 turns the switch on, yet the
    // store keeps 255.
    QTest::newRow("below the range") << -1 << 0 << 0 << false;
    QTest::newRow("one past the top") << 81 << 0 << 80 << false;
    QTest::newRow("any non-zero effect-in is on") << 0 << 255 << 0 << true;
}

void CentreOutTest::refreshShowsTheStoreAndSendsNothing()
{
    QFETCH(int, music);
    QFETCH(int, effectIn);
    QFETCH(int, musicShown);
    QFETCH(bool, switchOn);
    // Built from the init() store; the words are changed afterwards, so only the refresh can show
    // them.
    Page p;

    centreMusicVolume = music;
    centreEffectIn = effectIn;
    p.page->refreshFromStore();

    QCOMPARE(p.page->sliderAt(0)->value(), musicShown);
    QCOMPARE(p.page->lineEditAt(0)->text(), QString::number(musicShown));
    QCOMPARE(centreMusicVolume, musicShown);
    QCOMPARE(p.effectSwitch()->isChecked(), switchOn);
    QCOMPARE(centreEffectIn, effectIn); // kept until the operator toggles
    QCOMPARE(p.sent.count(), 0);
}

void CentreOutTest::accessors()
{
    Page p;
    QCOMPARE(p.page->lineEditAt(0)->objectName(), QString("lineEdit_1"));
    QCOMPARE(p.page->lineEditAt(1)->objectName(), QString("lineEdit_2"));
    QCOMPARE(p.page->sliderAt(0)->objectName(), QString("horizontalSlider_1"));
    QCOMPARE(p.page->sliderAt(1)->objectName(), QString("horizontalSlider_2"));
    // Rows are 0 and 1 only, so -1 and 2 give null for both kinds of control.
    for (int outside : {-1, 2}) {
        QVERIFY(!p.page->lineEditAt(outside));
        QVERIFY(!p.page->sliderAt(outside));
    }
}

// Over the live link: a typed level, the switch and a fast drag reach the
// unit; the unit's block, decoded into a fresh store, shows the same values
// and the page sends nothing back.
void CentreOutTest::unitHoldsWhatThePageSent()
{
    // A simulated unit behind a serial link; the page's frames reach it through the link worker.
    SerialUnit link;
    QVERIFY(link.bringUp());
    Page p;

    p.type(p.page->lineEditAt(0), "45");
    QTest::mouseClick(p.effectSwitch(), Qt::LeftButton);
    // A fast drag to the right end emits many frames, hence the check for more than ten, yet the
    // unit must hold the last value, 80.
    dragHandleToRightEnd(p.page->sliderAt(1));
    QCOMPARE(centreMicVolume, 80);
    QVERIFY(p.sent.count() > 10);
    QVERIFY(link.settle());
    QCOMPARE(link.unit.parameter(6, 0x02), 45);
    QCOMPARE(link.unit.parameter(6, 0x04), 71);
    QCOMPARE(link.unit.parameter(6, 0x03), 80);

    // The store goes back to its start values, so only the decoded block can bring 45, 80 and the
    // switch back.
    init();
    QVERIFY(decodeParameterBlock(link.unit.block(1)));
    p.sent.clear();
    // The refresh must not send back the values it has just taken from the unit.
    p.page->refreshFromStore();
    QCOMPARE(p.page->lineEditAt(0)->text(), QString("45"));
    QCOMPARE(p.page->sliderAt(1)->value(), 80);
    QVERIFY(p.effectSwitch()->isChecked());
    QCOMPARE(p.sent.count(), 0);
}

QTEST_MAIN(CentreOutTest)
#include "test_page_centreout.moc"
