/*
 * Drives MainControl, the control strip, with simulated keys and clicks through QtTest. It checks
 * that each of its three volume rows keeps the global store, slider, text field and mute glyph in
 * step, and that it sends exactly the expected byte writes. The Row table ties a row index to its
 * store variables and to the group and parameter of its write. Strip shows one MainControl with a
 * FrameRecorder on it; each volume test calls setRow before act, then checks shows and compares
 * the recorded frames with volumeFrames. Later tests cover the connect button against a
 * SerialUnit, relabelling under EnglishTexts, fonts, layout and the modal settings dialog. Because
 * the store and the busy flags are globals, cleanup puts them back after every test function.
 */
#include "communicationthread.h"
#include "hslider.h"
#include "maincontrol.h"
#include "mylineedit.h"
#include "outgoing.h"
#include "pagetest.h"
#include "parameterstore.h"
#include "presetfile.h"
#include "systemcontrol.h"
#include "test_control_support.h"

#include <QtTest>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>

namespace {

// The mute button's text is compared with one of these: the first while the volume is above zero,
// the second at zero or below.
const QChar soundingGlyph(0xE60E);
const QChar mutedGlyph(0xE54B);

// One volume row: pointers to its volume and maximum in the global store, so tests write the store
// through the table, plus the group and parameter bytes its volume write carries.
struct Row {
    int *volume;
    int *maximum;
    int group;
    int param;
};

// Indexed by row number 0 to 2, matching the strip's rows and volumeChannelNames; volumeFrames
// builds its expected writes from group and param.
const Row rows[3] = {
    {&musicVolume, &musicMaxVolume, 2, 0x06},
    {&micVolume, &micMaxVolume, 3, 0x07},
    {&effectVolume, &effectMaxVolume, 4, 0x1A},
};


// What the operator does to one volume row.
enum Action { TypeText, KeyUp, KeyDown, KeyEnd, ClickMute };


// A shown strip with one row's volume and maximum set from the store, and a
// recorder of what it sends.
struct Strip {
    // Declared before frames: members are built in declaration order, so the recorder is handed an
    // already constructed strip.
    MainControl strip;
    FrameRecorder frames{&strip};

    // Shows the strip at a fixed size and waits until it is exposed, so later key and mouse events
    // reach visible widgets; a failed wait only warns, and the checks after it then fail on their
    // own.
    Strip()
    {
        strip.resize(165, 625);
        strip.show();
        if (!QTest::qWaitForWindowExposed(&strip))
            qWarning("strip not exposed");
    }

    // Writes the store first and then refreshes, so the strip shows the new values; clearing the
    // recorder afterwards leaves only frames caused by later actions to compare.
    void setRow(int row, int volume, int maximum)
    {
        *rows[row].volume = volume;
        *rows[row].maximum = maximum;
        strip.refreshFromStore();
        frames.clear();
    }

    // text matters only for TypeText; the other actions aim key or mouse events at the row's
    // slider or mute button.
    void act(int row, Action action, const QString &text = QString())
    {
        switch (action) {
        case TypeText: typeInto(strip.lineEditAt(row), text); break;
        case KeyUp: QTest::keyClick(strip.sliderAt(row), Qt::Key_Up); break;
        case KeyDown: QTest::keyClick(strip.sliderAt(row), Qt::Key_Down); break;
        case KeyEnd: QTest::keyClick(strip.sliderAt(row), Qt::Key_End); break;
        case ClickMute: QTest::mouseClick(strip.muteButtonAt(row), Qt::LeftButton); break;
        }
    }

    // Expected frames in sending order: row 1 with {0, 35} gives byteWrite(3, 0x07, 0) then
    // byteWrite(3, 0x07, 35), and an empty list expects no sends at all.
    QList<Outgoing> volumeFrames(int row, const QList<int> &values) const
    {
        QList<Outgoing> out;
        for (int v : values)
            out << byteWrite(rows[row].group, rows[row].param, v);
        return out;
    }

