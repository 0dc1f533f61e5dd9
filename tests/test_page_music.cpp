/*
 * Tests the music page by driving its mode and input button rows, output-limit slider, exciter
 * switch and key tumbler, then checking the shared parameter store, what the page shows and the
 * frames it sends. The MusicPage fixture builds, shows and refreshes the page, then clears its
 * recorder, so only frames from later gestures are counted. The table-driven test names a control
 * and a gesture; storeOf, perform and shownBy map that name to its store variable, its input event
 * and its displayed text. Other tests cover refresh from the store, clamping of out-of-range
 * values, translated captions, and a live SerialUnit link whose replies are decoded back into the
 * store.
 */
#include "music.h"
#include "outgoing.h"
#include "pagetest.h"
#include "parameterblocks.h"
#include "parameterstore.h"
#include "switchbutton.h"
#include "test_widgets_events.h"
#include "testform.h"
#include "tumbler.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTranslator>
#include <QtTest>

namespace {

// A frame as it goes on the wire: header, length, payload.
Outgoing wire(const QByteArray &flag, const QByteArray &payload)
{
    // The frame is the flag plus a fixed six-byte header, a one-byte length and the payload; the
    // length fits one byte, so expected payloads stay short.
    return {flag, QByteArray("\xA5k4702", 6) + char(payload.size()) + payload};
}

Outgoing acknowledged(const char *flagHex, const char *payloadHex)
{
    // Both arguments are hex text, so table rows can spell out expected single-parameter writes
    // readably.
    return wire(QByteArray::fromHex(flagHex), QByteArray::fromHex(payloadHex));
}

// The unit answers a music mode recall with parameter block 1.
Outgoing musicRecall(int mode)
{
    // The flag is the block prefix plus 88 filler bytes. The mode is the only payload byte that
    // varies, so two recalls of the same mode expect identical frames.
    return wire(QByteArray::fromHex("1001") + QByteArray(88, '\x01'),
                QByteArray::fromHex("09") + char(mode) + QByteArray::fromHex("100108"));
}

void resetMusicStore()
{
    // init calls this before each test function, so every test starts from the same store; table
    // rows then overwrite one control with their "before" value.
    musicMode = 0;
    musicInput = 1;
    musicExciter = 0;
    musicKey = 5;
    musicOutLimit = 0;
}

// The music page at its form size, shown and refreshed as its tab does it,
// with a recorder of what it sends from then on.
struct MusicPage {
    Music page;
    FrameRecorder sent{&page};
    bool active = false; // focus moves only inside an active window

    // The page is shown and activated before refreshFromStore, as its tab does, so later key
    // gestures reach a focusable widget.
    MusicPage()
    {
        page.resize(885, 190);
        page.show();
        // qWaitForWindowActive returns false on timeout; tests that need focus fail early through
        // QVERIFY(p.active).
        active = QTest::qWaitForWindowActive(&page);
        page.refreshFromStore();
        // Drops anything the show or the refresh sent, so sent.count() covers only the test's own
        // gestures.
        sent.clear();
    }

