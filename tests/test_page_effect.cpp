/*
 * Exercises the effect page and its eight mode sub-pages as an operator would, checking for each
 * action the store word, the slider, the text shown and the exact frame sent. frame() builds an
 * expected frame from a payload, while cutPattern and effectBlockPattern give the flag a frame is
 * recorded with. The EffectPage fixture puts the page on screen from the store and hangs a
 * recorder on the page and on each sub-page, so tests can tell which of them emitted. init()
 * zeroes the effect words before each test. The last tests go through a simulated serial unit to
 * check what it ends up holding.
 */
#include "effect.h"
#include "hslider.h"
#include "modeeffect.h"
#include "mylineedit.h"
#include "pagetest.h"
#include "parameterblocks.h"
#include "parameterstore.h"
#include "test_widgets_events.h"
#include "ui_effect.h"

#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QTranslator>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// A whole frame for the unit: header, length, then the payload given in hex.
QByteArray frame(const char *payloadHex)
{
    const QByteArray payload = QByteArray::fromHex(payloadHex);
    // Six fixed header bytes, one length byte, then the payload. For 040401D8E1 the length is 5,
    // the payload starts at index 7, and its parameter byte sits at index 8.
    return QByteArray("\xA5k4702", 6) + char(payload.size()) + payload;
}

// The flag of a cut write is 35 82, group 04, then the parameter, which is 2 + cut; cut 0 gives 35
// 82 04 02.
QByteArray cutPattern(int param)
{
    return QByteArray::fromHex("358204") + char(param);
}

QByteArray effectBlockPattern()
{
    // The flag of a mode recall is 10 03 followed by 41 further bytes. The unit's block reply also
    // begins with 10 03.
    return QByteArray::fromHex("1003") + QByteArray(41, '\x01');
}

void clearEffectStore()
{
    // Zeroes every word the effect page and its sub-pages read, so each row starts from the same
    // store.
    effectMode = 0;
    reverbLowCut = reverbHighCut = echoLowCut = echoHighCut = 0;
    std::fill(std::begin(modeEffect1Values), std::end(modeEffect1Values), 0);
    std::fill(std::begin(modeEffect2Values), std::end(modeEffect2Values), 0);
}

// The effect page on screen, shown from the store, with everything it and its
// sub-pages emit recorded.
struct EffectPage {
    // Mode 4 by default. Tests that set other words do so before constructing, so this refresh
    // shows them.
    explicit EffectPage(int mode = 4)
    {
        effectMode = mode;
        page.resize(885, 190);
        page.refreshFromStore();
        // One recorder per sub-page, indexed like the stack, so subFrames can prove that
        // page-level actions make no sub-page send.
        for (int i = 0; i < 8; ++i)
            subSent.push_back(std::make_unique<FrameRecorder>(subPage(i)));
    }

    ModeEffectPage *subPage(int mode) const
    {
        // The stack index equals the mode, 0 to 7.
        return qobject_cast<ModeEffectPage *>(stack()->widget(mode));
    }
    QStackedLayout *stack() const { return page.findChild<QStackedLayout *>(); }

    int subFrames() const
    {
        int n = 0;
        for (const auto &r : subSent)
            n += r->count();
        return n;
    }

    // Types into a field and presses Return; only what the typing sends is
    // kept, not what leaving the previous field sent.
    void type(int cut, const QString &text)
    {
        MyLineEdit *edit = page.lineEditAt(cut);
        edit->setFocus(Qt::OtherFocusReason);
        sent.clear();
        // Select-all plus Backspace leaves the field empty, so an empty row reaches Return with no
        // text at all.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Declaration order matters: the recorder needs the page to exist, and subSent is filled in
    // the constructor once the sub-pages exist.
    Effect page;
    FrameRecorder sent{&page};
    std::vector<std::unique_ptr<FrameRecorder>> subSent;
};

int *cutWord(int cut)
{
    // Cuts 0 and 1 are reverb and 2 and 3 are echo; the index also gives the parameter, 2 + cut.
    int *const words[] = {&reverbLowCut, &reverbHighCut, &echoLowCut, &echoHighCut};
    return words[cut];
}

enum SliderAction { PressRight, PressLeft, PressHome, PressEnd, WheelUp };

// Each action is one key press or one wheel notch of 120, a single step, except Home and End,
// which go to the ends.
void act(QSlider *slider, int action)
{
    switch (action) {
    case PressRight: QTest::keyClick(slider, Qt::Key_Right); break;
    case PressLeft: QTest::keyClick(slider, Qt::Key_Left); break;
    case PressHome: QTest::keyClick(slider, Qt::Key_Home); break;
    case PressEnd: QTest::keyClick(slider, Qt::Key_End); break;
    case WheelUp: turnWheel(slider, 120); break;
    }
}

std::unique_ptr<ModeEffectPage> makeSubPage(int kind)
{
    // Kind 1 is mode_effect1 with eight rows; any other kind is mode_effect2 with ten, as
    // subPageFormsCarryTheirRows checks.
    if (kind == 1)
        return std::make_unique<mode_effect1>();
    return std::make_unique<mode_effect2>();
}

int *subPageStore(int kind)
{
    // Returns the start of the array that sub-page kind reads, so rows index it directly.
    return kind == 1 ? modeEffect1Values : modeEffect2Values;
}

} // namespace

