// The reply handling: what the unit's answers and the link's status codes do
// to the store, the connect indicator, the pages and the prompts; first fed
// by hand, then on the live serial link to the simulated unit.

#include "communicationthread.h"
#include "conversions.h"
#include "frames.h"
#include "pagetest.h"
#include "parameterblocks.h"
#include "parameterstore.h"
#include "promptdialog.h"
#include "replyhandler.h"
#include "shellexpect.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

QStringList prompt(const char *title, const char *text, int kind)
{
    // Gives the same three-string shape that the Effects prompt operation records, with the kind
    // as its number, so expected and recorded prompts compare directly.
    return {QString::fromUtf8(title), QString::fromUtf8(text), QString::number(kind)};
}

// The expected prompt for each outcome, named by case; the kind marks it as info or error.
const QStringList connected = prompt("连接完成！", "     设备连接完成！", PromptKind_Info);
const QStringList musicRecalled = prompt("调用完成！", "音乐模式调用完成！", PromptKind_Info);
const QStringList microphoneRecalled = prompt("调用完成！", "话筒模式调用完成！", PromptKind_Info);
const QStringList effectRecalled = prompt("调用完成！", "效果模式调用完成！", PromptKind_Info);
const QStringList userRecalled = prompt("调用完成！", "用户模式调用完成！", PromptKind_Info);
const QStringList serialSilent = prompt("设备没反应了！", "请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！", PromptKind_Error);
const QStringList serialFailed = prompt("连接设备失败！", "连接设备失败！请检查数据连接线是否接好，以及软件版本是否与设备配套！", PromptKind_Error);
const QStringList tcpFailed = prompt("连接设备失败！", "连接设备失败！请检查网络是否状态良好，以及软件版本是否与设备配套！", PromptKind_Error);
const QStringList tcpSilent = prompt("设备没反应了！", "请检查网络状态以及设备状态，并重复当前操作以确保通讯正常！", PromptKind_Error);
const QStringList usbGone = prompt("设备没反应了！", "USB接口已断开！", PromptKind_Error);

// A block answer of `length` bytes (its whole length by default), every data byte 33.
QByteArray block(int n, int length = 0)
{
    // A length of 0 takes the block's full length from dataBlockLength. A given length skips that
    // lookup, so block(9, 60) works even for a number with no block. All bytes start as 0x21;
    // bytes 0 and 1 then become the header 0x10 and n, so block(2) begins 10 02.
    QByteArray out(length ? length : dataBlockLength(n), '\x21');
    out[0] = 0x10;
    out[1] = char(n);
    return out;
}

// One field each of blocks 1, 2, 3 and 5, to see whether a block was decoded.
int *fieldOf(int n)
{
    // Block 4 and unknown numbers get nullptr, and blocks() then checks only the handler's other
    // effects for them.
    switch (n) {
    case 1: return &musicOutLimit;
    case 2: return &micHCurve;
    case 3: return &effectMode;
    case 5: return &musicVolume;
    default: return nullptr;
    }
}

// What the handler did through its operations.
struct Effects {
    // The data of each frame passed to the send operation, in order.
    QList<QByteArray> sent;
    int closes = 0;
    int refreshAlls = 0;
    QList<int> refreshedTabs;
    QList<QStringList> prompts;
    // The indicator states in the order they were set.
    QList<int> states;
    // Answered by the link type operation unless currentLinkType is set.
    int linkType = LinkType_Serial;
    // Optional hooks run after recording, so LinkedHandler can pass frames and closes on to the
    // live link while the test still sees them.
    std::function<void(const Outgoing &)> onSend;
    std::function<void()> onClose;
    std::function<int()> currentLinkType;

    ReplyHandler::Operations operations()
    {
        // The entries follow the order of ReplyHandler::Operations: send, close, refresh all,
        // refresh one tab, prompt, indicator and link type. Every lambda captures this, so the
        // Effects must stay at its address and outlive any handler built from it.
        return {
            [this](const Outgoing &out) {
                sent << out.data;
                if (onSend)
                    onSend(out);
            },
            [this] {
                ++closes;
                if (onClose)
                    onClose();
            },
            [this] { ++refreshAlls; },
            [this](int channel) { refreshedTabs << channel; },
            [this](const QString &title, const QString &text, PromptKind kind) {
                prompts << QStringList{title, text, QString::number(kind)};
            },
            [this](LinkIndicator state) { states << state; },
            [this] { return currentLinkType ? currentLinkType() : linkType; },
        };
    }
};

