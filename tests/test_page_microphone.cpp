/*
 * Qt Test cases for the Microphone page that drive its widgets and check the results. The inputs
 * are typed low-cut text, the mode and feedback buttons, and slider keys, wheel and drags. Each
 * case checks the global mic store values, the shown text and button selection, the curve view's
 * high-pass corner and the frames recorded in the page's sent list. MicPage derives from MicView
 * first, so the curve view is registered before the page is built and unregistered only after the
 * page is gone. init resets the store before every case. The last two cases also bring up a
 * SerialUnit link and read back the unit's parameters.
 */
#include "chartview.h"
#include "hslider.h"
#include "microphone.h"
#include "mylineedit.h"
#include "outgoing.h"
#include "pageexpect.h"
#include "pagetest.h"
#include "parameterblocks.h"
#include "parameterstore.h"
#include "sliderdrag.h"
#include "test_widgets_events.h"

#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

namespace {

// The unit answers a microphone mode recall with parameter block 2.
Outgoing micRecall(int mode)
{
    // The frame expected from a mode recall; only the mode argument varies between calls.
    return recallFrame(10, mode, 2, 42);
}

// Called from init, so every case starts from the same store, with the low cut at index 10.
void resetMicStore()
{
    micMode = 0;
    micFeedback = 0;
    micLowCut = 10;
    micHCurve = 0;
}

// The microphone curve view, registered as its tab registers it, or left
// out, as for a page built before its tab registers the view.
struct MicView {
    // chartViews points at this member while registered, so the view must outlive the page built
    // after it.
    Chartview view;

    explicit MicView(bool registered)
    {
        view.resize(670, 210);
        // With registered false the slot holds nullptr, as for a page built before its tab
        // registers the view.
        chartViews[Channel_Microphone] = registered ? &view : nullptr;
    }
    // Clears the slot so no later case finds a pointer to this destroyed view.
    ~MicView() { chartViews[Channel_Microphone] = nullptr; }
};

// Base classes are built in the listed order, so MicView's registration happens before ShownPage
// builds the page.
struct MicPage : MicView, ShownPage<Microphone> {
    explicit MicPage(bool withView = true) : MicView(withView) {}

    // Row 1 is the low cut; row 0 is the hidden H_Curve row, and row 2 does not exist
    // (lineEditAt(2) returns nullptr).
    MyLineEdit *field() const { return page.lineEditAt(1); }
    HSlider *slider() const { return page.sliderAt(1); }
    // Truncates the view's high-pass frequency; cases compare it with the shown text minus its
    // "Hz" suffix.
    int corner() const { return int(view.eqBlock().highPassFreq); }

    // Clicks into the field, replaces its text by typing and presses Enter.
    void type(const QString &text, Qt::Key finish = Qt::Key_Return)
    {
        QTest::mouseClick(field(), Qt::LeftButton);
        // Ctrl+A then Backspace empties the field, so the typed text replaces the old value
        // instead of adding to it.
        QTest::keyClick(field(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field(), Qt::Key_Backspace);
        QTest::keyClicks(field(), text);
        QTest::keyClick(field(), finish);
    }
};

// Checks the six mode buttons; cases expect an empty string when the stored mode is outside 0 to
// 5.
QString selectedMode(const Microphone &page)
{
    QList<QPushButton *> row;
    for (int i = 0; i < 6; ++i)
        row.append(page.modeButtonAt(i));
    return selectedButtonText(row);
}

// The same check over the four feedback buttons, where an out-of-range value also yields an empty
// string.
QString selectedFeedback(const Microphone &page)
{
    QList<QPushButton *> row;
    for (int i = 0; i < 4; ++i)
        row.append(page.inputButtonAt(i));
    return selectedButtonText(row);
}

} // namespace

class TestPageMicrophone : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before each test function, so store changes never leak into the next case.
    void init() { resetMicStore(); }