class TestPageEffect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Lets text the forms ask for in these two families be drawn with WenQuanYi Micro Hei.
        QFont::insertSubstitution("微软雅黑", "WenQuanYi Micro Hei");
        QFont::insertSubstitution("Microsoft YaHei", "WenQuanYi Micro Hei");
    }
    void init() { clearEffectStore(); }

    void typedCutIsStoredShownAndSentOnce_data();
    void typedCutIsStoredShownAndSentOnce();
    void sliderStepIsStoredShownAndSentOnce_data();
    void sliderStepIsStoredShownAndSentOnce();
    void refusedHighCutRestoresTheFieldAndSendsNothing_data();
    void refusedHighCutRestoresTheFieldAndSendsNothing();
    void highCutShownThenLeftKeepsItsCode_data();
    void highCutShownThenLeftKeepsItsCode();
    void noHighCutCodeDropsAStepWhenTabbedThrough();
    void lowCutRefusesGroupSeparators();
    void intermediateLowCutIsNeverAppliedAndARefreshClearsIt();
    void refreshThatDisablesAFocusedReverbFieldKeepsTheStore();
    void modeClickShowsItsSubPageAndRecallsIt_data();
    void modeClickShowsItsSubPageAndRecallsIt();
    void refreshShowsTheStoreAndSendsNothing_data();
    void refreshShowsTheStoreAndSendsNothing();
    void accessorsGiveNullOutsideTheirRows();
    void retranslateUsesTheLabelContext();
    void formsRenderAtTheirSize();
    void subPageSliderStepIsStoredShownAndSentOnce_data();
    void subPageSliderStepIsStoredShownAndSentOnce();
    void subPageLabelsFollowTheirFormulaFromTheStart_data();
    void subPageLabelsFollowTheirFormulaFromTheStart();
    void subPageRefreshHoldsTheStoreInRangeAndSendsNothing_data();
    void subPageRefreshHoldsTheStoreInRangeAndSendsNothing();
    void readOnlySubPageIgnoresTheOperatorButFollowsTheStore();
    void subPageFormsCarryTheirRows();
    void subPageAccessorsGiveNullOutsideTheirRows();
    void subPageEchoDelayTable();
    void writtenValuesReachTheUnit();
    void modeRecallAnsweredByTheUnitShowsItsValues();
    void fastDragLeavesTheUnitOnTheLastValue_data();
    void fastDragLeavesTheUnitOnTheLastValue();
};

void TestPageEffect::typedCutIsStoredShownAndSentOnce_data()
{
    QTest::addColumn<int>("cut");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("sent");
    // Low-cut codes run from 0 to 472 and show 20 Hz up to 1001 Hz. A typed 151 lands on code 130,
    // shown as 150 Hz.
    QTest::newRow("echo low cut at the top") << 2 << "1001" << 472 << "1001Hz" << frame("040401D8E1");
    QTest::newRow("low cut off the grid rounds down") << 0 << "151" << 130 << "150Hz" << frame("0402008288");
    QTest::newRow("low cut at the bottom") << 0 << "20" << 0 << "20Hz" << frame("0402000006");
    // High-cut text reads as kHz = 4 + code / 100, so 12.5 is code 850. The unit may be given as
    // KHz in any case, as the 12khz row shows.
    QTest::newRow("reverb high cut") << 1 << "12.5" << 850 << "12.5KHz" << frame("040303525C");
    QTest::newRow("high cut with its unit") << 1 << "12.5KHz" << 850 << "12.5KHz" << frame("040303525C");
    QTest::newRow("unit in lower case") << 3 << "12khz" << 800 << "12KHz" << frame("040503202C");
    QTest::newRow("4.1 is one step up") << 3 << "4.1" << 10 << "4.1KHz" << frame("0405000A13");
    // 8.2 must give 420, since 4 + 420 / 100 = 8.2; one code low would show as 8.19.
    QTest::newRow("8.2 is not 8.19") << 1 << "8.2" << 420 << "8.2KHz" << frame("040301A4AC");
    QTest::newRow("echo high cut at the top") << 3 << "18" << 1400 << "18KHz" << frame("0405057886");
}

void TestPageEffect::typedCutIsStoredShownAndSentOnce()
{
    QFETCH(int, cut);
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QString, shown);
    QFETCH(QByteArray, sent);
    EffectPage f;
    showActive(f.page);

    f.type(cut, text);

    QCOMPARE(*cutWord(cut), code);
    QCOMPARE(f.page.sliderAt(cut)->value(), code);
    QCOMPARE(f.page.lineEditAt(cut)->text(), shown);
    QCOMPARE(f.sent.count(), 1);
    QCOMPARE(f.sent.last().data.toHex(), sent.toHex());
    // The parameter is 2 + cut: cut 3, the echo high cut, is sent and flagged as 04 05.
    QCOMPARE(f.sent.last().flag.toHex(), cutPattern(2 + cut).toHex());
}

void TestPageEffect::sliderStepIsStoredShownAndSentOnce_data()
{
    QTest::addColumn<int>("cut");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("sent");
    // End puts the echo high cut at its top code, 1400, which shows as 18 kHz.
    QTest::newRow("echo high cut to the end") << 3 << 0 << int(PressEnd) << 1400 << "18KHz" << frame("0405057886");
    // Right from 129 gives 130, the same code a typed 151 lands on.
    QTest::newRow("reverb low cut one step") << 0 << 129 << int(PressRight) << 130 << "150Hz" << frame("0402008288");
    QTest::newRow("reverb high cut by the wheel") << 1 << 849 << int(WheelUp) << 850 << "12.5KHz" << frame("040303525C");
    QTest::newRow("echo low cut home") << 2 << 5 << int(PressHome) << 0 << "20Hz" << frame("0404000008");
}

