// The whole program in one process, used as the operator uses it: clicks on
// the main window's strip, pages and title bar, with the simulated unit on a
// pseudo-terminal behind the link.

#include "bandwidgethelper.h"
#include "centreout.h"
#include "communicationthread.h"
#include "conversions.h"
#include "effect.h"
#include "form1.h"
#include "frames.h"
#include "maincontrol.h"
#include "mainform.h"
#include "mainview.h"
#include "mainwindow.h"
#include "microphone.h"
#include "modalanswerer.h"
#include "music.h"
#include "mylineedit.h"
#include "pagetest.h"
#include "parameterblocks.h"
#include "parameterstore.h"
#include "shellexpect.h"
#include "startup.h"
#include "subwooferout.h"
#include "systemcontrol.h"
#include "test_control_support.h"
#include "ui_mainform.h"
#include "ui_mainview.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTabBar>
#include <QtTest>

namespace {

const Shown connected{"连接完成！", "     设备连接完成！", infoIcon};
const Shown serialSilent{"设备没反应了！", "请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！", errorIcon};
const Shown serialFailed{"连接设备失败！", "连接设备失败！请检查数据连接线是否接好，以及软件版本是否与设备配套！", errorIcon};
const Shown usbGone{"设备没反应了！", "USB接口已断开！", errorIcon};
const Shown exitQuestion{"系统", "\n你确定要退出系统？\n", messageBox};

Shown recalled(const char *text)
{
    return {QStringLiteral("调用完成！"), QString::fromUtf8(text), infoIcon};
}

const QString onImage = QStringLiteral("border-image: url(:/Image/img/on.png);");
const QString offImage = QStringLiteral("border-image: url(:/Image/img/off.png);");
const QString greenText = QStringLiteral("color:#00EE00;");
const QString orangeText = QStringLiteral("color: rgb(255,140,0);");

// The unit as the operator finds it: none of these is a factory value.
const Outgoing unitSettings[] = {
    byteWrite(2, 0x06, 35),             // music volume
    byteWrite(3, 0x07, 22),             // microphone volume
    byteWrite(8, 0x02, 60),             // music maximum volume
    byteWrite(8, 0x0B, 3),              // music input 3
    bandWrite(2, 0, 2.5f, -6.0f, 1000), // music band 1
    byteWrite(3, 0x02, 20),             // microphone low cut, as the unit's code
    bandWrite(3, 6, 4.0f, 9.0f, 12000), // microphone band 7
    wordWrite(4, 0x03, 1400),           // reverb high cut, 18 kHz
    modeRecall(ParamGroup_EffectMode, 5),
    byteWrite(6, 0x02, 44),             // centre music volume
    bandWrite(6, 1, 0.7f, 3.5f, 80),    // centre band 2
    byteWrite(7, 0x05, 12),             // subwoofer volume
};

// Sets the unit up over a link of the test's own, ended before the program
// starts, so that the program finds it as it was left.
bool putSettingsIntoUnit(SerialUnit &serial)
{
    if (!serial.bringUp())
        return false;
    for (const Outgoing &out : unitSettings)
        serial.client.send(out);
    const bool answered = serial.settle();
    serial.client.close();
    LinkClient::syncWithWorker();
    serial.unit.clearReceived();
    return answered && !CommunicationThread::instance()->linkUp;
}

QString gainShown(MainForm *tab, int band)
{
    return bandWidgetHelper.gainEdit(band, tab->form1->ui)->text();
}

QString storedLanguageValue()
{
    return QSettings(settingsFilePath, QSettings::IniFormat).value("config/language").toString();
}

// The main window on show, as the program starts it, its prompts answered.
struct Program {
    ModalAnswerer answers;
    MainWindow window;
    bool exposed = false;

    Program()
    {
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
    }

    MainView *view() const { return window.view(); }
    MainControl *strip() const { return view()->controlStrip(); }
    MainForm *tab(int channel) const { return view()->channelTab(channel); }
    QPushButton *button(const char *name) const { return window.findChild<QPushButton *>(name); }
    QPushButton *connectButton() const { return strip()->findChild<QPushButton *>("pushButton_conn"); }
    QLabel *linkLabel() const { return strip()->findChild<QLabel *>("label_conn"); }
    QLineEdit *stripField(int row) const { return strip()->lineEditAt(row); }