    // Low cut: what the operator types, read on the frequency grid.
    void lowCutTypedIsStoredShownAndSentOnce_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<Outgoing>("frame");
        // Grid examples: index 0 is 20Hz, 130 is 150Hz, 131 is 152Hz and 155 is 200Hz, so 151
        // falls between 130 and 131 and lands on 130.
        QTest::newRow("151 lies between grid points") << "151" << 130 << "150Hz"
                                                     << acknowledgedFrame("35820302", "03028287");
        QTest::newRow("the top") << "200" << 155 << "200Hz" << acknowledgedFrame("35820302", "03029ba0");
        QTest::newRow("the bottom") << "20" << 0 << "20Hz" << acknowledgedFrame("35820302", "03020005");
        // The separator is refused as it is typed, so the digits read as 150.
        QTest::newRow("a group separator") << "0,150" << 130 << "150Hz"
                                           << acknowledgedFrame("35820302", "03028287");
    }
    void lowCutTypedIsStoredShownAndSentOnce()
    {
        QFETCH(QString, typed);
        QFETCH(int, index);
        QFETCH(QString, shown);
        QFETCH(Outgoing, frame);

        MicPage p;
        QVERIFY(p.active);
        // Return commits the text; the store, slider, text, corner and frame must then all agree.
        p.type(typed);

        QCOMPARE(micLowCut, index);
        QCOMPARE(p.slider()->value(), index);
        QCOMPARE(p.field()->text(), shown);
        QCOMPARE(p.corner(), shown.chopped(2).toInt());
        // Exactly one frame: the slider following the typed value must not send a second one.
        QCOMPARE(p.sent.count(), 1);
        QCOMPARE(p.sent.last(), frame);
    }

    void buttonsAndSliderAreStoredShownAndSentOnce_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<Outgoing>("frame");
        QTest::newRow("Mic3 recalls mode 2") << "mode 2" << "mode" << 2 << "Mic3" << micRecall(2);
        QTest::newRow("feedback 2") << "feedback 2" << "feedback" << 2 << "2"
                                    << acknowledgedFrame("35820303", "03030208");
        QTest::newRow("feedback off") << "feedback 0" << "feedback" << 0 << "OFF"
                                      << acknowledgedFrame("35820303", "03030006");
        QTest::newRow("low cut one step up") << "key" << "cut" << 131 << "152Hz"
                                             << acknowledgedFrame("35820302", "03028388");
        QTest::newRow("low cut wheel down") << "wheel" << "cut" << 129 << "149Hz"
                                            << acknowledgedFrame("35820302", "03028186");
    }
    void buttonsAndSliderAreStoredShownAndSentOnce()
    {
        QFETCH(QString, gesture);
        QFETCH(QString, control);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(Outgoing, frame);

        // Low cut 150Hz and feedback 3 give each gesture a real change; one step either way gives
        // 131 (152Hz) or 129 (149Hz).
        micLowCut = 130;
        micFeedback = 3;
        MicPage p;
        QVERIFY(p.active);
        const QStringList words = gesture.split(' ');
        // The first word of the gesture picks the control and the second the button index, e.g.
        // "feedback 0" clicks input button 0, shown as "OFF".
        if (words[0] == "mode") {
            QTest::mouseClick(p.page.modeButtonAt(words[1].toInt()), Qt::LeftButton);
        } else if (words[0] == "feedback") {
            QTest::mouseClick(p.page.inputButtonAt(words[1].toInt()), Qt::LeftButton);
        } else {
            // The slider gets focus first so the key and wheel events reach it.
            p.slider()->setFocus();
            if (words[0] == "key")
                QTest::keyClick(p.slider(), Qt::Key_Right);
            else
                turnWheel(p.slider(), -120);
        }

        // The control column picks which store value and display to check.
        if (control == "mode") {
            QCOMPARE(micMode, stored);
            QCOMPARE(selectedMode(p.page), shown);
        } else if (control == "feedback") {
            QCOMPARE(micFeedback, stored);
            QCOMPARE(selectedFeedback(p.page), shown);
        } else {
            QCOMPARE(micLowCut, stored);
            QCOMPARE(p.field()->text(), shown);
            QCOMPARE(p.corner(), shown.chopped(2).toInt());
        }
        QCOMPARE(p.sent.count(), 1);
        QCOMPARE(p.sent.last(), frame);
    }

    // Entries the validator does not accept never reach the store; the next
    // refresh puts the stored value back on screen even though the slider
    // does not move.
    void unacceptedEntryChangesNothingAndRefreshRestoresTheText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("finish");
        // 19 is one below the 20Hz bottom of the grid.
        QTest::newRow("below the range") << "19" << int(Qt::Key_Return);
        QTest::newRow("letters") << "abc" << int(Qt::Key_Return);
        QTest::newRow("empty, tabbed away") << "" << int(Qt::Key_Tab);
        QTest::newRow("below the range, tabbed away") << "19" << int(Qt::Key_Tab);
    }
    void unacceptedEntryChangesNothingAndRefreshRestoresTheText()
    {
        QFETCH(QString, typed);
        QFETCH(int, finish);

        micLowCut = 130;
        MicPage p;
        QVERIFY(p.active);
        // The finish key is kept as an int in the table and cast back here.
        p.type(typed, Qt::Key(finish));
        QCOMPARE(micLowCut, 130);
        QCOMPARE(p.slider()->value(), 130);
        QCOMPARE(p.sent.count(), 0);

        // The refresh must put "150Hz" for index 130 back on screen while still sending nothing.
        p.page.refreshFromStore();
        QCOMPARE(p.field()->text(), QString("150Hz"));
        QCOMPARE(p.sent.count(), 0);
    }

    // Focus passing through the field, as Tab does, stores and sends nothing;
    // a typed value committed by leaving the field is sent once.
    void leavingTheFieldCommitsOnlyWhatWasTyped()
    {
        micLowCut = 130;
        MicPage p;
        QVERIFY(p.active);
        // Focus entering and leaving an unedited field, as a Tab does, must not commit anything.
        p.field()->setFocus();
        QTest::keyClick(p.field(), Qt::Key_Tab);
        QVERIFY(!p.field()->hasFocus());
        QCOMPARE(p.sent.count(), 0);

        // 100Hz sits at index 80; leaving by Tab commits it just as Return would.
        p.type("100", Qt::Key_Tab);
        QCOMPARE(micLowCut, 80);
        QCOMPARE(p.sent.count(), 1);
        QCOMPARE(p.sent.last(), acknowledgedFrame("35820302", "03025055"));
    }

    // What the channel tab does after a drag of the curve's high-pass handle.
    void sliderMovedForTheChartIsLeftToTheTab()
    {
        micLowCut = 130;
        MicPage p;
        // With setByChart set, the page leaves the store, the text and sending to the channel tab.
        p.page.setByChart = true;
        p.slider()->setValue(100);
        p.page.setByChart = false;

        QCOMPARE(micLowCut, 130);
        QCOMPARE(p.field()->text(), QString("150Hz"));
        QCOMPARE(p.sent.count(), 0);
    }

    // A page built before its tab registers the curve view still works.
    void worksWithoutACurveView()
    {
        // false leaves the curve-view slot empty, so the page runs without a registered view.
        MicPage p(false);
        QVERIFY(p.active);
        p.type("151");
        p.slider()->setFocus();
        // One step up from 130 gives 131, the second frame, matching the "one step up" row.
        QTest::keyClick(p.slider(), Qt::Key_Right);
        // Index 50 is 70Hz; the refresh shows it without adding a third frame.
        micLowCut = 50;
        p.page.refreshFromStore();

        QCOMPARE(p.field()->text(), QString("70Hz"));
        QCOMPARE(p.sent.count(), 2);
        QCOMPARE(p.sent.last(), acknowledgedFrame("35820302", "03028388"));
    }

    void refreshShowsTheStoreClampedAndSendsNothing_data()
    {
        QTest::addColumn<int>("lowCut");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("feedback");
        QTest::addColumn<int>("shownCut");
        QTest::addColumn<QString>("cutText");
        QTest::addColumn<QString>("modeText");
        QTest::addColumn<QString>("feedbackText");
        QTest::newRow("inside") << 130 << 3 << 2 << 130 << "150Hz" << "Mic4" << "2";
        // -1 is clamped to index 0 and written back to the store, and invalid mode and feedback
        // leave no button selected.
        QTest::newRow("below") << -1 << -1 << -1 << 0 << "20Hz" << "" << "";
        // 156 clamps to 155; mode 6 and feedback 4 are one past the last button, so nothing is
        // selected.
        QTest::newRow("one past the top") << 156 << 6 << 4 << 155 << "200Hz" << "" << "";
    }
    void refreshShowsTheStoreClampedAndSendsNothing()
    {
        QFETCH(int, lowCut);
        QFETCH(int, mode);
        QFETCH(int, feedback);
        QFETCH(int, shownCut);
        QFETCH(QString, cutText);
        QFETCH(QString, modeText);
        QFETCH(QString, feedbackText);

        // Starting at 1 means the refresh has to change the selection for the "inside" row.
        micFeedback = 1;
        micMode = 1;
        MicPage p;
        // The store is changed after the page is built, so only refreshFromStore can bring these
        // values on screen.
        micLowCut = lowCut;
        micMode = mode;
        micFeedback = feedback;
        p.page.refreshFromStore();

        QCOMPARE(p.slider()->value(), shownCut);
        QCOMPARE(micLowCut, shownCut);
        QCOMPARE(p.field()->text(), cutText);
        QCOMPARE(p.corner(), cutText.chopped(2).toInt());
        QCOMPARE(selectedMode(p.page), modeText);
        QCOMPARE(selectedFeedback(p.page), feedbackText);
        QCOMPARE(p.sent.count(), 0);
    }

    // The H_Curve row is never shown, yet a refresh keeps it in step.
    void hCurveRowIsHiddenAndFollowsTheStore()
    {
        MicPage p;
        // 5 is above the row's range and the refresh clamps it to 3, shown as "3dB".
        micHCurve = 5;
        p.page.refreshFromStore();
        QVERIFY(p.page.lineEditAt(0)->isHidden());
        QVERIFY(p.page.sliderAt(0)->isHidden());
        QCOMPARE(micHCurve, 3);
        QCOMPARE(p.page.lineEditAt(0)->text(), QString("3dB"));
        // Rows outside 0 and 1 give nullptr from both accessors.
        QCOMPARE(p.page.lineEditAt(2), nullptr);
        QCOMPARE(p.page.sliderAt(-1), nullptr);
        QCOMPARE(p.sent.count(), 0);
    }

    // The form's texts come from the page's own context, a language switch
    // takes them from the "QLabel" texts, which differ in English.
    void retranslateSetsTheCaptions()
    {
        QTranslator english;
        // The English translation is installed before the page is built, so the form's captions
        // are translated at construction.
        QVERIFY(english.load(":/language/en.qm"));
        qApp->installTranslator(&english);
        MicPage p;
        // Captured before retranslate: the form's own context gives "MIC-FBS:", while retranslate
        // gives "MIC-FBX:".
        const QString formFeedback = p.page.findChild<QLabel *>("label_4")->text();
        p.page.retranslate();
        // Removed before the comparisons, since a failing QCOMPARE returns early and the local
        // translator would otherwise be destroyed while still installed.
        qApp->removeTranslator(&english);

        QCOMPARE(formFeedback, QString("MIC-FBS:"));
        QCOMPARE(p.page.findChild<QLabel *>("label_3")->text(), QString("MIC-HP:"));
        QCOMPARE(p.page.findChild<QLabel *>("label_4")->text(), QString("MIC-FBX:"));
        QCOMPARE(p.page.findChild<QLabel *>("label")->text(), QString("Mic-Mode: "));
    }

    void everyChangeReachesTheUnit()
    {
        SerialUnit link;
        QVERIFY(link.bringUp());
        MicPage p;
        QVERIFY(p.active);

        p.type("151");
        QTest::mouseClick(p.page.inputButtonAt(3), Qt::LeftButton);
        QVERIFY(link.settle());
        // Once the link settles, unit parameter 0x02 holds the low-cut index and 0x03 the
        // feedback.
        QCOMPARE(link.unit.parameter(3, 0x02), 130);
        QCOMPARE(link.unit.parameter(3, 0x03), 3);

        // A fast drag sends every step; the unit ends on the last one.
        dragHandleToRightEnd(p.slider(), 3);
        // More than three frames shows that steps are sent during the drag, not only at release.
        QVERIFY(p.sent.count() > 3);
        QVERIFY(link.settle());
        QCOMPARE(micLowCut, 155);
        QCOMPARE(p.field()->text(), QString("200Hz"));
        QCOMPARE(link.unit.parameter(3, 0x02), 155);
    }

    // The unit answers the recall with block 2, which holds the low cut.
    void modeRecallShowsTheUnitsValues()
    {
        SerialUnit link;
        QVERIFY(link.bringUp());
        // The unit's low cut is set to 50 before the page exists, unlike the index 10 held in the
        // store.
        link.client.send(byteWrite(3, 0x02, 50));
        QVERIFY(link.settle());
        MicPage p;
        // The reply count is noted so waitForBlock looks only at replies arriving after the click.
        const int repliesBefore = link.client.replies.size();

        QTest::mouseClick(p.page.modeButtonAt(2), Qt::LeftButton);
        const QByteArray answer = waitForBlock(link.client, repliesBefore, 2);
        // Decoding block 2 writes the unit's values into the store; the refresh then shows 50 as
        // 70Hz.
        QVERIFY(decodeParameterBlock(answer));
        p.page.refreshFromStore();

        QCOMPARE(micMode, 2);
        QCOMPARE(selectedMode(p.page), QString("Mic3"));
        QCOMPARE(micLowCut, 50);
        QCOMPARE(p.slider()->value(), 50);
        QCOMPARE(p.field()->text(), QString("70Hz"));
        QCOMPARE(p.corner(), 70);
        // The recall is the only frame the page sends; the values it shows come back from the
        // unit.
        QCOMPARE(p.sent.count(), 1);
        QCOMPARE(p.sent.last(), micRecall(2));
    }
};

// QTEST_MAIN supplies main and the application object; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestPageMicrophone)
#include "test_page_microphone.moc"