void TestPageEffect::sliderStepIsStoredShownAndSentOnce()
{
    QFETCH(int, cut);
    QFETCH(int, start);
    QFETCH(int, action);
    QFETCH(int, code);
    QFETCH(QString, shown);
    QFETCH(QByteArray, sent);
    *cutWord(cut) = start;
    EffectPage f;
    showActive(f.page);
    HSlider *slider = f.page.sliderAt(cut);
    slider->setFocus(Qt::OtherFocusReason);
    // Cleared after the focus moves, so only the slider step is counted.
    f.sent.clear();

    act(slider, action);

    QCOMPARE(*cutWord(cut), code);
    QCOMPARE(slider->value(), code);
    QCOMPARE(f.page.lineEditAt(cut)->text(), shown);
    QCOMPARE(f.sent.count(), 1);
    QCOMPARE(f.sent.last().data.toHex(), sent.toHex());
    QCOMPARE(f.sent.last().flag.toHex(), cutPattern(2 + cut).toHex());
}

void TestPageEffect::refusedHighCutRestoresTheFieldAndSendsNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "abc";
    // Each of these texts is refused on Return: not a plain number, outside 4..18 kHz, negative,
    // or with Hz where KHz belongs.
    QTest::newRow("exponent") << "1e3";
    QTest::newRow("not a number") << "nan";
    QTest::newRow("infinite") << "inf";
    QTest::newRow("below 4 kHz") << "3.9";
    QTest::newRow("above 18 kHz") << "18.1";
    QTest::newRow("negative") << "-5";
    QTest::newRow("wrong unit") << "12Hz";
}

void TestPageEffect::refusedHighCutRestoresTheFieldAndSendsNothing()
{
    QFETCH(QString, text);
    // Code 850 shows as 12.5KHz, the text the field must come back to.
    echoHighCut = 850;
    EffectPage f;
    showActive(f.page);

    f.type(3, text);

    QCOMPARE(echoHighCut, 850);
    QCOMPARE(f.page.sliderAt(3)->value(), 850);
    QCOMPARE(f.page.lineEditAt(3)->text(), QString("12.5KHz"));
    QCOMPARE(f.sent.count(), 0);
}

void TestPageEffect::highCutShownThenLeftKeepsItsCode_data()
{
    QTest::addColumn<int>("cut");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("reverb 4.1 kHz") << 1 << 10 << "4.1KHz" << frame("0403000A11");
    QTest::newRow("reverb 8.2 kHz") << 1 << 420 << "8.2KHz" << frame("040301A4AC");
    QTest::newRow("echo 4.1 kHz") << 3 << 10 << "4.1KHz" << frame("0405000A13");
    QTest::newRow("echo 8.2 kHz") << 3 << 420 << "8.2KHz" << frame("040501A4AE");
}

// Focus-out commits whatever acceptable text the field holds, so the text a
// code is shown as must read back as that code.
void TestPageEffect::highCutShownThenLeftKeepsItsCode()
{
    QFETCH(int, cut);
    QFETCH(int, code);
    QFETCH(QString, shown);
    QFETCH(QByteArray, sent);
    *cutWord(cut) = code;
    EffectPage f;
    showActive(f.page);
    QCOMPARE(f.page.lineEditAt(cut)->text(), shown);

    // Tab in, then Tab out with the shown text untouched. The commit must read 4.1KHz back as 10
    // and 8.2KHz as 420, not as a neighbouring code.
    f.page.lineEditAt(cut)->setFocus(Qt::TabFocusReason);
    f.sent.clear();
    f.page.sliderAt(0)->setFocus(Qt::TabFocusReason);

    QCOMPARE(*cutWord(cut), code);
    QCOMPARE(f.page.lineEditAt(cut)->text(), shown);
    // Even unchanged text is committed and sent once on focus-out.
    QCOMPARE(f.sent.count(), 1);
    QCOMPARE(f.sent.last().data.toHex(), sent.toHex());
}

void TestPageEffect::noHighCutCodeDropsAStepWhenTabbedThrough()
{
    EffectPage f;
    showActive(f.page);
    MyLineEdit *edit = f.page.lineEditAt(3);
    // Every echo high cut code from 0 to 1400 is shown, committed unchanged by leaving the field,
    // and must come back equal.
    for (int code = 0; code <= 1400; ++code) {
        echoHighCut = code;
        f.page.refreshFromStore();
        edit->setFocus(Qt::TabFocusReason);
        f.page.sliderAt(0)->setFocus(Qt::TabFocusReason);
        QVERIFY2(echoHighCut == code, qPrintable(QString("%1 became %2").arg(code).arg(echoHighCut)));
    }
    // Refreshes send nothing, so the 1401 frames are the focus-outs, one for each code.
    QCOMPARE(f.sent.count(), 1401);
}

void TestPageEffect::lowCutRefusesGroupSeparators()
{
    // 130 shows as 150Hz; neither the paste nor setText may move it.
    echoLowCut = 130;
    EffectPage f;
    showActive(f.page);
    MyLineEdit *edit = f.page.lineEditAt(2);
    edit->setFocus(Qt::OtherFocusReason);
    f.sent.clear();

    // Pasted, as typing cannot bring the separator in either.
    QApplication::clipboard()->setText("1,000");
    edit->selectAll();
    // Control+V pastes the clipboard text over the selection.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Return);
    // Text put there by other means is refused on Return too.
    edit->setText("1,000");
    QTest::keyClick(edit, Qt::Key_Return);
    f.page.sliderAt(0)->setFocus(Qt::TabFocusReason);

    QCOMPARE(echoLowCut, 130);
    QCOMPARE(f.page.sliderAt(2)->value(), 130);
    QCOMPARE(f.sent.count(), 0);
}