    // The row's store, slider, field and glyph all tell the same volume.
    bool shows(int row, int volume) const
    {
        // All four must hold at once, so a row whose slider moved while its field or store lagged
        // fails the check.
        return *rows[row].volume == volume && strip.sliderAt(row)->value() == volume
            && strip.lineEditAt(row)->text() == QString::number(volume)
            && strip.muteButtonAt(row)->text() == QString(volume > 0 ? soundingGlyph : mutedGlyph);
    }
};

// Largest square that fits the cell, centred in it. For a cell 100 wide and 60 tall at (10, 20),
// the side is 60 and the spare 40 splits 20 each side, giving QRect(30, 20, 60, 60); an odd spare
// rounds the offset down.
QRect squareCentredIn(const QRect &cell)
{
    const int side = std::min(cell.width(), cell.height());
    return QRect(cell.x() + (cell.width() - side) / 2, cell.y() + (cell.height() - side) / 2, side, side);
}

} // namespace

// Needed for QTest::addColumn and QFETCH to carry these types in test data.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(MainControl::ConnectState)

class TestControlStrip : public QObject
{
    Q_OBJECT

private slots:
    // Runs once: silences debug output of the default category and fills the store with its
    // defaults before any test.
    void initTestCase()
    {
        QLoggingCategory::setFilterRules("default.debug=false");
        initDefaults();
    }

    // Runs after each test function and data row: clears the busy and connect flags the connect
    // tests leave set, deletes the settings file the language tests may write, and puts every
    // volume back to 0 with a maximum of 80.
    void cleanup()
    {
        operationBusy = false;
        connectSequenceActive = false;
        QFile::remove("translations/user.ini");
        for (const Row &r : rows) {
            *r.volume = 0;
            *r.maximum = 80;
        }
    }