// The handler on the live link, wired as the tab view wires it, with the
// connect button as the control strip runs it.
class LinkedHandler
{
public:
    // effects is declared before handler, so it is built first and the handler gets operations
    // that point at a live object. The hooks are filled in afterwards and still take effect,
    // because the lambdas check them at each call.
    explicit LinkedHandler(SerialUnit &serial)
        : serial(serial)
        , handler(effects.operations())
    {
        effects.onSend = [&serial](const Outgoing &out) { serial.client.send(out); };
        effects.onClose = [&serial] { serial.client.close(); };
        // The handler sees the worker's real link type rather than the Serial default.
        effects.currentLinkType = [] { return CommunicationThread::instance()->linkType.load(); };
        CommunicationThread *worker = CommunicationThread::instance();
        // Replies and status codes from the worker reach the handler as they do in the program.
        QObject::connect(worker, &CommunicationThread::ReadyRead, &handler, &ReplyHandler::CommunicationData);
        QObject::connect(worker, &CommunicationThread::CommunicationCheckout, &handler,
                         &ReplyHandler::CommunicationCheckout);
    }

    void pressConnect()
    {
        CommunicationThread *worker = CommunicationThread::instance();
        // A press is ignored while another operation is busy, or while a link of another kind is
        // in use.
        if ((worker->linkType != LinkType_None && worker->linkType != LinkType_Serial) || operationBusy)
            return;
        operationBusy = true;
        if (worker->linkUp) {
            const Outgoing off = linkControl(false);
            // The handler learns of the link-off frame before it goes out, so the acknowledgement
            // or give-up that follows is read as the end of the link.
            handler.frameSent(off.flag, off.data);
            serial.client.send(off);
            return;
        }
        // Waiting is recorded here rather than by the handler, because the control strip sets it
        // itself; tests expect it first in states.
        effects.states << LinkIndicator_Waiting;
        connectSequenceActive = true;
        serial.client.start(LinkType_Serial);
    }

    bool waitForPrompts(int count, int timeoutMs = 20000)
    {
        // Counts every prompt so far, so waitForPrompts(2) waits for a second prompt after the
        // first.
        return QTest::qWaitFor([&] { return effects.prompts.size() >= count; }, timeoutMs);
    }

    // Calls the free function of the same name on the simulated unit.
    QList<QByteArray> framesReceived() const { return ::framesReceived(serial.unit); }

    SerialUnit &serial;
    Effects effects;
    ReplyHandler handler;
};

} // namespace