void TestPageEffect::intermediateLowCutIsNeverAppliedAndARefreshClearsIt()
{
    EffectPage f;
    showActive(f.page);

    // 1002 is one past the 1001 Hz top. It is held back as unfinished, so neither Return nor
    // leaving the field applies it.
    f.type(2, "1002");
    f.page.sliderAt(0)->setFocus(Qt::TabFocusReason);
    QCOMPARE(echoLowCut, 0);
    QCOMPARE(f.sent.count(), 0);

    // The slider stays where it is, yet the stale text goes.
    f.page.refreshFromStore();
    QCOMPARE(f.page.lineEditAt(2)->text(), QString("20Hz"));
    QCOMPARE(f.sent.count(), 0);
}

void TestPageEffect::refreshThatDisablesAFocusedReverbFieldKeepsTheStore()
{
    // Mode 5 is an EFF mode, so the reverb fields start enabled and this one can take focus.
    EffectPage f(5);
    showActive(f.page);
    MyLineEdit *edit = f.page.lineEditAt(1);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, "9");
    f.sent.clear();
    // The spy is attached after the typing, so it counts only what the refresh causes.
    QSignalSpy finished(edit, &QLineEdit::editingFinished);

    // A KTV recall answered by the unit.
    effectMode = 1;
    reverbHighCut = 850;
    // Mode 1 disables the reverb fields. Disabling the focused field finishes its edit once, yet
    // the pending 9 must be neither applied nor sent, and the store's 850 wins.
    f.page.refreshFromStore();

    QCOMPARE(finished.count(), 1);
    QVERIFY(!edit->isEnabled());
    QCOMPARE(reverbHighCut, 850);
    QCOMPARE(edit->text(), QString("12.5KHz"));
    QCOMPARE(f.page.sliderAt(1)->value(), 850);
    QCOMPARE(f.sent.count(), 0);
}

void TestPageEffect::modeClickShowsItsSubPageAndRecallsIt_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("reverb");
    QTest::addColumn<bool>("readOnly");
    // In these rows, modes below 4 (KTV) disable the reverb cuts and modes from 4 (EFF) keep them.
    // KTV3 and EFF4 show read-only sub-pages.
    QTest::newRow("KTV1") << 0 << false << false;
    QTest::newRow("KTV3") << 2 << false << true;
    QTest::newRow("EFF1") << 4 << true << false;
    QTest::newRow("EFF2") << 5 << true << false;
    QTest::newRow("EFF4") << 7 << true << true;
}

void TestPageEffect::modeClickShowsItsSubPageAndRecallsIt()
{
    QFETCH(int, mode);
    QFETCH(bool, reverb);
    QFETCH(bool, readOnly);
    // Starts on a mode from the other group (6 or 1), so the click has to change which cuts are
    // enabled.
    EffectPage f(mode < 4 ? 6 : 1);
    showActive(f.page);

    QTest::mouseClick(f.page.modeButtonAt(mode), Qt::LeftButton);

    QCOMPARE(effectMode, mode);
    QCOMPARE(f.stack()->currentIndex(), mode);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(f.page.modeButtonAt(i)->styleSheet(), i == mode ? selectedButtonStyle : normalButtonStyle);
    for (int cut = 0; cut < 4; ++cut) {
        // Echo cuts 2 and 3 stay enabled in every row; reverb cuts 0 and 1 are enabled only where
        // the row says.
        const bool enabled = cut >= 2 || reverb;
        QCOMPARE(f.page.lineEditAt(cut)->isEnabled(), enabled);
        QCOMPARE(f.page.sliderAt(cut)->isEnabled(), enabled);
    }
    ModeEffectPage *shown = f.subPage(mode);
    QCOMPARE(shown->sliderAt(0)->isEnabled(), !readOnly);
    // A read-only sub-page marks its value labels with this orange style.
    QCOMPARE(shown->valueLabelAt(0)->styleSheet() == "color: rgb(255, 140, 0);", readOnly);

    // The mode goes in as one hex digit, which 0..7 fits; mode 5 gives the payload 0B 05 10 03 08.
    const QByteArray recall = frame(QByteArray("0B0") + QByteArray::number(mode) + "100308");
    QCOMPARE(f.sent.count(), 1);
    QCOMPARE(f.sent.last().data.toHex(), recall.toHex());
    QCOMPARE(f.sent.last().flag.toHex(), effectBlockPattern().toHex());

    // The selected mode recalls again.
    QTest::mouseClick(f.page.modeButtonAt(mode), Qt::LeftButton);
    QCOMPARE(f.sent.count(), 2);
    QCOMPARE(f.sent.last().data.toHex(), recall.toHex());
    // Every frame came from the page itself; none came from a sub-page.
    QCOMPARE(f.subFrames(), 0);
}