    // Every case runs for all three rows, named after the channel. The columns are the starting
    // volume, the maximum, the action, the text typed, the volume expected on all four displays
    // afterwards, and the values of the writes sent.
    void volumeRowsFollowTheOperatorWithinTheMaximum_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QList<int>>("sent");
        for (int row = 0; row < 3; ++row) {
            // Returns the new row's QTestData, so each case can chain its remaining columns after
            // the row index already fed in.
            auto add = [row](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(QString("%1: %2").arg(volumeChannelNames[row], name))) << row;
            };
            add("typed up to the maximum") << 20 << 60 << TypeText << "60" << 60 << QList<int>{60};
            // 70 exceeds the maximum of 60, so the strip keeps 20 everywhere and sends nothing.
            add("typed above the maximum is refused") << 20 << 60 << TypeText << "70" << 20 << QList<int>{};
            add("typed zero") << 20 << 60 << TypeText << "0" << 0 << QList<int>{0};
            add("slider one step up") << 20 << 60 << KeyUp << "" << 21 << QList<int>{21};
            // End pushes the slider to the top of its range, above the maximum. It comes back to
            // the unchanged 20, and a write of 20 is still sent.
            add("slider at its top snaps back to the volume") << 20 << 60 << KeyEnd << "" << 20 << QList<int>{20};
            // The unit reported a volume above the maximum: the slider can
            // still come down, to the maximum first.
            add("slider down from above the maximum") << 70 << 60 << KeyDown << "" << 60 << QList<int>{60};
            // Up from 70 lands on the maximum 60, not on 71; down does the same, so either key
            // clamps first.
            add("slider up from above the maximum") << 70 << 60 << KeyUp << "" << 60 << QList<int>{60};
        }
    }

    void volumeRowsFollowTheOperatorWithinTheMaximum()
    {
        QFETCH(int, row);
        QFETCH(int, volume);
        QFETCH(int, maximum);
        QFETCH(Action, action);
        QFETCH(QString, text);
        QFETCH(int, expected);
        QFETCH(QList<int>, sent);
        // A fresh strip for each data row; setRow then puts the case's starting values in the
        // store and on screen.
        Strip s;
        s.setRow(row, volume, maximum);
        s.act(row, action, text);
        QVERIFY(s.shows(row, expected));
        QCOMPARE(s.frames.frames(), s.volumeFrames(row, sent));
    }

    // One row per channel, so each of the three mute buttons is tried.
    void muteRemembersTheVolume_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < 3; ++row)
            QTest::newRow(volumeChannelNames[row]) << row;
    }

    // With 35 under a maximum of 80, the first click sends 0 and shows the muted glyph, and the
    // second sends 35 and shows it again.
    void muteRemembersTheVolume()
    {
        QFETCH(int, row);
        Strip s;
        s.setRow(row, 35, 80);
        s.act(row, ClickMute);
        QVERIFY(s.shows(row, 0));
        s.act(row, ClickMute);
        QVERIFY(s.shows(row, 35));
        QCOMPARE(s.frames.frames(), s.volumeFrames(row, {0, 35}));
    }

    // Muting at 0 has nothing to remember: both clicks send 0, and the row stays at 0.
    void muteAtZeroRemembersNothing()
    {
        Strip s;
        s.setRow(0, 0, 80);
        s.act(0, ClickMute);
        s.act(0, ClickMute);
        QVERIFY(s.shows(0, 0));
        QCOMPARE(s.frames.frames(), s.volumeFrames(0, {0, 0}));
    }

    // Mute sends 0, and Up moves from 0 to 1 and sends 1. That move drops the remembered 35, so
    // the next click mutes again and sends 0 instead of unmuting.
    void aMoveWhileMutedEndsTheMute()
    {
        Strip s;
        s.setRow(1, 35, 80);
        s.act(1, ClickMute);
        s.act(1, KeyUp);
        s.act(1, ClickMute);
        QVERIFY(s.shows(1, 0));
        QCOMPARE(s.frames.frames(), s.volumeFrames(1, {0, 1, 0}));
    }

    // The maximum is lowered in the settings dialog while the channel is
    // muted: unmuting brings back no more than the new maximum.
    void unmuteStaysWithinALoweredMaximum()
    {
        // Row 0 of the settings dialog holds the music maximum; typing 20 there sets the store at
        // once, while the row is still muted.
        Strip s;
        s.setRow(0, 35, 80);
        s.act(0, ClickMute);
        typeInto(s.strip.systemControl()->lineEditAt(0), "20");
        QCOMPARE(musicMaxVolume, 20);
        s.act(0, ClickMute);
        // The remembered 35 is cut to the new maximum of 20, and 20 is what the unmute sends.
        QVERIFY(s.shows(0, 20));
        QCOMPARE(s.frames.frames(), s.volumeFrames(0, {0, 20}));
    }

    // Dragging a maximum below the volume takes the volume down with it
    // without sending a volume; the unit limits the volume itself.
    void aMaximumLoweredBelowTheVolumeTakesItDown()
    {
        Strip s;
        s.setRow(2, 50, 80);
        QSlider *maximum = s.strip.systemControl()->sliderAt(2);
        // Fifty Left presses take the maximum from 80 down to 30, one step each.
        for (int v = 80; v > 30; --v)
            QTest::keyClick(maximum, Qt::Key_Left);
        QCOMPARE(effectMaxVolume, 30);
        QVERIFY(s.shows(2, 30));
        // The volume, 50 before, follows the maximum down to 30 in the store and on screen, but no
        // write goes out.
        QCOMPARE(s.frames.count(), 0);
        // Up at the new maximum cannot raise the volume past 30.
        s.act(2, KeyUp);
        QVERIFY(s.shows(2, 30));
    }

    // The shown column is what refresh leaves in the store and on screen. A value above the
    // maximum stays, -1 becomes 0, and 200 becomes 80, the top of the slider's range.
    void refreshShowsTheStore_data()
    {
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("shown");
        QTest::newRow("within the maximum") << 42 << 80 << 42;
        QTest::newRow("above the maximum") << 70 << 60 << 70;
        QTest::newRow("a signed byte of -1") << -1 << 80 << 0;
        QTest::newRow("above the slider's range") << 200 << 60 << 80;
    }

    // Field, slider and glyph all show what the refresh leaves in the store,
    // whatever the field showed before; nothing is sent.
    void refreshShowsTheStore()
    {
        // The field first shows a typed 15, so the check proves that refresh overwrites an edited
        // field; clearing the frames removes that typing's write.
        QFETCH(int, volume);
        QFETCH(int, maximum);
        QFETCH(int, shown);
        Strip s;
        s.setRow(0, 10, 80);
        s.act(0, TypeText, "15");
        s.frames.clear();
        musicVolume = volume;
        musicMaxVolume = maximum;
        // The store is set directly, with no operator action, before the refresh.
        s.strip.refreshFromStore();
        QVERIFY(s.shows(0, shown));
        QCOMPARE(s.frames.count(), 0);
    }

    void refreshKeepsAMuteOnlyWhileTheVolumeStaysZero()
    {
        // First half: mute, then refresh while the volume is still 0; the following unmute brings
        // back the remembered 35.
        Strip s;
        s.setRow(0, 35, 80);
        s.act(0, ClickMute);
        s.strip.refreshFromStore();
        s.act(0, ClickMute);
        QVERIFY(s.shows(0, 35));

        // Second half: mute again, but the store reads 12 by the time of the refresh. The
        // remembered volume is dropped, so the next click mutes the 12 and leaves 0.
        s.act(0, ClickMute);
        musicVolume = 12; // set on the unit's panel meanwhile
        s.strip.refreshFromStore();
        s.act(0, ClickMute);
        QVERIFY(s.shows(0, 0));
    }

    // Typing, muting and stepping all reach the unit's image.
    void volumesLandInTheUnit()
    {
        // A running simulated unit with the link up, so writes from the strip reach its parameter
        // image.
        SerialUnit unit;
        QVERIFY(unit.bringUp());
        Strip s;
        s.setRow(0, 10, 80);
        s.setRow(1, 30, 80);
        // Row 2 starts at 50 with a maximum of 60.
        s.setRow(2, 50, 60);
        s.act(0, TypeText, "42");
        s.act(1, ClickMute);
        s.act(2, KeyEnd); // above the maximum: 50 again
        s.act(2, KeyDown);
        // settle waits for the queued writes to be handled before the unit's image is read. Row 2
        // ends at 49, one step below the 50 that End snapped back to.
        QVERIFY(unit.settle());
        QCOMPARE(unit.unit.parameter(2, 0x06), 42);
        QCOMPARE(unit.unit.parameter(3, 0x07), 0);
        QCOMPARE(unit.unit.parameter(4, 0x1A), 49);
        s.act(1, ClickMute);
        // Unmuting the microphone row sends 30 again, which the unit must reach.
        QVERIFY(unit.waitForParameter(3, 0x07, 30));
    }

    void connectAsksForTheSerialLinkOnceAndDisconnectsWhenUp()
    {
        SerialUnit unit;
        Strip s;
        // Counts CommunicationStart emissions; each one's argument is the link type asked for.
        QSignalSpy starts(&s.strip, &MainControl::CommunicationStart);
        QPushButton *connect = s.strip.findChild<QPushButton *>("pushButton_conn");
        QLabel *label = s.strip.findChild<QLabel *>("label_conn");
        QTest::mouseClick(connect, Qt::LeftButton);
        // A second click while waiting starts nothing more: only one CommunicationStart is seen.
        QTest::mouseClick(connect, Qt::LeftButton);
        QCOMPARE(starts.count(), 1);
        QCOMPARE(starts[0][0].toInt(), int(LinkType_Serial));
        // A started connect leaves both global flags set and the strip in its waiting look,
        // checked through the label's text and colour and the button's image.
        QVERIFY(operationBusy);
        QVERIFY(connectSequenceActive);
        QCOMPARE(s.strip.connectState(), MainControl::ConnectState_Waiting);
        QCOMPARE(label->text(), QStringLiteral("请稍后......"));
        QCOMPARE(label->styleSheet(), QStringLiteral("color: rgb(255,140,0);"));
        QCOMPARE(connect->styleSheet(), QStringLiteral("border-image: url(:/Image/img/off.png);"));
        // The worker reports the serial link up, but the strip stays in its waiting state until
        // the rest of the sequence.
        QVERIFY(QTest::qWaitFor([&] { return unit.client.statuses.contains(LinkStatus_SerialConnected); }));

        // The tab view's part of the sequence, by hand.
        unit.client.send(linkControl(true));
        QVERIFY(QTest::qWaitFor([&] { return unit.unit.linkOn(); }));
        // With the flags cleared and the state Connected, the next click is expected to disconnect
        // rather than start a link.
        operationBusy = false;
        connectSequenceActive = false;
        s.strip.setConnectState(MainControl::ConnectState_Connected);

        QTest::mouseClick(connect, Qt::LeftButton);
        // Disconnecting sends just the link-off frame and marks the strip busy again; no new
        // CommunicationStart follows.
        QCOMPARE(s.frames.frames(), QList<Outgoing>{linkControl(false)});
        QVERIFY(operationBusy);
        QVERIFY(QTest::qWaitFor([&] { return !unit.unit.linkOn(); }));
        QCOMPARE(starts.count(), 1);
    }

    // A TCP link already up makes the connect button do nothing: no start, no frame, and not busy.
    void connectIgnoresATcpLink()
    {
        SerialUnit unit;
        unit.client.start(LinkType_Tcp);
        QVERIFY(QTest::qWaitFor([&] { return unit.client.statuses.contains(LinkStatus_TcpConnected); }));
        Strip s;
        QSignalSpy starts(&s.strip, &MainControl::CommunicationStart);
        QTest::mouseClick(s.strip.findChild<QPushButton *>("pushButton_conn"), Qt::LeftButton);
        QCOMPARE(starts.count(), 0);
        QCOMPARE(s.frames.count(), 0);
        QVERIFY(!operationBusy);
    }

    // For each state: the button's border image, the label in the default language and in English,
    // and the label's colour. Every state but Connected uses the off image and orange text.
    void connectStatesShowImageAndLabel_data()
    {
        QTest::addColumn<MainControl::ConnectState>("state");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("style");
        const QString off = "border-image: url(:/Image/img/off.png);";
        const QString orange = "color: rgb(255,140,0);";
        QTest::newRow("not connected") << MainControl::ConnectState_NotConnected << off << "设备未连接"
                                       << "Not Connected" << orange;
        QTest::newRow("waiting") << MainControl::ConnectState_Waiting << off << "请稍后......" << "Please later..."
                                 << orange;
        QTest::newRow("connected") << MainControl::ConnectState_Connected << "border-image: url(:/Image/img/on.png);"
                                   << "已连接" << "Connected" << "color:#00EE00;";
        QTest::newRow("disconnected") << MainControl::ConnectState_Disconnected << off << "设备已断开" << "Disconnect"
                                      << orange;
    }

    // A language change reads the label again from its state, even while the
    // link is up in the middle of a connect sequence.
    void connectStatesShowImageAndLabel()
    {
        QFETCH(MainControl::ConnectState, state);
        QFETCH(QString, image);
        QFETCH(QString, chinese);
        QFETCH(QString, english);
        QFETCH(QString, style);
        SerialUnit unit;
        QVERIFY(unit.bringUp());
        Strip s;
        QPushButton *connect = s.strip.findChild<QPushButton *>("pushButton_conn");
        QLabel *label = s.strip.findChild<QLabel *>("label_conn");
        // Setting the state alone updates the button and the label; the checks read them back
        // straight away.
        s.strip.setConnectState(state);
        QCOMPARE(s.strip.connectState(), state);
        QCOMPARE(connect->styleSheet(), image);
        QCOMPARE(label->text(), chinese);
        QCOMPARE(label->styleSheet(), style);
        {
            EnglishTexts en;
            QVERIFY(en.loaded);
            s.strip.retranslate();
            QCOMPARE(label->text(), english);
        }
        s.strip.retranslate();
        QCOMPARE(label->text(), chinese);
        QCOMPARE(label->styleSheet(), style);
        QCOMPARE(connect->styleSheet(), image);
    }

    // Square and centred in the space its row gives it, after resizes and
    // after the layout passes that new label texts and styles bring.
    void connectButtonStaysSquare()
    {
        Strip s;
        QPushButton *connect = s.strip.findChild<QPushButton *>("pushButton_conn");
        QWidget *left = s.strip.findChild<QWidget *>("widget_5");
        QWidget *right = s.strip.findChild<QWidget *>("widget_6");
        // The cell is the gap between widget_5's right edge and widget_6's left edge, spanning
        // widget_5's height.
        const auto cell = [&] {
            return QRect(QPoint(left->geometry().right() + 1, left->y()),
                         QPoint(right->x() - 1, left->geometry().bottom()));
        };
        const auto check = [&](const char *when) {
            // Posted events are delivered first, so the geometry read reflects any relayout that
            // state, text or size changes queued; a mismatch is logged with both rectangles before
            // the result is returned.
            QCoreApplication::sendPostedEvents();
            if (connect->geometry() != squareCentredIn(cell()))
                qWarning() << when << connect->geometry() << "in" << cell();
            return connect->geometry() == squareCentredIn(cell());
        };
        QVERIFY(check("shown"));
        // Rules out a button shrunk to a few pixels, which could still pass as a centred square.
        QVERIFY(connect->width() > 20);
        s.strip.setConnectState(MainControl::ConnectState_Waiting);
        QVERIFY(check("waiting"));
        s.strip.setConnectState(MainControl::ConnectState_Connected);
        QVERIFY(check("connected"));
        {
            EnglishTexts en;
            s.strip.retranslate();
            QVERIFY(check("retranslated"));
        }
        // Resizing makes the cell wider than tall, then taller than wide, so the square must
        // follow the shorter side in both directions.
        s.strip.resize(400, 625); // a cell wider than tall
        QVERIFY(check("wide"));
        QVERIFY(cell().width() > cell().height());
        s.strip.resize(165, 900); // taller than wide
        QVERIFY(check("tall"));
        QVERIFY(cell().height() > cell().width());
    }

    void retranslateSetsCaptionsAndButtons()
    {
        Strip s;
        // Reads the generic text property, so labels and buttons are fetched the same way; the
        // buttons' texts start with an icon-font character and a space.
        const auto text = [&](const char *name) { return s.strip.findChild<QWidget *>(name)->property("text").toString(); };
        QCOMPARE(text("label_1"), QStringLiteral("音乐"));
        QCOMPARE(text("pushButton_save"), QChar(0xE614) + QStringLiteral(" 上传数据到电脑"));
        EnglishTexts en;
        s.strip.retranslate();
        QCOMPARE(text("label_1"), QStringLiteral("MUS"));
        QCOMPARE(text("label_2"), QStringLiteral("MIC"));
        QCOMPARE(text("label_3"), QStringLiteral("EFF"));
        QCOMPARE(text("pushButton_save"), QChar(0xE614) + QStringLiteral(" Save To PC"));
        QCOMPARE(text("pushButton_outDevice"), QChar(0xE73C) + QStringLiteral(" Recall From PC"));
        QCOMPARE(text("pushButton_systemSet"), QChar(0xE67B) + QStringLiteral(" System Set"));
        // The settings dialog's title is retranslated along with the strip.
        QCOMPARE(s.strip.systemControl()->windowTitle(), QStringLiteral("System Set"));
        // With no stored language setting, the language button still reads English after
        // retranslating.
        QCOMPARE(text("pushButton_ChEn"), QStringLiteral("English"));
    }

    // In English the button texts are longest; they must still fit.
    void buttonTextsFitInBothLanguages()
    {
        // The Chinese pass runs first, then the English one. The optional holds the translator for
        // one pass only; the Strip is built after the translator is installed and destroyed before
        // it, since locals die in reverse order.
        for (bool english : {false, true}) {
            std::optional<EnglishTexts> en;
            if (english)
                en.emplace();
            Strip s;
            s.strip.retranslate();
            for (const char *name : {"pushButton_save", "pushButton_outDevice", "pushButton_systemSet", "pushButton_ChEn"}) {
                auto *button = s.strip.findChild<QPushButton *>(name);
                // The width the text needs in the button's own font, compared with the button's
                // width; the failure message names the pass, the button and both widths.
                const int needed = QFontMetrics(button->font()).horizontalAdvance(button->text());
                QVERIFY2(needed <= button->width(), qPrintable(QString("%1 %2: %3 px in %4").arg(english).arg(name).arg(needed).arg(button->width())));
            }
            // When this environment variable names a directory, each pass saves a picture of the
            // strip there, named by language; when it is unset, nothing is written.
            const QString dir = qEnvironmentVariable("SONOVEIL_RENDER_DIR");
            if (!dir.isEmpty())
                s.strip.grab().save(QString("%1/strip_%2.png").arg(dir, english ? "en" : "zh"));
        }
    }

    // stored is written to the language key of the settings file. The button must show the other
    // language, and its first click must emit first, the language to switch to.
    void languageButtonOffersTheOtherLanguage_data()
    {
        QTest::addColumn<QString>("stored"); // empty: no settings file
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("first");
        QTest::newRow("no settings file") << "" << "English" << 1;
        QTest::newRow("chinese") << "0" << "English" << 1;
        QTest::newRow("english") << "1" << "中文" << 0;
        // Text that is not a number falls back to Chinese, like a missing file.
        QTest::newRow("not a number") << "abc" << "English" << 1;
        // Start-up installs English for a stored 1 only; the button must not
        // offer Chinese while Chinese is on show.
        QTest::newRow("2") << "2" << "English" << 1;
        QTest::newRow("-1") << "-1" << "English" << 1;
    }

    void languageButtonOffersTheOtherLanguage()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(int, first);
        // Nothing is written for the empty case, so the strip finds no settings file; cleanup
        // deletes the file after each row.
        if (!stored.isEmpty())
            QVERIFY(writeIni("./translations/user.ini", "language", stored));
        Strip s;
        QSignalSpy changes(&s.strip, &MainControl::ChangeLanguage);
        auto *button = s.strip.findChild<QPushButton *>("pushButton_ChEn");
        QCOMPARE(button->text(), shown);
        // Two clicks switch there and back: for a stored 1, the first emits 0 and the second 1,
        // and the button's text ends as it began.
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes[0][0].toInt(), first);
        QCOMPARE(changes[1][0].toInt(), 1 - first);
        QCOMPARE(button->text(), shown);
    }

    void fontsFollowTheScreen()
    {
        Strip s;
        // A refresh comes first, so the fonts are checked after the store has been shown as well.
        s.strip.refreshFromStore();
        // Pixel sizes come from point sizes at the screen's logical DPI, px = dpi × pt / 72
        // truncated: at 96 dpi, 12 pt gives 16 px and 10 pt gives 13 px.
        const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
        const auto font = [&](const char *name) { return s.strip.findChild<QWidget *>(name)->font(); };
        QCOMPARE(font("label_conn").family(), QStringLiteral("Microsoft YaHei"));
        QCOMPARE(font("label_conn").pixelSize(), int(dpi * 12 / 72));
        QCOMPARE(font("label_conn").weight(), int(QFont::Normal));
        for (const char *name : {"pushButton_ChEn", "label_1", "label_2", "label_3"}) {
            QCOMPARE(font(name).family(), QStringLiteral("Microsoft YaHei"));
            QCOMPARE(font(name).pixelSize(), int(dpi * 10 / 72));
        }
        // The icon-bearing buttons use the icon font's family at the 10-point size.
        for (const char *name : {"pushButton_save", "pushButton_outDevice", "pushButton_systemSet", "pushButton_4",
                                 "pushButton_5", "pushButton_6"}) {
            QCOMPARE(font(name).family(), iconFont.family());
            QCOMPARE(font(name).pixelSize(), int(dpi * 10 / 72));
        }
    }

    // The settings button waits for the dialog, which closes with Escape.
    void settingsButtonRunsTheDialogModally()
    {
        Strip s;
        SystemControl *dialog = s.strip.systemControl();
        bool wasModal = false;
        // The timer fires inside the dialog's own event loop while mouseClick is blocked in it. It
        // waits until the dialog is the active modal widget, records that it is modal and visible,
        // then presses Escape to close it and let the click return.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() != dialog)
                return;
            wasModal = dialog->isModal() && dialog->isVisible();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        closer.start(10);
        QTest::mouseClick(s.strip.findChild<QPushButton *>("pushButton_systemSet"), Qt::LeftButton);
        // Had the dialog not run modally, the click would return at once, the timer would never
        // see the dialog, and wasModal would stay false.
        QVERIFY(wasModal);
        QVERIFY(!dialog->isVisible());
    }
};

QTEST_MAIN(TestControlStrip)
#include "test_control_strip.moc"