    void clickConnect() { QTest::mouseClick(connectButton(), Qt::LeftButton); }

    // Connects through the strip and waits for the connect to end.
    bool connectToUnit()
    {
        const int before = answers.shown.size();
        if (!exposed)
            return false;
        clickConnect();
        return answers.waitForShown(before + 1) && answers.shown.last() == connected;
    }

    void showTab(int channel)
    {
        QTabBar *bar = view()->ui->tabWidget->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(channel).center());
    }

    QPushButton *modeButton(int channel, int mode) const
    {
        switch (channel) {
        case Channel_Music: return tab(channel)->music->modeButtonAt(mode);
        case Channel_Microphone: return tab(channel)->microphone->modeButtonAt(mode);
        case Channel_Effect: return tab(channel)->effect->modeButtonAt(mode);
        }
        return nullptr;
    }

    // The connect indicator as the operator reads it: image, label, colour.
    QStringList indicator() const
    {
        return {connectButton()->styleSheet(), linkLabel()->text(), linkLabel()->styleSheet()};
    }
};

const QStringList shownConnected{onImage, "已连接", greenText};
const QStringList shownWaiting{offImage, "请稍后......", orangeText};
const QStringList shownNotConnected{offImage, "设备未连接", orangeText};
const QStringList shownDisconnected{offImage, "设备已断开", orangeText};

bool linkUp()
{
    LinkClient::syncWithWorker();
    return CommunicationThread::instance()->linkUp;
}

} // namespace

class TestProgramInProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        installFontSubstitutes();
        // A test's window closing must not end the test's event loops.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        QFile::remove(settingsFilePath);
        operationBusy = false;
        connectSequenceActive = false;
    }

    // The operator connects to a unit whose settings differ from the
    // defaults: the program reads it whole and shows it; a second click
    // ends the link.
    void connectReadsAndShowsTheUnit()
    {
        SerialUnit serial;
        QVERIFY(putSettingsIntoUnit(serial));
        Program program;
        QVERIFY(program.exposed);

        program.clickConnect();
        QCOMPARE(program.indicator(), shownWaiting);
        QVERIFY(operationBusy);
        QVERIFY(connectSequenceActive);
        QVERIFY(program.answers.waitForShown(1));
        QCOMPARE(program.answers.shown, QList<Shown>{connected});
        QCOMPARE(framesReceived(serial.unit), connectFrames());
        QCOMPARE(program.indicator(), shownConnected);
        QVERIFY(!operationBusy);
        QVERIFY(!connectSequenceActive);

        // What the pages and the strip show.
        QCOMPARE(program.stripField(0)->text(), QStringLiteral("35"));
        QCOMPARE(program.strip()->sliderAt(0)->value(), 35);
        QCOMPARE(program.stripField(1)->text(), QStringLiteral("22"));
        QCOMPARE(program.strip()->systemControl()->findChild<QLineEdit *>("lineEdit_1")->text(), QStringLiteral("60"));
        MainForm *music = program.tab(Channel_Music);
        QCOMPARE(music->music->inputButtonAt(2)->styleSheet(), selectedButtonStyle);
        QCOMPARE(music->music->inputButtonAt(0)->styleSheet(), normalButtonStyle);
        QCOMPARE(gainShown(music, 0), QStringLiteral("-6.0dB"));
        MainForm *microphone = program.tab(Channel_Microphone);
        QCOMPARE(microphone->microphone->lineEditAt(1)->text(), QString::number(freqIndexToHz(20)) + "Hz");
        QCOMPARE(gainShown(microphone, 6), QStringLiteral("9.0dB"));
        MainForm *effect = program.tab(Channel_Effect);
        QCOMPARE(effect->effect->lineEditAt(1)->text(), QStringLiteral("18KHz"));
        QCOMPARE(effect->effect->modeButtonAt(5)->styleSheet(), selectedButtonStyle);
        MainForm *centre = program.tab(Channel_Centre);
        QCOMPARE(centre->centreOut->lineEditAt(0)->text(), QStringLiteral("44"));
        QCOMPARE(gainShown(centre, 1), QStringLiteral("3.5dB"));
        QCOMPARE(program.tab(Channel_Subwoofer)->subwooferOut->lineEditAt(2)->text(), QStringLiteral("12"));

        // The store holds exactly the unit's blocks.
        const QVector<double> afterConnect = storeSnapshot();
        initDefaults();
        for (int n : {1, 2, 3, 5})
            QVERIFY(decodeParameterBlock(serial.unit.block(n)));
        QCOMPARE(afterConnect, storeSnapshot());

        program.clickConnect();
        QTRY_COMPARE_WITH_TIMEOUT(program.indicator(), shownDisconnected, 10000);
        QCOMPARE(framesReceived(serial.unit).last(), linkControl(false).data);
        QVERIFY(!serial.unit.linkOn());
        QVERIFY(!linkUp());
        QVERIFY(!operationBusy);
        QCOMPARE(program.answers.shown.size(), 1);
    }

    void connectFailures_data()
    {
        QTest::addColumn<QString>("trouble");
        QTest::addColumn<QList<QByteArray>>("frames");
        QTest::addColumn<QStringList>("shownAfter");
        QTest::addColumn<Shown>("prompt");

        QTest::newRow("no port") << "no port" << QList<QByteArray>{} << shownNotConnected << serialFailed;
        QTest::newRow("probe unanswered") << "probe unanswered" << QList<QByteArray>{} << shownNotConnected << serialFailed;
        // The worker gives up in the middle of the connect: no link is left.
        QTest::newRow("unit silent from block 3") << "silent" << connectFrames(3) << shownNotConnected << serialSilent;
        QTest::newRow("junk before the link-on acknowledgement") << "junk" << connectFrames() << shownConnected << connected;
        QTest::newRow("unit vanishes at block 2") << "vanishes" << connectFrames(2) << shownNotConnected << usbGone;
    }

    void connectFailures()
    {
        QFETCH(QString, trouble);
        QFETCH(QList<QByteArray>, frames);
        QFETCH(QStringList, shownAfter);
        QFETCH(Shown, prompt);
        SerialUnit serial;
        prepareConnectTrouble(serial, trouble);
        Program program;
        QVERIFY(program.exposed);

        program.clickConnect();
        QVERIFY(followConnectTrouble(serial, trouble));
        QVERIFY(program.answers.waitForShown(1));
        QCOMPARE(program.answers.shown, QList<Shown>{prompt});
        QCOMPARE(framesReceived(serial.unit), frames);
        QCOMPARE(program.indicator(), shownAfter);
        // Only the completed connect leaves a link up.
        QCOMPARE(linkUp(), trouble == "junk");
        QVERIFY(!operationBusy);
        QVERIFY(!connectSequenceActive);

        if (trouble == "silent") {
            // The unit answers again: the next click probes and links on
            // afresh, with no link off to wait out first.
            serial.unit.setSilent(false);
            serial.unit.clearReceived();
            QVERIFY(program.connectToUnit());
            QCOMPARE(framesReceived(serial.unit), connectFrames());
            QVERIFY(serial.unit.countOf(QByteArray(1, '\x40')) > 0);
            QCOMPARE(program.indicator(), shownConnected);
        } else if (trouble == "junk") {
            // The link-off acknowledgement comes behind the same junk.
            program.clickConnect();
            QTRY_COMPARE_WITH_TIMEOUT(program.indicator(), shownDisconnected, 10000);
            QVERIFY(!serial.unit.linkOn());
            QVERIFY(!linkUp());
        } else if (trouble != "vanishes") {
            // Nothing is left busy: the next click tries again.
            serial.unit.setProbeReply("R:");
            LinkClient::aimAt(serial.unit);
            QVERIFY(program.connectToUnit());
        }
    }

    void modeRecalls_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("modeByte");
        QTest::addColumn<Shown>("prompt");
        // Where the unit keeps each channel's mode in its system block.
        QTest::newRow("music") << int(Channel_Music) << 2 << 3 << recalled("音乐模式调用完成！");
        QTest::newRow("microphone") << int(Channel_Microphone) << 1 << 8 << recalled("话筒模式调用完成！");
        QTest::newRow("effect") << int(Channel_Effect) << 4 << 13 << recalled("效果模式调用完成！");
    }

    // A mode button asks the unit for the mode; its answer is shown on the
    // channel's tab and announced.
    void modeRecalls()
    {
        QFETCH(int, channel);
        QFETCH(int, mode);
        QFETCH(int, modeByte);
        QFETCH(Shown, prompt);
        SerialUnit serial;
        Program program;
        QVERIFY(program.connectToUnit());
        // The mode holds another band 2 than the connect read.
        serial.client.send(bandWrite(channelGroup(channel), 1, 3.0f, 7.5f, 2000));
        QVERIFY(serial.settle());
        QVERIFY(gainShown(program.tab(channel), 1) != QStringLiteral("7.5dB"));

        program.showTab(channel);
        QCOMPARE(program.view()->ui->tabWidget->currentIndex(), channel);
        QTest::mouseClick(program.modeButton(channel, mode), Qt::LeftButton);
        QVERIFY(program.answers.waitForShown(2));
        QCOMPARE(program.answers.shown.last(), prompt);
        QCOMPARE(int(serial.unit.block(DataBlock_System).at(modeByte)), mode);
        QCOMPARE(gainShown(program.tab(channel), 1), QStringLiteral("7.5dB"));
        QCOMPARE(program.modeButton(channel, mode)->styleSheet(), selectedButtonStyle);
        QCOMPARE(program.modeButton(channel, 0)->styleSheet(), normalButtonStyle);
        QCOMPARE(program.indicator(), shownConnected);
        QVERIFY(!connectSequenceActive);
        const QVector<double> afterRecall = storeSnapshot();
        QVERIFY(decodeParameterBlock(serial.unit.block(channel + 1)));
        QCOMPARE(storeSnapshot(), afterRecall);
    }

    // A unit that stops answering can still be disconnected from the strip.
    void silentUnitCanStillBeDisconnected()
    {
        SerialUnit serial;
        Program program;
        QVERIFY(program.connectToUnit());
        serial.unit.setSilent(true);
        program.clickConnect();
        QVERIFY(program.answers.waitForShown(2));
        QCOMPARE(program.answers.shown.last(), serialSilent);
        QCOMPARE(program.indicator(), shownDisconnected);
        QVERIFY(!linkUp());
        QVERIFY(!operationBusy);

        // And connected again once it answers.
        serial.unit.setSilent(false);
        QVERIFY(program.connectToUnit());
        QCOMPARE(program.indicator(), shownConnected);
    }

    void editsReachTheUnit_data()
    {
        QTest::addColumn<int>("channel"); // -1: the strip
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("value");
        QTest::newRow("subwoofer volume") << int(Channel_Subwoofer) << 2 << "40" << 7 << 0x05 << 40;
        QTest::newRow("microphone low cut") << int(Channel_Microphone) << 1 << "120" << 3 << 0x02 << freqHzToIndex(120);
        QTest::newRow("music volume on the strip") << -1 << 0 << "57" << 2 << 0x06 << 57;
    }

    void editsReachTheUnit()
    {
        QFETCH(int, channel);
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(int, group);
        QFETCH(int, param);
        QFETCH(int, value);
        SerialUnit serial;
        Program program;
        QVERIFY(program.connectToUnit());
        QLineEdit *field = program.stripField(row);
        if (channel == Channel_Subwoofer)
            field = program.tab(channel)->subwooferOut->lineEditAt(row);
        else if (channel == Channel_Microphone)
            field = program.tab(channel)->microphone->lineEditAt(row);
        if (channel >= 0)
            program.showTab(channel);
        typeInto(field, typed);
        QVERIFY(serial.waitForParameter(group, param, value));
        QCOMPARE(program.answers.shown.size(), 1);
    }

    void exitWithTheLinkUp_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("OK") << "确定";
        QTest::newRow("cancel") << "取消";
    }

    // The title bar's close button with the link up: on OK the unit is told
    // before the window goes; on cancel nothing happens.
    void exitWithTheLinkUp()
    {
        QFETCH(QString, answer);
        SerialUnit serial;
        Program program;
        QVERIFY(program.connectToUnit());
        QVERIFY(serial.unit.linkOn());
        FrameRecorder sent(&program.window);
        const int received = serial.unit.received().size();

        program.answers.boxAnswer = answer;
        QTest::mouseClick(program.button("pushButton_Close"), Qt::LeftButton);
        QCOMPARE(program.answers.shown.last(), exitQuestion);
        if (answer == "确定") {
            QVERIFY(!program.window.isVisible());
            QCOMPARE(framesReceived(serial.unit).last(), linkControl(false).data);
            QVERIFY(!serial.unit.linkOn());
            QVERIFY(!linkUp());
        } else {
            QVERIFY(program.window.isVisible());
            QCOMPARE(sent.count(), 0);
            QVERIFY(linkUp());
            QCOMPARE(serial.unit.received().size(), received);
            QVERIFY(serial.unit.linkOn());
            QCOMPARE(program.indicator(), shownConnected);
        }
    }

    // While the confirmed exit waits for the unit to answer link off, the
    // operator presses close once more and the unit is unplugged: the exit
    // ends with no prompt and no second question.
    void anUnplugDuringTheExitHoldsNothing()
    {
        SerialUnit serial;
        Program program;
        QVERIFY(program.connectToUnit());
        serial.unit.silenceFrom(linkControl(false).data);
        QList<int> codes; // as the window's thread receives them
        connect(CommunicationThread::instance(), &CommunicationThread::CommunicationCheckout, &program.window,
                [&codes](int code) { codes << code; });
        program.answers.boxAnswer = QStringLiteral("确定");
        QTimer whileWaiting;
        connect(&whileWaiting, &QTimer::timeout, [&] {
            if (serial.unit.countOf(linkControl(false).data) == 0)
                return;
            whileWaiting.stop();
            QTest::mouseClick(program.button("pushButton_Close"), Qt::LeftButton);
            serial.unit.vanish();
        });
        whileWaiting.start(5);

        QTest::mouseClick(program.button("pushButton_Close"), Qt::LeftButton);
        QVERIFY(!whileWaiting.isActive());
        QVERIFY(!program.window.isVisible());
        QCOMPARE(program.answers.shown, (QList<Shown>{connected, exitQuestion}));
        // The unplug did come while the exit waited.
        QCOMPARE(codes, QList<int>{LinkStatus_SerialDeviceRemoved});
        QVERIFY(!linkUp());
    }

    // The strip's language button, both ways, while connected.
    void languageSwitchBothWays()
    {
        SerialUnit serial;
        QVERIFY(putSettingsIntoUnit(serial));
        Program program;
        QVERIFY(program.connectToUnit());
        QPushButton *language = program.button("pushButton_ChEn");
        QCOMPARE(language->text(), QStringLiteral("English"));
        const QString saveGlyph(QChar(0xE614));

        struct Texts {
            QString button;
            QStringList tabs;
            QString link, save, caption, settingsTitle, eqType, stored;
        };
        const Texts english{"中文", {"Music", "MIC", "EFF", "CEN", "SUB"}, "Connected", saveGlyph + " Save To PC",
                            "MUS", "System Set", "PEQ", "1"};
        const Texts chinese{"English", {"音乐", "麦克风", "效果", "中置输出", "超低音输出"}, "已连接",
                            saveGlyph + " 上传数据到电脑", "音乐", "系统设置", "参量", "0"};
        for (const Texts &want : {english, chinese}) {
            QTest::mouseClick(language, Qt::LeftButton);
            QCoreApplication::processEvents(); // the language change comes as an event
            QCOMPARE(language->text(), want.button);
            for (int i = 0; i < ChannelCount; ++i)
                QCOMPARE(program.view()->ui->tabWidget->tabText(i), want.tabs[i]);
            QCOMPARE(program.linkLabel()->text(), want.link);
            QCOMPARE(program.button("pushButton_save")->text(), want.save);
            QCOMPARE(program.strip()->findChild<QLabel *>("label_1")->text(), want.caption);
            QCOMPARE(program.strip()->systemControl()->windowTitle(), want.settingsTitle);
            for (int i = 0; i < ChannelCount; ++i)
                QCOMPARE(program.tab(i)->ui->label->text(), want.eqType);
            QCOMPARE(storedLanguageValue(), want.stored);

            program.window.setWindowTitle("Sonoveil_V1.0_ChEn");
            const QImage shot = program.window.grab().toImage();
            QCOMPARE(shot.size(), QSize(1090, 666));
            const QString name = QStringLiteral("program-connected-%1.png").arg(want.stored == "1" ? "en" : "zh");
            const QString dir = qEnvironmentVariable("SONOVEIL_RENDER_DIR", QStringLiteral("."));
            QVERIFY(shot.save(dir + "/" + name));
        }
        QCOMPARE(program.answers.shown.size(), 1);
    }
};

QTEST_MAIN(TestProgramInProcess)
#include "test_program_inprocess.moc"