void TestPageEffect::refreshShowsTheStoreAndSendsNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("words");
    QTest::addColumn<int>("selected"); // -1 none
    QTest::addColumn<int>("subPage");
    QTest::addColumn<bool>("reverb");
    QTest::addColumn<QList<int>>("held");
    QTest::addColumn<QStringList>("shown");
    // What clamped codes show: 0 is 20 Hz or 4 kHz, 472 is 1001 Hz, and 1400 is 18 kHz.
    const QStringList bottom{"20Hz", "4KHz", "20Hz", "4KHz"};
    const QStringList top{"1001Hz", "18KHz", "1001Hz", "18KHz"};
    QTest::newRow("EFF2") << 5 << QList<int>{130, 850, 472, 1400} << 5 << 5 << true
                          << QList<int>{130, 850, 472, 1400}
                          << QStringList{"150Hz", "12.5KHz", "1001Hz", "18KHz"};
    QTest::newRow("KTV2") << 1 << QList<int>{0, 10, 1, 420} << 1 << 1 << false
                          << QList<int>{0, 10, 1, 420} << QStringList{"20Hz", "4.1KHz", "21Hz", "8.2KHz"};
    // Out-of-range modes select no button and leave the stack on sub-page 3, where the constructor
    // put it. The cut codes are clamped into 0..472 and 0..1400 and written back to the store.
    QTest::newRow("below every range") << -1 << QList<int>{-1, -1, -1, -1} << -1 << 3 << true
                                       << QList<int>{0, 0, 0, 0} << bottom;
    QTest::newRow("one past every top") << 8 << QList<int>{473, 1401, 473, 1401} << -1 << 3 << true
                                        << QList<int>{472, 1400, 472, 1400} << top;
}

void TestPageEffect::refreshShowsTheStoreAndSendsNothing()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, words);
    QFETCH(int, selected);
    QFETCH(int, subPage);
    QFETCH(bool, reverb);
    QFETCH(QList<int>, held);
    QFETCH(QStringList, shown);
    // The 'stale' text proves that every field is rewritten by the refresh, not just the ones
    // whose value changed.
    EffectPage f(3);
    for (int cut = 0; cut < 4; ++cut)
        f.page.lineEditAt(cut)->setText("stale");

    effectMode = mode;
    for (int cut = 0; cut < 4; ++cut)
        *cutWord(cut) = words[cut];
    f.page.refreshFromStore();

    for (int i = 0; i < 8; ++i)
        QCOMPARE(f.page.modeButtonAt(i)->styleSheet(), i == selected ? selectedButtonStyle : normalButtonStyle);
    QCOMPARE(f.stack()->currentIndex(), subPage);
    QCOMPARE(f.page.lineEditAt(0)->isEnabled(), reverb);
    QCOMPARE(f.page.sliderAt(1)->isEnabled(), reverb);
    QVERIFY(f.page.lineEditAt(2)->isEnabled());
    for (int cut = 0; cut < 4; ++cut) {
        QCOMPARE(*cutWord(cut), held[cut]);
        QCOMPARE(f.page.sliderAt(cut)->value(), held[cut]);
        QCOMPARE(f.page.lineEditAt(cut)->text(), shown[cut]);
    }
    QCOMPARE(f.sent.count(), 0);
    QCOMPARE(f.subFrames(), 0);
}

void TestPageEffect::accessorsGiveNullOutsideTheirRows()
{
    EffectPage f;
    QCOMPARE(f.page.modeButtonAt(0), f.page.ui->pushButton_mode_1);
    QCOMPARE(f.page.modeButtonAt(7), f.page.ui->pushButton_mode_8);
    QCOMPARE(f.page.lineEditAt(3), f.page.ui->lineEdit_4);
    QCOMPARE(f.page.sliderAt(0), f.page.ui->horizontalSlider_1);
    QVERIFY(!f.page.modeButtonAt(-1));
    QVERIFY(!f.page.modeButtonAt(8));
    QVERIFY(!f.page.lineEditAt(4));
    QVERIFY(!f.page.sliderAt(-1));
    // Out-of-range slot calls do nothing.
    f.page.Edit_slot(4);
    f.page.Slider_slot(-1);
    f.page.button_mode_slot(8);
    QCOMPARE(f.sent.count(), 0);
}

void TestPageEffect::retranslateUsesTheLabelContext()
{
    QTranslator english;
    // The translation comes from the application's resources; the test stops here if it cannot be
    // loaded.
    QVERIFY(english.load(":/language/en.qm"));
    QCoreApplication::installTranslator(&english);
    {
        Effect page;
        // The form's own context until the first switch.
        QCOMPARE(page.ui->label->text(), QString("EFF-Mode: "));
        page.retranslate();
        QCOMPARE(page.ui->label_2->text(), QString("REV-HP:"));
        QCOMPARE(page.ui->label_3->text(), QString("REV-LP:"));
        QCOMPARE(page.ui->label_4->text(), QString("Echo-HP:"));
        QCOMPARE(page.ui->label_5->text(), QString("Echo-LP:"));
        // After retranslate the label takes its text from the label context, which differs in case
        // from the form's own.
        QCOMPARE(page.ui->label->text(), QString("Eff-Mode: "));
        QCOMPARE(page.ui->pushButton_mode_5->text(), QString("EFF1"));
        // With the translator removed, retranslate brings back the source text.
        QCoreApplication::removeTranslator(&english);
        page.retranslate();
        QCOMPARE(page.ui->label_2->text(), QString("混响低切："));
        QCOMPARE(page.ui->label->text(), QString("效果模式："));
    }
    QCoreApplication::removeTranslator(&english);
}