    // Lookups go by object name from the form; the callers dereference the results without a null
    // check.
    QSlider *slider() const { return page.findChild<QSlider *>("horizontalSlider"); }
    QLineEdit *limitField() const { return page.findChild<QLineEdit *>("lineEdit"); }
    SwitchButton *exciter() const { return page.findChild<SwitchButton *>("widget_ONOFF"); }
    Tumbler *picker() const { return page.findChild<Tumbler *>("widget_Tumbler"); }
};

// The text of the one selected button of a row; empty when none is, "many"
// when more than one is.
template <typename At>
QString selectedText(At buttonAt, int count)
{
    // A button counts as selected only when its style sheet equals selectedButtonStyle. If buttons
    // 1 and 3 both match, the loop returns "many" as soon as it reaches 3.
    QString found;
    for (int i = 0; i < count; ++i) {
        QPushButton *b = buttonAt(i);
        if (b->styleSheet() != selectedButtonStyle)
            continue;
        if (!found.isEmpty())
            return QStringLiteral("many");
        found = b->text();
    }
    return found;
}

QString selectedMode(const Music &page)
{
    // The mode row is read as six buttons; index 2 shows "Mus3" and index 3 shows "Mus4".
    return selectedText([&](int i) { return page.modeButtonAt(i); }, 6);
}

QString selectedInput(const Music &page)
{
    return selectedText([&](int i) { return page.inputButtonAt(i); }, 5);
}

// Any name other than the four checked here, "key" included, falls through to musicKey.
int *storeOf(const QString &control)
{
    if (control == "mode")
        return &musicMode;
    if (control == "input")
        return &musicInput;
    if (control == "limit")
        return &musicOutLimit;
    if (control == "exciter")
        return &musicExciter;
    return &musicKey;
}

// Uses the same name mapping as storeOf. The exciter is reported as "ON"/"OFF" from its checked
// state, and the key as the tumbler's current text.
QString shownBy(MusicPage &p, const QString &control)
{
    if (control == "mode")
        return selectedMode(p.page);
    if (control == "input")
        return selectedInput(p.page);
    if (control == "limit")
        return p.limitField()->text();
    if (control == "exciter")
        return p.exciter()->isChecked() ? "ON" : "OFF";
    return p.picker()->currentValue();
}

// Gestures: "click N" on button N of the control's row (or on the switch),
// "key K" to the focused slider, "wheel D" with the given vertical delta,
// "click right" on the right third of the picker.
void perform(MusicPage &p, const QString &control, const QString &gesture)
{
    // words[1] is read only for numbered gestures; the exciter "click" and the picker "click
    // right" need no number.
    const QStringList words = gesture.split(' ');
    if (control == "mode") {
        QTest::mouseClick(p.page.modeButtonAt(words[1].toInt()), Qt::LeftButton);
    } else if (control == "input") {
        QTest::mouseClick(p.page.inputButtonAt(words[1].toInt()), Qt::LeftButton);
    } else if (control == "exciter") {
        QTest::mouseClick(p.exciter(), Qt::LeftButton);
    } else if (control == "limit") {
        // The slider is focused first because both the key and the wheel gestures are meant for
        // the focused slider.
        p.slider()->setFocus();
        if (words[0] == "key")
            QTest::keyClick(p.slider(), Qt::Key(words[1].toInt()));
        else
            turnWheel(p.slider(), words[1].toInt());
    } else if (words[0] == "wheel") {
        turnWheel(p.picker(), words[1].toInt());
    } else {
        // x = width − 3 lies inside the right third for any width over 9 pixels; y is the vertical
        // middle.
        const QPoint right(p.picker()->width() - 3, p.picker()->height() / 2);
        QTest::mouseClick(p.picker(), Qt::LeftButton, {}, right);
    }
}

} // namespace