class TestShellReplies : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Resets the store and the flags that the handler and the tests share, because earlier
        // tests leave them changed.
        initDefaults();
        operationBusy = false;
        connectSequenceActive = false;
    }

    void acknowledgements_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QList<QByteArray>>("frames");
        QTest::addColumn<bool>("linkEnded");

        // Leading noise, a stray R: or a doubled acknowledgement still act once, so a link-on row
        // asks for block 1 exactly once.
        const QByteArray on = acknowledgement(0x01, 0x7F);
        const QByteArray off = acknowledgement(0x01, 0x00);
        const QList<QByteArray> block1{blockRead(1).data};
        QTest::newRow("link on") << on << block1 << false;
        QTest::newRow("link on behind a late R:") << "R:" + on << block1 << false;
        QTest::newRow("link on behind noise") << QByteArray("\x00\xFF\x10", 3) + on << block1 << false;
        QTest::newRow("link on twice in one read") << on + on << block1 << false;
        QTest::newRow("link off") << off << QList<QByteArray>{} << true;
        QTest::newRow("link off behind a lone 35") << "\x35" + off << QList<QByteArray>{} << true;
        // The worker hands on the whole poll once the link acknowledgement is
        // anywhere in it; what comes first must not hide it.
        QTest::newRow("link on behind a lone 35 82") << QByteArray("\x35\x82", 2) + on << block1 << false;
        QTest::newRow("link off behind a late write acknowledgement") << acknowledgement(0x04, 0x02) + off
                                                                       << QList<QByteArray>{} << true;
        QTest::newRow("link off behind noise holding 35 82") << QByteArray("\x35\x82\xFF\xFF\x05", 5) + off
                                                             << QList<QByteArray>{} << true;
        QTest::newRow("a parameter write") << acknowledgement(0x02, 0x06) << QList<QByteArray>{} << false;
        // A truncated acknowledgement, or bytes that only look like part of one, send nothing and
        // change no flag.
        QTest::newRow("cut short after 35 82 01") << on.left(3) << QList<QByteArray>{} << false;
        QTest::newRow("35 82 alone") << on.left(2) << QList<QByteArray>{} << false;
        QTest::newRow("noise only") << QByteArray("R:\x01\x7F") << QList<QByteArray>{} << false;
    }

    void acknowledgements()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QList<QByteArray>, frames);
        QFETCH(bool, linkEnded);
        Effects fx;
        ReplyHandler handler(fx.operations());
        // Both flags are set as during a connect, so the rows show which replies clear them.
        operationBusy = true;
        connectSequenceActive = true;
        // A link-off frame counts as sent before every reply. A link-off acknowledgement then ends
        // the link, while a link-on one leaves the link off pending.
        handler.frameSent(linkControl(false).flag, linkControl(false).data);

        handler.CommunicationData(reply);
        QCOMPARE(fx.sent, frames);
        // Ending the link closes it once, sets Disconnected, clears both flags and drops the
        // pending link off; every other row leaves all of these as they were.
        QCOMPARE(fx.closes, linkEnded ? 1 : 0);
        QCOMPARE(fx.states, linkEnded ? QList<int>{LinkIndicator_Disconnected} : QList<int>{});
        QCOMPARE(operationBusy, !linkEnded);
        QCOMPARE(connectSequenceActive, !linkEnded);
        QCOMPARE(handler.linkOffPending(), !linkEnded);
        // No acknowledgement, in any row, raises a prompt.
        QVERIFY(fx.prompts.isEmpty());
    }

    void blocks_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("sequence");
        QTest::addColumn<bool>("decoded");
        QTest::addColumn<QList<QByteArray>>("frames");
        QTest::addColumn<QList<int>>("tabs");
        QTest::addColumn<int>("refreshAlls");
        QTest::addColumn<QStringList>("shown");

        const QList<QByteArray> none;
        // In the sequence each whole block asks for the next one; block 5 ends it with one refresh
        // of all and the connected prompt.
        QTest::newRow("block 1 in the sequence") << block(1) << true << true << QList<QByteArray>{blockRead(2).data} << QList<int>{} << 0 << QStringList{};
        QTest::newRow("block 2 in the sequence") << block(2) << true << true << QList<QByteArray>{blockRead(3).data} << QList<int>{} << 0 << QStringList{};
        QTest::newRow("block 3 in the sequence") << block(3) << true << true << QList<QByteArray>{blockRead(4).data} << QList<int>{} << 0 << QStringList{};
        // Block 4 is not decoded, yet it still moves the sequence on to block 5.
        QTest::newRow("block 4 in the sequence") << block(4) << true << false << QList<QByteArray>{blockRead(5).data} << QList<int>{} << 0 << QStringList{};
        QTest::newRow("block 5 ends the sequence") << block(5) << true << true << none << QList<int>{} << 1 << connected;
        // Outside the sequence a block is a recall. Block 1 refreshes tabs 0 to 4, block 2 tab 1
        // and block 3 tab 2. Block 5 refreshes all with the user prompt, and block 4 does nothing.
        QTest::newRow("music mode recalled") << block(1) << false << true << none << QList<int>{0, 1, 2, 3, 4} << 0 << musicRecalled;
        QTest::newRow("microphone mode recalled") << block(2) << false << true << none << QList<int>{1} << 0 << microphoneRecalled;
        QTest::newRow("effect mode recalled") << block(3) << false << true << none << QList<int>{2} << 0 << effectRecalled;
        QTest::newRow("block 4 on its own") << block(4) << false << false << none << QList<int>{} << 0 << QStringList{};
        QTest::newRow("block 5 on its own") << block(5) << false << true << none << QList<int>{} << 1 << userRecalled;
        // Bytes past the block's length are ignored, so the trailing acknowledgement does not end
        // the link.
        QTest::newRow("longer than its block") << block(2) + acknowledgement(1, 0) << true << true << QList<QByteArray>{blockRead(3).data} << QList<int>{} << 0 << QStringList{};

        QByteArray holdsLinkOff = block(1);
        // Overwrites the data from byte 2 with a link-off acknowledgement. The header still names
        // block 1, so the reply is decoded as block 1 and the link stays up.
        holdsLinkOff.replace(2, 4, acknowledgement(0x01, 0x00));
        QTest::newRow("block data that reads like link off") << holdsLinkOff << true << true << QList<QByteArray>{blockRead(2).data} << QList<int>{} << 0 << QStringList{};

        // Short blocks reach the handler only behind an acknowledgement that
        // completed another frame; they must not move anything on.
        QTest::newRow("short block 1 in the sequence") << block(1, 60) << true << false << none << QList<int>{} << 0 << QStringList{};
        QTest::newRow("short block 4 in the sequence") << block(4, 43) << true << false << none << QList<int>{} << 0 << QStringList{};
        QTest::newRow("short block 5 in the sequence") << block(5, 28) << true << false << none << QList<int>{} << 0 << QStringList{};
        QTest::newRow("short block 3 recalled") << block(3, 10) << false << false << none << QList<int>{} << 0 << QStringList{};
        // A number with no block moves nothing on.
        QTest::newRow("no such block") << block(9, 60) << true << false << none << QList<int>{} << 0 << QStringList{};
    }

    void blocks()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, sequence);
        QFETCH(bool, decoded);
        QFETCH(QList<QByteArray>, frames);
        QFETCH(QList<int>, tabs);
        QFETCH(int, refreshAlls);
        QFETCH(QStringList, shown);
        Effects fx;
        ReplyHandler handler(fx.operations());
        operationBusy = true;
        connectSequenceActive = sequence;
        // The block number is read from header byte 1 as unsigned.
        const int n = uint8_t(reply[1]);
        if (fieldOf(n))
            *fieldOf(n) = -5;

        handler.CommunicationData(reply);
        if (fieldOf(n))
            QCOMPARE(*fieldOf(n), decoded ? 0x21 : -5);
        QCOMPARE(fx.sent, frames);
        QCOMPARE(fx.refreshedTabs, tabs);
        QCOMPARE(fx.refreshAlls, refreshAlls);
        QCOMPARE(fx.prompts, shown.isEmpty() ? QList<QStringList>{} : QList<QStringList>{shown});
        QCOMPARE(fx.closes, 0);
        // Block 5, whole, ends every operation.
        const bool ends = n == DataBlock_System && decoded;
        QCOMPARE(operationBusy, !ends);
        QCOMPARE(connectSequenceActive, sequence && !ends);
        // Connected is set only when block 5 is decoded, here with the default serial link type.
        QCOMPARE(fx.states, ends ? QList<int>{LinkIndicator_Connected} : QList<int>{});
    }

    void tcpNeverShowsConnected()
    {
        Effects fx;
        // The same block 5 that ends an operation in blocks(), this time on a TCP link.
        fx.linkType = LinkType_Tcp;
        ReplyHandler handler(fx.operations());
        operationBusy = connectSequenceActive = true;
        handler.CommunicationData(block(5));
        QCOMPARE(fx.prompts, QList<QStringList>{connected});
        // The connected prompt is still shown, but no indicator state is set.
        QVERIFY(fx.states.isEmpty());
        QVERIFY(!operationBusy);
    }

    void statusCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("connecting");
        QTest::addColumn<bool>("linkOffAsked");
        QTest::addColumn<QList<QByteArray>>("frames");
        QTest::addColumn<int>("closes");
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<QStringList>("shown");

        const QList<QByteArray> linkOn{linkControl(true).data};
        const QList<QByteArray> none;
        const QList<int> notConnected{LinkIndicator_NotConnected};
        const QList<int> disconnected{LinkIndicator_Disconnected};
        // Codes 2 and 1 report the link up. The handler answers with the link-on frame and keeps
        // the operation going.
        QTest::newRow("serial up") << 2 << true << false << linkOn << 0 << QList<int>{} << QStringList{};
        QTest::newRow("tcp up") << 1 << true << false << linkOn << 0 << QList<int>{} << QStringList{};
        // A link-up code also drops an earlier link off, as checked at the end of statusCodes.
        QTest::newRow("serial up after an earlier link off") << 2 << true << true << linkOn << 0 << QList<int>{} << QStringList{};
        // A give-up keeps a link that was up; one whose connect never completed is closed.
        QTest::newRow("serial no reply") << -1 << false << false << none << 0 << QList<int>{} << serialSilent;
        // A close happens only when no reply comes during a connect; a failed serial probe sets
        // NotConnected without a close.
        QTest::newRow("serial no reply during a connect") << -1 << true << false << none << 1 << notConnected << serialSilent;
        QTest::newRow("serial probe failed") << -2 << true << false << none << 0 << notConnected << serialFailed;
        QTest::newRow("tcp probe failed") << -3 << true << false << none << 0 << QList<int>{} << tcpFailed;
        QTest::newRow("tcp no reply") << -11 << false << false << none << 0 << QList<int>{} << tcpSilent;
        QTest::newRow("tcp no reply during a connect") << -11 << true << false << none << 1 << notConnected << tcpSilent;
        QTest::newRow("device removed") << 404 << true << false << none << 0 << notConnected << usbGone;
        // A link off that gets no answer ends like an acknowledged one, with a close and
        // Disconnected, and also shows a prompt.
        QTest::newRow("link off unanswered, serial") << -1 << false << true << none << 1 << disconnected << serialSilent;
        QTest::newRow("link off unanswered, tcp") << -11 << false << true << none << 1 << disconnected << tcpSilent;
        // A device removed during link off gives NotConnected and no close.
        QTest::newRow("device removed during link off") << 404 << false << true << none << 0 << notConnected << usbGone;
        // An unknown code changes nothing.
        QTest::newRow("a code nobody knows") << 3 << true << false << none << 0 << QList<int>{} << QStringList{};
    }

    void statusCodes()
    {
        QFETCH(int, code);
        QFETCH(bool, connecting);
        QFETCH(bool, linkOffAsked);
        QFETCH(QList<QByteArray>, frames);
        QFETCH(int, closes);
        QFETCH(QList<int>, states);
        QFETCH(QStringList, shown);
        Effects fx;
        ReplyHandler handler(fx.operations());
        operationBusy = true;
        connectSequenceActive = connecting;
        if (linkOffAsked)
            handler.frameSent(linkControl(false).flag, linkControl(false).data);

        handler.CommunicationCheckout(code);
        QCOMPARE(fx.sent, frames);
        QCOMPARE(fx.closes, closes);
        QCOMPARE(fx.states, states);
        QCOMPARE(fx.prompts, shown.isEmpty() ? QList<QStringList>{} : QList<QStringList>{shown});
        // Every row that shows a prompt ends the operation; rows without one leave both flags as
        // they were.
        const bool ends = !shown.isEmpty();
        QCOMPARE(operationBusy, !ends);
        QCOMPARE(connectSequenceActive, connecting && !ends);
        // A pending link off survives only the unknown code 3; every other code clears it.
        QCOMPARE(handler.linkOffPending(), linkOffAsked && code == 3);
    }

    void promptsInEnglish()
    {
        QTranslator english;
        QVERIFY(english.load(":/language/en.qm"));
        QCoreApplication::installTranslator(&english);
        Effects fx;
        ReplyHandler handler(fx.operations());
        // No flags are set, so prompts are raised even with no operation running.
        handler.CommunicationCheckout(404);
        handler.CommunicationData(block(2));
        QCoreApplication::removeTranslator(&english);
        // The kind shows as 0 for the error prompt and 1 for the info prompt.
        QCOMPARE(fx.prompts, (QList<QStringList>{{"Device no response!", "USB Connection Error!", "0"},
                                                 {"Call complete!", "Microphone Mode Call complete!", "1"}}));
    }

    // A status that arrives while a prompt is open changes the open prompt.
    void laterPromptRetitlesTheOpenOne()
    {
        // The dialog starts with placeholder title and text.
        PromptDialog dialog("错误提示", "错误文本", PromptKind_Error);
        Effects fx;
        ReplyHandler::Operations ops = fx.operations();
        // Prompts go to the real dialog through showPrompt instead of being recorded.
        ops.prompt = [&dialog](const QString &title, const QString &text, PromptKind kind) {
            showPrompt(dialog, title, text, kind);
        };
        ReplyHandler handler(ops);
        QStringList seen;
        QTimer poll;
        // The dialog runs modally, so the call below returns only once it closes. The timer fires
        // inside the dialog's event loop and acts on the open dialog.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!dialog.isVisible())
                return;
            poll.stop();
            QVERIFY(dialog.isModal());
            // A second status arrives while the first prompt is open. The title, text and button
            // image are read straight after, and then OK closes the dialog.
            handler.CommunicationCheckout(404);
            seen = QStringList{dialog.windowTitle(), dialog.findChild<QLabel *>("label")->text(),
                               dialog.findChild<QPushButton *>("pushButton")->styleSheet()};
            QTest::mouseClick(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        poll.start(10);
        // The failed serial probe opens the dialog; the call returns only after OK is clicked.
        handler.CommunicationCheckout(-2);
        QVERIFY(!dialog.isVisible());
        // The open dialog now shows what code 404 brings, with the error button image, and not
        // what -2 showed.
        QCOMPARE(seen, (QStringList{"设备没反应了！", "USB接口已断开！", "border-image: url(:/Image/img/error1.png);"}));
    }

    // The operator connects to a unit whose settings differ from the
    // defaults, and the store ends up holding the unit's blocks.
    void connectReadsTheUnitIntoTheStore()
    {
        SerialUnit serial;
        QVERIFY(serial.bringUp());
        const Outgoing settings[] = {
            byteWrite(2, 0x06, 35),                // music volume, block 5
            byteWrite(8, 0x0C, 1),                 // system mute, block 5
            bandWrite(2, 0, 2.5f, -6.0f, 1000),    // music band 1, block 1
            byteWrite(7, 0x05, 12),                // subwoofer volume, block 1
            bandWrite(6, 1, 0.7f, 3.5f, 80),       // centre band 2, block 1
            byteWrite(3, 0x02, 20),                // microphone low cut, block 2
            bandWrite(3, 6, 4.0f, 9.0f, 12000),    // microphone band 7, block 2
            wordWrite(4, 0x03, 1400),              // reverb high cut, block 3
            bandWrite(4, 2, 1.5f, -11.0f, 5000),   // effect band 3, block 3
        };
        for (const Outgoing &out : settings)
            serial.client.send(out);
        // Once the writes have settled, the link is closed, the worker synced and the unit's log
        // cleared, so the connect below starts afresh and its frames can be compared on their own.
        QVERIFY(serial.settle());
        serial.client.close();
        LinkClient::syncWithWorker();
        serial.unit.clearReceived();
        // Back to defaults, so the checked values can come only from the connect's reads.
        initDefaults();

        LinkedHandler view(serial);
        view.pressConnect();
        QVERIFY(view.waitForPrompts(1));
        QCOMPARE(view.effects.prompts, QList<QStringList>{connected});
        QCOMPARE(view.framesReceived(), connectFrames());
        QCOMPARE(view.effects.states, (QList<int>{LinkIndicator_Waiting, LinkIndicator_Connected}));
        QCOMPARE(view.effects.refreshAlls, 1);
        QVERIFY(!operationBusy);
        QVERIFY(!connectSequenceActive);

        QCOMPARE(musicVolume, 35);
        QCOMPARE(systemMute, 1);
        QCOMPARE(channelEq[Channel_Music].gain[0], -6.0f);
        QCOMPARE(channelEq[Channel_Music].q[0], 2.5f);
        // The expected frequency goes through the same Hz-to-index-and-back conversion, so it
        // matches even if 1000 Hz is not an exact step.
        QCOMPARE(channelEq[Channel_Music].freq[0], float(freqIndexToHz(freqHzToIndex(1000))));
        QCOMPARE(subVolume, 12);
        QCOMPARE(channelEq[Channel_Centre].gain[1], 3.5f);
        QCOMPARE(micLowCut, 20);
        QCOMPARE(channelEq[Channel_Microphone].gain[6], 9.0f);
        QCOMPARE(reverbHighCut, 1400);
        QCOMPARE(channelEq[Channel_Effect].gain[2], -11.0f);
        // Decoding the unit's blocks into fresh defaults must give the same store, which shows
        // that the connect read every field and not only those checked above.
        const QVector<double> afterConnect = storeSnapshot();
        initDefaults();
        for (int n : {1, 2, 3, 5})
            QVERIFY(decodeParameterBlock(serial.unit.block(n)));
        QCOMPARE(afterConnect, storeSnapshot());

        // Pressed again: the link ends.
        view.pressConnect();
        // Waits up to ten seconds for Disconnected. After that, the unit's last frame is link off,
        // both sides are down, one close has happened and no new prompt appeared.
        QTRY_COMPARE_WITH_TIMEOUT(view.effects.states.last(), int(LinkIndicator_Disconnected), 10000);
        QCOMPARE(view.framesReceived().last(), linkControl(false).data);
        QVERIFY(!serial.unit.linkOn());
        QVERIFY(!CommunicationThread::instance()->linkUp);
        QCOMPARE(view.effects.closes, 1);
        QVERIFY(!operationBusy);
        QCOMPARE(view.effects.prompts.size(), 1);
    }

    void connectFailures_data()
    {
        QTest::addColumn<QString>("trouble");
        QTest::addColumn<QList<QByteArray>>("frames");
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<QStringList>("shown");

        const QList<int> notConnected{LinkIndicator_Waiting, LinkIndicator_NotConnected};
        // A missing port and an unanswered probe send no frame and end with the serial connect
        // failure.
        QTest::newRow("no port") << "no port" << QList<QByteArray>{} << notConnected << serialFailed;
        QTest::newRow("probe unanswered") << "probe unanswered" << QList<QByteArray>{} << notConnected << serialFailed;
        // Each row lists the frames the unit must have got before its trouble ended the connect.
        QTest::newRow("unit silent from block 3") << "silent" << connectFrames(3) << notConnected << serialSilent;
        QTest::newRow("unit vanishes at block 2") << "vanishes" << connectFrames(2) << notConnected << usbGone;
        // Junk before the acknowledgement does not stop the connect.
        QTest::newRow("junk before the link-on acknowledgement")
            << "junk" << connectFrames() << QList<int>{LinkIndicator_Waiting, LinkIndicator_Connected} << connected;
    }

    void connectFailures()
    {
        QFETCH(QString, trouble);
        QFETCH(QList<QByteArray>, frames);
        QFETCH(QList<int>, states);
        QFETCH(QStringList, shown);
        SerialUnit serial;
        LinkedHandler view(serial);
        // The trouble is set up before the press; followConnectTrouble carries out what must
        // happen after it.
        prepareConnectTrouble(serial, trouble);

        view.pressConnect();
        QVERIFY(followConnectTrouble(serial, trouble));
        QVERIFY(view.waitForPrompts(1));
        QCOMPARE(view.effects.prompts, QList<QStringList>{shown});
        QCOMPARE(view.framesReceived(), frames);
        QCOMPARE(view.effects.states, states);
        QVERIFY(!operationBusy);
        QVERIFY(!connectSequenceActive);

        if (trouble == "silent") {
            // The connect never completed: no link is left up, and once the
            // unit answers again the next press probes and links on afresh,
            // with no link off first.
            LinkClient::syncWithWorker();
            QVERIFY(!CommunicationThread::instance()->linkUp);
            serial.unit.setSilent(false);
            serial.unit.clearReceived();
            view.pressConnect();
            QVERIFY(view.waitForPrompts(2));
            QCOMPARE(view.effects.prompts.last(), connected);
            QCOMPARE(view.framesReceived(), connectFrames());
            // The unit also received at least one frame made of the single byte 0x40.
            QVERIFY(serial.unit.countOf(QByteArray(1, '\x40')) > 0);
            QCOMPARE(view.effects.states.last(), int(LinkIndicator_Connected));
        } else if (trouble == "junk") {
            // The link-off acknowledgement comes behind the same junk.
            view.pressConnect();
            QTRY_COMPARE_WITH_TIMEOUT(view.effects.states.last(), int(LinkIndicator_Disconnected), 10000);
            QVERIFY(!serial.unit.linkOn());
        }
    }

    // A unit that stops answering can still be disconnected.
    void unansweredLinkOffEndsTheLink()
    {
        SerialUnit serial;
        LinkedHandler view(serial);
        view.pressConnect();
        QVERIFY(view.waitForPrompts(1));
        // Silenced after the connect, so the next press's link off gets no acknowledgement.
        serial.unit.setSilent(true);
        view.pressConnect();
        QVERIFY(view.waitForPrompts(2));
        // Ends like the unanswered serial link-off row of statusCodes.
        QCOMPARE(view.effects.prompts.last(), serialSilent);
        QCOMPARE(view.effects.states.last(), int(LinkIndicator_Disconnected));
        // Synced so that the worker's flag is read after it has handled the close.
        LinkClient::syncWithWorker();
        QVERIFY(!CommunicationThread::instance()->linkUp);
        QVERIFY(!operationBusy);

        // And connected again once it answers.
        serial.unit.setSilent(false);
        view.pressConnect();
        QVERIFY(view.waitForPrompts(3));
        QCOMPARE(view.effects.prompts.last(), connected);
        QCOMPARE(view.effects.states.last(), int(LinkIndicator_Connected));
    }

    void modeRecalls_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("block");
        QTest::addColumn<QList<int>>("tabs");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("music") << int(ParamGroup_MusicMode) << 1 << QList<int>{0, 1, 2, 3, 4} << musicRecalled;
        QTest::newRow("microphone") << int(ParamGroup_MicrophoneMode) << 2 << QList<int>{1} << microphoneRecalled;
        QTest::newRow("effect") << int(ParamGroup_EffectMode) << 3 << QList<int>{2} << effectRecalled;
    }

    void modeRecalls()
    {
        QFETCH(int, group);
        QFETCH(int, block);
        QFETCH(QList<int>, tabs);
        QFETCH(QStringList, shown);
        SerialUnit serial;
        LinkedHandler view(serial);
        view.pressConnect();
        QVERIFY(view.waitForPrompts(1));
        // The unit's block differs from what the connect read.
        serial.client.send(bandWrite(channelGroup(block == 1 ? 0 : block == 2 ? 1 : 2), 1, 3.0f, 7.5f, 2000));
        QVERIFY(serial.settle());

        // Recall with value 3; for the effect group that value lands in effectMode.
        serial.client.send(modeRecall(group, 3));
        QVERIFY(view.waitForPrompts(2));
        QCOMPARE(view.effects.prompts.last(), shown);
        QCOMPARE(view.effects.refreshedTabs, tabs);
        // refreshAlls is still the one from the connect, because a recall refreshes tabs only.
        QCOMPARE(view.effects.refreshAlls, 1);
        const int channel = block == 1 ? Channel_Music : block == 2 ? Channel_Microphone : Channel_Effect;
        QCOMPARE(channelEq[channel].gain[1], 7.5f);
        if (group == ParamGroup_EffectMode)
            QCOMPARE(effectMode, 3);
        const QVector<double> recalled = storeSnapshot();
        // Decoding the unit's block again changes nothing, so the recall took in the whole block.
        QVERIFY(decodeParameterBlock(serial.unit.block(block)));
        QCOMPARE(storeSnapshot(), recalled);
    }

    void tcpLinkRunsTheSequenceWithoutTheConnectedState()
    {
        SerialUnit serial;
        LinkedHandler view(serial);
        // The flags are set by hand instead of pressing connect, so no Waiting state is recorded
        // and states stays empty unless the handler sets one.
        operationBusy = connectSequenceActive = true;
        // The same simulated unit, reported to the worker as a TCP link.
        serial.client.start(LinkType_Tcp);
        QVERIFY(view.waitForPrompts(1));
        QCOMPARE(view.effects.prompts, QList<QStringList>{connected});
        QVERIFY(view.effects.states.isEmpty());
        QCOMPARE(view.effects.refreshAlls, 1);
        QVERIFY(!operationBusy);
    }
};

// QTEST_MAIN creates the application object and runs the test slots.
QTEST_MAIN(TestShellReplies)
#include "test_shell_replies.moc"