// Set SONOVEIL_RENDER_DIR to keep the pictures.
void TestPageEffect::formsRenderAtTheirSize()
{
    const QString dir = qEnvironmentVariable("SONOVEIL_RENDER_DIR");
    for (const char *language : {"zh", "en"}) {
        // Installed only for en; for zh the forms keep their source text.
        QTranslator english;
        if (QByteArray(language) == "en") {
            QVERIFY(english.load(":/language/en.qm"));
            QCoreApplication::installTranslator(&english);
        }
        // Non-zero values, so the renders show labels off their defaults: 25 shows as 2.5s and 850
        // as 12.5KHz.
        modeEffect2Values[4] = 25;
        modeEffect1Values[7] = 100;
        reverbHighCut = 850;
        echoLowCut = 130;
        Effect page;
        page.refreshFromStore();
        page.retranslate();
        mode_effect1 karaoke;
        // A second mode_effect1 switched to read-only; its picture gets a _readonly suffix.
        mode_effect1 fixed;
        fixed.setReadOnly();
        mode_effect2 effect;
        const QList<QPair<QWidget *, QSize>> forms{
            {&page, QSize(885, 190)}, {&karaoke, QSize(510, 164)}, {&fixed, QSize(510, 164)},
            {&effect, QSize(510, 164)}};
        for (const auto &form : forms) {
            form.first->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.first));
            const QImage image = form.first->grab().toImage();
            // Each form must grab at its fixed size: 885x190 for the page and 510x164 for a
            // sub-page.
            QCOMPARE(image.size(), form.second);
            if (!dir.isEmpty()) {
                const QString name = form.first->objectName() + (form.first == &fixed ? "_readonly" : "");
                QVERIFY(image.save(QDir(dir).filePath(name + "_" + language + ".png")));
            }
        }
        // Modes 1 and 5 render the page with the reverb cuts off and on.
        for (int mode : {1, 5}) {
            effectMode = mode;
            page.refreshFromStore();
            if (!dir.isEmpty())
                QVERIFY(page.grab().save(QDir(dir).filePath(QString("Effect_mode%1_%2.png").arg(mode).arg(language))));
        }
        QCoreApplication::removeTranslator(&english);
    }
}

// The echo and reverb sub-pages on their own.

void TestPageEffect::subPageSliderStepIsStoredShownAndSentOnce_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("sent");
    // Echo-B Dly shows three times its value, so 100 is 300ms.
    QTest::newRow("Echo-B Dly") << 1 << 7 << int(PressRight) << 100 << "300ms" << frame("040D6475");
    // Echo-A Dly goes through the delay table: 15 is 196ms.
    QTest::newRow("Echo-A Dly") << 1 << 1 << int(PressRight) << 15 << "196ms" << frame("04070F1A");
    QTest::newRow("Echo-A Rep down to 0") << 1 << 0 << int(PressLeft) << 0 << "0" << frame("0406000A");
    QTest::newRow("Echo Dly") << 2 << 1 << int(PressRight) << 3 << "49ms" << frame("040F0316");
    // REV times show value / 10 in seconds: 25 is 2.5s and 60 is 6s.
    QTest::newRow("REV 1 Time") << 2 << 4 << int(WheelUp) << 25 << "2.5s" << frame("0412192F");
    QTest::newRow("REV 3 Time at the top") << 2 << 6 << int(PressRight) << 60 << "6s" << frame("04143C54");
    QTest::newRow("REV Dly") << 2 << 7 << int(PressRight) << 40 << "40ms" << frame("04152841");
    QTest::newRow("REV H_Cut2") << 2 << 9 << int(PressRight) << 100 << "100" << frame("0417647F");
}

void TestPageEffect::subPageSliderStepIsStoredShownAndSentOnce()
{
    QFETCH(int, kind);
    QFETCH(int, row);
    QFETCH(int, action);
    QFETCH(int, value);
    QFETCH(QString, shown);
    QFETCH(QByteArray, sent);
    // Starts one step away, on the side the action moves from, so a single step lands on value.
    subPageStore(kind)[row] = action == PressLeft ? value + 1 : value - 1;
    const auto page = makeSubPage(kind);
    page->refreshFromStore();
    // The recorder is attached after the refresh, so only the step is counted.
    FrameRecorder recorder(page.get());
    showActive(*page);
    HSlider *slider = page->sliderAt(row);
    slider->setFocus(Qt::OtherFocusReason);

    act(slider, action);

    QCOMPARE(subPageStore(kind)[row], value);
    QCOMPARE(slider->value(), value);
    QCOMPARE(page->valueLabelAt(row)->text(), shown);
    QCOMPARE(recorder.count(), 1);
    QCOMPARE(recorder.last().data.toHex(), sent.toHex());
    // Index 8 of the frame is the parameter byte: six header bytes, the length, group 04, then the
    // parameter.
    QCOMPARE(recorder.last().flag.toHex(), (QByteArray::fromHex("358204") + sent.at(8)).toHex());
}

void TestPageEffect::subPageLabelsFollowTheirFormulaFromTheStart_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("karaoke") << 1 << QStringList{"0", "12ms", "0", "0", "0", "0", "0", "0ms"};
    QTest::newRow("effect") << 2 << QStringList{"0", "12ms", "0", "0", "0s", "0s", "0s", "0ms", "0", "0"};
}

// A stored 0 stands for 12 ms or 0 s, also before any slider has moved.
void TestPageEffect::subPageLabelsFollowTheirFormulaFromTheStart()
{
    QFETCH(int, kind);
    QFETCH(QStringList, shown);
    const auto page = makeSubPage(kind);
    // Checked straight after construction and again after a refresh, so the labels are right
    // before any slider has reported a value.
    for (int row = 0; row < shown.size(); ++row)
        QCOMPARE(page->valueLabelAt(row)->text(), shown[row]);
    page->refreshFromStore();
    for (int row = 0; row < shown.size(); ++row)
        QCOMPARE(page->valueLabelAt(row)->text(), shown[row]);
}