class TestPageMusic : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before every test function, and before each data row of a data-driven one.
    void init() { resetMusicStore(); }

    void operatorActionIsStoredShownAndSentOnce_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<Outgoing>("frame");

        // Clicking the already-selected mode still sends a full recall, as the next row checks.
        QTest::newRow("Mus3 recalls mode 2") << "mode" << 0 << "click 2" << 2 << "Mus3" << musicRecall(2);
        QTest::newRow("the selected mode recalls again") << "mode" << 2 << "click 2" << 2 << "Mus3" << musicRecall(2);
        QTest::newRow("BLU input") << "input" << 1 << "click 3" << 4 << "BLU"
                                   << acknowledged("3582080b", "080b0417");
        QTest::newRow("limit one step up") << "limit" << 0 << QString("key %1").arg(Qt::Key_Right) << 1
                                           << "0.775V" << acknowledged("35820202", "02020105");
        QTest::newRow("limit back to off") << "limit" << 1 << QString("key %1").arg(Qt::Key_Left) << 0
                                           << "OFF" << acknowledged("35820202", "02020004");
        QTest::newRow("limit to the top") << "limit" << 0 << QString("key %1").arg(Qt::Key_End) << 6 << "2V"
                                          << acknowledged("35820202", "0202060a");
        // One wheel notch (delta 120) on the focused slider moves it one step: 3 becomes 4, shown
        // as "1.5V".
        QTest::newRow("limit wheel on the focused slider") << "limit" << 3 << "wheel 120" << 4 << "1.5V"
                                                           << acknowledged("35820202", "02020408");
        // Switching the exciter on stores 255, not 1.
        QTest::newRow("exciter on") << "exciter" << 0 << "click" << 255 << "ON"
                                    << acknowledged("35820203", "0203ff04");
        QTest::newRow("exciter off") << "exciter" << 255 << "click" << 0 << "OFF"
                                     << acknowledged("35820203", "02030005");
        // A negative wheel delta raises the key: −240 is two notches, so 5 becomes 7 ("#2").
        QTest::newRow("key two notches up to #2") << "key" << 5 << "wheel -240" << 7 << "#2"
                                                  << acknowledged("3582080a", "080a0719");
        QTest::newRow("key click on the right") << "key" << 5 << "click right" << 6 << "#1"
                                                << acknowledged("3582080a", "080a0618");
    }
    void operatorActionIsStoredShownAndSentOnce()
    {
        QFETCH(QString, control);
        QFETCH(int, before);
        QFETCH(QString, gesture);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(Outgoing, frame);

        *storeOf(control) = before;
        // The page is built after the "before" value is stored, so its construction-time refresh
        // shows that value.
        MusicPage p;
        QVERIFY(p.active);
        perform(p, control, gesture);

        QCOMPARE(*storeOf(control), stored);
        QCOMPARE(shownBy(p, control), shown);
        // Exactly one frame per gesture; a repeated or missing send fails here.
        QCOMPARE(p.sent.count(), 1);
        QCOMPARE(p.sent.last(), frame);
    }

    // The mode is taken as chosen before the unit answers; what the mode
    // holds arrives with the unit's block.
    void modeButtonChangesNothingElse()
    {
        // The limit is set before the page exists, so the slider and field show it ("1V") from the
        // first refresh.
        musicOutLimit = 2;
        MusicPage p;
        QTest::mouseClick(p.page.modeButtonAt(4), Qt::LeftButton);
        QCOMPARE(musicMode, 4);
        QCOMPARE(musicOutLimit, 2);
        QCOMPARE(p.limitField()->text(), QString("1V"));
    }

    void refreshShowsTheStoreAndSendsNothing()
    {
        // The page is built first and the store changed afterwards, so only the explicit refresh
        // below can show the new values.
        MusicPage p;
        musicMode = 3;
        musicInput = 5;
        musicOutLimit = 3;
        // Any non-zero exciter value is on, and the store keeps it.
        musicExciter = 1;
        musicKey = 0;
        p.page.refreshFromStore();

        QCOMPARE(selectedMode(p.page), QString("Mus4"));
        QCOMPARE(selectedInput(p.page), QString("MP3"));
        QCOMPARE(p.slider()->value(), 3);
        QCOMPARE(p.limitField()->text(), QString("1.2V"));
        QVERIFY(p.exciter()->isChecked());
        // The store keeps the raw 1; the refresh does not normalise it to 255.
        QCOMPARE(musicExciter, 1);
        QCOMPARE(p.picker()->currentValue(), QString("b5"));
        QCOMPARE(p.sent.count(), 0);
    }

    void refreshOutOfRangeShowsClampedOrNothingSelected_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("shownLimit");
        QTest::addColumn<QString>("limitText");
        QTest::addColumn<int>("shownKey");
        QTest::addColumn<QString>("keyText");
        // Negative limit and key clamp to 0 ("OFF", "b5"); mode −1 and input 0 select no button
        // instead of clamping.
        QTest::newRow("below") << -1 << 0 << -1 << -1 << 0 << "OFF" << 0 << "b5";
        // Limit 7 clamps to 6 and key 11 to 10; mode 6 and input 6 select nothing.
        QTest::newRow("one past the top") << 6 << 6 << 7 << 11 << 6 << "2V" << 10 << "#5";
    }
    void refreshOutOfRangeShowsClampedOrNothingSelected()
    {
        QFETCH(int, mode);
        QFETCH(int, input);
        QFETCH(int, limit);
        QFETCH(int, key);
        QFETCH(int, shownLimit);
        QFETCH(QString, limitText);
        QFETCH(int, shownKey);
        QFETCH(QString, keyText);

        // Starting the slider at 3 makes the refresh actually move it to the clamped value.
        musicOutLimit = 3;
        MusicPage p;
        musicMode = mode;
        musicInput = input;
        musicOutLimit = limit;
        musicKey = key;
        p.page.refreshFromStore();

        QCOMPARE(selectedMode(p.page), QString());
        QCOMPARE(selectedInput(p.page), QString());
        QCOMPARE(p.slider()->value(), shownLimit);
        // The clamped value is also written back into the store.
        QCOMPARE(musicOutLimit, shownLimit);
        QCOMPARE(p.limitField()->text(), limitText);
        QCOMPARE(musicKey, shownKey);
        QCOMPARE(p.picker()->currentValue(), keyText);
        QCOMPARE(p.sent.count(), 0);
    }

    // After a language switch the captions come from the "QLabel" texts; the
    // form's own texts stay untranslated where they have no translation.
    void retranslateSetsTheCaptions()
    {
        QTranslator english;
        // The translation is loaded from the program's resources; the test stops if loading fails.
        QVERIFY(english.load(":/language/en.qm"));
        qApp->installTranslator(&english);
        MusicPage p;
        p.page.retranslate();
        // The translator is removed before the checks, so the captions set by retranslate must
        // persist.
        qApp->removeTranslator(&english);

        QCOMPARE(p.page.findChild<QLabel *>("label_3")->text(), QString("Music-KEY:"));
        QCOMPARE(p.page.findChild<QLabel *>("label_4")->text(), QString("Music-Input:"));
        QCOMPARE(p.page.findChild<QLabel *>("label")->text(), QString("Mus-Mode: "));
        QCOMPARE(p.page.findChild<QLabel *>("label_5")->text(), QString("EXCITER:  "));
        QCOMPARE(p.page.findChild<QLabel *>("label_2")->text(), QString("Music Out Limit:"));
    }

    void everyChangeReachesTheUnit()
    {
        SerialUnit link;
        // bringUp connects to the unit; settle waits until the sent changes have been applied.
        QVERIFY(link.bringUp());
        MusicPage p;

        QTest::mouseClick(p.page.inputButtonAt(2), Qt::LeftButton);
        QTest::mouseClick(p.exciter(), Qt::LeftButton);
        turnWheel(p.picker(), -240);
        p.slider()->setFocus();
        // Six Right presses take the limit from 0 to its top of 6, sending one frame per step.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(p.slider(), Qt::Key_Right);

        QVERIFY(link.settle());
        // Input button index 2 is stored as 3, one above its index, as in the BLU row (index 3
        // stores 4).
        QCOMPARE(link.unit.parameter(8, 0x0B), 3);
        QCOMPARE(link.unit.parameter(2, 0x03), 255);
        QCOMPARE(link.unit.parameter(8, 0x0A), 7);
        QCOMPARE(link.unit.parameter(2, 0x02), 6);
    }

    // The unit answers the recall with block 1, which holds the output limit.
    void modeRecallShowsTheUnitsValues()
    {
        SerialUnit link;
        QVERIFY(link.bringUp());
        // The limit is written to the unit before the page exists, so only the recall's block 1
        // can bring the value 3 back.
        link.client.send(byteWrite(2, 0x02, 3));
        QVERIFY(link.settle());
        MusicPage p;
        // Only replies after this point are scanned; the last one starting with 10 01 within 10
        // seconds is taken as the answer.
        const int repliesBefore = link.client.replies.size();

        QTest::mouseClick(p.page.modeButtonAt(2), Qt::LeftButton);
        QByteArray answer;
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (int i = repliesBefore; i < link.client.replies.size(); ++i) {
                    if (link.client.replies[i].startsWith("\x10\x01"))
                        answer = link.client.replies[i];
                }
                return !answer.isEmpty();
            },
            10000));
        // The block is decoded into the store, then the page is refreshed explicitly to show it.
        QVERIFY(decodeParameterBlock(answer));
        p.page.refreshFromStore();

        QCOMPARE(musicMode, 2);
        QCOMPARE(selectedMode(p.page), QString("Mus3"));
        QCOMPARE(p.limitField()->text(), QString("1.2V"));
        QCOMPARE(p.slider()->value(), 3);
        // The recall is the only frame; decoding and refreshing send nothing.
        QCOMPARE(p.sent.count(), 1);
        QCOMPARE(p.sent.last(), musicRecall(2));
    }

    void testFormLaysOutTheInputAndModeRows()
    {
        QTranslator english;
        QVERIFY(english.load(":/language/en.qm"));
        qApp->installTranslator(&english);
        TestForm form;
        qApp->removeTranslator(&english);

        QCOMPARE(form.size(), QSize(820, 190));
        QCOMPARE(form.findChild<QLabel *>("label_4")->text(), QString("MUS-Input:"));
        QCOMPARE(form.findChild<QLabel *>("label")->text(), QString("MUS-Mode:"));
        // The eight mode buttons have non-sequential object names; list position i must read
        // "Music" followed by i + 1.
        const QStringList modes{"pushButton_10", "pushButton_9", "pushButton_8", "pushButton_4",
                                "pushButton_2", "pushButton_3", "pushButton_12", "pushButton_11"};
        for (int i = 0; i < modes.size(); ++i)
            QCOMPARE(form.findChild<QPushButton *>(modes[i])->text(), QString("Music%1").arg(i + 1));
    }
};

// QTEST_MAIN supplies main and the application object; the moc include is needed for Q_OBJECT
// inside a .cpp file.
QTEST_MAIN(TestPageMusic)
#include "test_page_music.moc"