void TestPageEffect::subPageRefreshHoldsTheStoreInRangeAndSendsNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("held");
    QTest::addColumn<QString>("shown");
    QTest::newRow("inside") << 1 << 7 << 0 << 100 << 100 << "300ms";
    QTest::newRow("Echo-B L/R above") << 1 << 5 << 0 << 200 << 127 << "127";
    // With the slider already at 127 its value does not change, yet the store must still be
    // clamped from 200 down to 127.
    QTest::newRow("Echo-B L/R above, slider already at the top") << 1 << 5 << 127 << 200 << 127 << "127";
    // Below the range clamps to 0, which the delay table shows as 12ms.
    QTest::newRow("Echo-A Dly below") << 1 << 1 << 5 << -1 << 0 << "12ms";
    QTest::newRow("REV 1 Time one past the top") << 2 << 4 << 0 << 61 << 60 << "6s";
    QTest::newRow("REV Dly one past the top") << 2 << 7 << 0 << 41 << 40 << "40ms";
    QTest::newRow("REV H_Cut1 below") << 2 << 8 << 0 << -1 << 0 << "0";
}

void TestPageEffect::subPageRefreshHoldsTheStoreInRangeAndSendsNothing()
{
    QFETCH(int, kind);
    QFETCH(int, row);
    QFETCH(int, before);
    QFETCH(int, stored);
    QFETCH(int, held);
    QFETCH(QString, shown);
    const auto page = makeSubPage(kind);
    subPageStore(kind)[row] = before;
    page->refreshFromStore();
    FrameRecorder recorder(page.get());

    subPageStore(kind)[row] = stored;
    page->refreshFromStore();

    QCOMPARE(subPageStore(kind)[row], held);
    QCOMPARE(page->sliderAt(row)->value(), held);
    QCOMPARE(page->valueLabelAt(row)->text(), shown);
    QCOMPARE(recorder.count(), 0);
}

void TestPageEffect::readOnlySubPageIgnoresTheOperatorButFollowsTheStore()
{
    mode_effect2 page;
    page.setReadOnly();
    FrameRecorder recorder(&page);
    showActive(page);
    HSlider *slider = page.sliderAt(4);

    slider->setFocus(Qt::OtherFocusReason);
    // A click, End and a wheel notch must all leave row 4 at 0 on a read-only page.
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, slider->rect().center());
    QTest::keyClick(slider, Qt::Key_End);
    turnWheel(slider, 120);
    QCOMPARE(slider->value(), 0);
    QCOMPARE(modeEffect2Values[4], 0);
    QCOMPARE(recorder.count(), 0);

    // The store still drives the page: 25 shows as 2.5s.
    modeEffect2Values[4] = 25;
    page.refreshFromStore();
    QCOMPARE(slider->value(), 25);
    QCOMPARE(page.valueLabelAt(4)->text(), QString("2.5s"));
    for (int row = 0; row < 10; ++row) {
        QVERIFY(!page.sliderAt(row)->isEnabled());
        QCOMPARE(page.valueLabelAt(row)->styleSheet(), QString("color: rgb(255, 140, 0);"));
    }
    // A label outside the value rows keeps its own grey style.
    QCOMPARE(page.findChild<QLabel *>("label_115")->styleSheet(), QString("color:#D0D0D0;"));
    QCOMPARE(recorder.count(), 0);
}

void TestPageEffect::subPageFormsCarryTheirRows()
{
    // Slider maxima per row; row r is horizontalSlider_(r+1), with value label label_(r+1).
    const QList<int> karaoke{15, 15, 80, 80, 100, 127, 100, 127};
    const QList<int> effect{15, 15, 80, 80, 60, 60, 60, 40, 100, 100};
    for (int kind : {1, 2}) {
        const auto page = makeSubPage(kind);
        const QList<int> &maxima = kind == 1 ? karaoke : effect;
        QCOMPARE(page->size(), QSize(510, 164));
        for (int row = 0; row < maxima.size(); ++row) {
            QCOMPARE(page->sliderAt(row)->objectName(), QString("horizontalSlider_%1").arg(row + 1));
            QCOMPARE(page->sliderAt(row)->maximum(), maxima[row]);
            QCOMPARE(page->valueLabelAt(row)->objectName(), QString("label_%1").arg(row + 1));
        }
    }
    QCOMPARE(mode_effect1().objectName(), QString("mode_effect1"));
    QCOMPARE(mode_effect2().metaObject()->className(), "mode_effect2");
}

void TestPageEffect::subPageAccessorsGiveNullOutsideTheirRows()
{
    mode_effect1 karaoke;
    mode_effect2 effect;
    FrameRecorder recorder(&karaoke);
    QVERIFY(!karaoke.sliderAt(8));
    QVERIFY(!karaoke.valueLabelAt(8));
    QVERIFY(!karaoke.valueLabelAt(-1));
    QVERIFY(!effect.sliderAt(10));
    QVERIFY(!effect.valueLabelAt(10));
    // Row 9 exists on mode_effect2, so 10 is its first row outside the range.
    QVERIFY(effect.valueLabelAt(9));
    karaoke.Slider_slot(8);
    karaoke.Slider_slot(-1);
    QCOMPARE(recorder.count(), 0);
}

void TestPageEffect::subPageEchoDelayTable()
{
    // Indices 0..15 go through the table; 16 and -1 come back unchanged.
    QCOMPARE(ModeEffectPage::echoDelayMs(0), 12);
    QCOMPARE(ModeEffectPage::echoDelayMs(3), 49);
    QCOMPARE(ModeEffectPage::echoDelayMs(12), 159);
    QCOMPARE(ModeEffectPage::echoDelayMs(15), 196);
    QCOMPARE(ModeEffectPage::echoDelayMs(16), 16);
    QCOMPARE(ModeEffectPage::echoDelayMs(-1), -1);
}

void TestPageEffect::writtenValuesReachTheUnit()
{
    SerialUnit link;
    QVERIFY(link.bringUp());
    EffectPage f;
    showActive(f.page);

    // Cut 2 is the echo low cut (parameter 04), cut 1 the reverb high cut (03), and cut 3 the echo
    // high cut (05). 1001 is code 472, 12.5 is code 850, and 4.1 is code 10.
    f.type(2, "1001");
    f.type(1, "12.5");
    f.type(3, "4.1");
    ModeEffectPage *effect = f.subPage(4);
    effect->sliderAt(4)->setFocus(Qt::OtherFocusReason);
    // End on sub-page 4, row 4, sends REV 1 Time at its top, 60, as parameter 0x12.
    QTest::keyClick(effect->sliderAt(4), Qt::Key_End);
    // KTV2 shows its own sub-page.
    QTest::mouseClick(f.page.modeButtonAt(1), Qt::LeftButton);
    ModeEffectPage *karaoke = f.subPage(1);
    karaoke->sliderAt(7)->setFocus(Qt::OtherFocusReason);
    // End on sub-page 1, row 7, sends Echo-B Dly at its top, 127, as parameter 0x0D.
    QTest::keyClick(karaoke->sliderAt(7), Qt::Key_End);
    QVERIFY(link.settle());

    QCOMPARE(link.unit.parameter(4, 0x04), 472);
    QCOMPARE(link.unit.parameter(4, 0x03), 850);
    QCOMPARE(link.unit.parameter(4, 0x05), 10);
    QCOMPARE(link.unit.parameter(4, 0x0D), 127);
    QCOMPARE(link.unit.parameter(4, 0x12), 60);
    QCOMPARE(link.unit.block(3).at(2), char(1));
}

void TestPageEffect::modeRecallAnsweredByTheUnitShowsItsValues()
{
    SerialUnit link;
    QVERIFY(link.bringUp());
    // What the unit holds for its effect mode.
    for (const Outgoing &out : {wordWrite(4, 0x02, 130), wordWrite(4, 0x03, 850), wordWrite(4, 0x04, 200),
                                wordWrite(4, 0x05, 1000), byteWrite(4, 0x07, 3), byteWrite(4, 0x12, 25)})
        link.client.send(out);
    QVERIFY(link.settle());
    EffectPage f(0);
    showActive(f.page);

    // Replies from before the click are skipped, so the block found is the answer to the recall.
    const int before = link.client.replies.size();
    QTest::mouseClick(f.page.modeButtonAt(5), Qt::LeftButton);
    QByteArray block;
    QVERIFY(QTest::qWaitFor(
        [&] {
            for (int i = before; i < link.client.replies.size(); ++i) {
                // The last reply starting with 10 03 is taken as the block.
                if (link.client.replies[i].startsWith(QByteArray::fromHex("1003")))
                    block = link.client.replies[i];
            }
            return !block.isEmpty();
        },
        10000));
    QVERIFY(decodeParameterBlock(block));
    f.sent.clear();
    f.page.refreshFromStore();

    QCOMPARE(effectMode, 5);
    QCOMPARE(f.stack()->currentIndex(), 5);
    QCOMPARE(f.page.modeButtonAt(5)->styleSheet(), selectedButtonStyle);
    // Word 200 shows as 290Hz and 1000 as 14KHz, since 4 + 1000 / 100 = 14.
    const QStringList shown{"150Hz", "12.5KHz", "290Hz", "14KHz"};
    for (int cut = 0; cut < 4; ++cut)
        QCOMPARE(f.page.lineEditAt(cut)->text(), shown[cut]);
    // Echo-A Dly 3 goes through the table to 49ms. REV 1 Time 25 shows as 2.5s on each of
    // sub-pages 4 to 7, which read the same store array.
    QCOMPARE(f.subPage(0)->sliderAt(1)->value(), 3);
    QCOMPARE(f.subPage(0)->valueLabelAt(1)->text(), QString("49ms"));
    for (int mode = 4; mode < 8; ++mode)
        QCOMPARE(f.subPage(mode)->valueLabelAt(4)->text(), QString("2.5s"));
    QCOMPARE(f.sent.count(), 0);
    QCOMPARE(f.subFrames(), 0);
}

void TestPageEffect::fastDragLeavesTheUnitOnTheLastValue_data()
{
    QTest::addColumn<int>("subPage"); // -1 the page's echo high cut
    QTest::addColumn<int>("param");
    QTest::addColumn<int>("last");
    // The echo high cut, parameter 05, is dragged up to 1234. REV Dly, row 7 of sub-page 4 and
    // parameter 0x15, is dragged to 37 of its 40.
    QTest::newRow("echo high cut") << -1 << 0x05 << 1234;
    QTest::newRow("REV Dly") << 4 << 0x15 << 37;
}

void TestPageEffect::fastDragLeavesTheUnitOnTheLastValue()
{
    QFETCH(int, subPage);
    QFETCH(int, param);
    QFETCH(int, last);
    SerialUnit link;
    QVERIFY(link.bringUp());
    EffectPage f;
    // The page is never shown; the slider is driven only through its API.
    QSlider *slider = subPage < 0 ? static_cast<QSlider *>(f.page.sliderAt(3)) : f.subPage(subPage)->sliderAt(7);

    // The slider is held down while its position runs through 1..last one value at a time, then
    // released; the unit must end on last.
    slider->setSliderDown(true);
    for (int v = 1; v <= last; ++v)
        slider->setSliderPosition(v);
    slider->setSliderDown(false);
    QVERIFY(link.settle());

    QCOMPARE(link.unit.parameter(4, param), last);
}

QTEST_MAIN(TestPageEffect)
#include "test_page_effect.moc"
