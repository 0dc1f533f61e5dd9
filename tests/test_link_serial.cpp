// The link worker's serial side, against a pseudo-terminal whose far end the
// test plays itself: what the port is set to, what the worker reads and
// throws away, what it says, and a device that goes away.

#include "communicationthread.h"
#include "linkclient.h"
#include "outgoing.h"
#include "parameterstore.h"
#include "rawpty.h"
#include "simulatedunit.h"

#include <QMutex>
#include <QSocketNotifier>
#include <QtTest>

#include <dlfcn.h>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The unit's end of a pseudo-terminal. It answers each probe byte with its
// greeting and, while `answering`, each frame whose payload begins x y with
// the acknowledgement 35 82 x y.
class FarEnd : public QObject
{
public:
    FarEnd()
    {
        if (!openRawPty(master, slave, path))
            return;
        notifier = new QSocketNotifier(master, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] { readAvailable(); });
    }
    ~FarEnd() override { vanish(); }

    QString path;
    QByteArray greeting = "R:";
    bool answering = true;
    int probes = 0;
    QList<QByteArray> frames;

    void send(const QByteArray &bytes)
    {
        if (master >= 0 && ::write(master, bytes.constData(), size_t(bytes.size())) != bytes.size())
            qWarning("the far end could not write");
    }

    // The line settings the worker's side of the terminal has.
    termios settings() const
    {
        termios t{};
        ::tcgetattr(master, &t);
        return t;
    }

    // Both ends closed, and the slave's name gone: a device unplugged.
    void vanish()
    {
        stopReading();
        closeEnds();
    }
    void stopReading()
    {
        delete notifier;
        notifier = nullptr;
    }
    // May run in another thread once stopReading() has.
    void closeEnds()
    {
        for (int *fd : {&master, &slave}) {
            if (*fd >= 0)
                ::close(*fd);
            *fd = -1;
        }
    }

private:
    int master = -1;
    int slave = -1;
    QSocketNotifier *notifier = nullptr;
    QByteArray pending;

    void readAvailable()
    {
        char buffer[512];
        ssize_t n;
        while ((n = ::read(master, buffer, sizeof buffer)) > 0)
            pending.append(buffer, int(n));
        while (!pending.isEmpty()) {
            const uint8_t first = uint8_t(pending[0]);
            if (first == 0x40) {
                ++probes;
                pending.remove(0, 1);
                send(greeting);
                continue;
            }
            if (first != 0xA5 && first != 0xA8) {
                pending.remove(0, 1);
                continue;
            }
            if (pending.size() < 7 || pending.size() < 7 + uint8_t(pending[6]))
                return;
            const QByteArray frame = pending.left(7 + uint8_t(pending[6]));
            pending.remove(0, frame.size());
            frames.append(frame);
            if (answering && frame.size() >= 9)
                send(acknowledgement(uint8_t(frame[7]), uint8_t(frame[8])));
        }
    }
};

// Every debug line anything writes while it is installed, from any thread.
class DebugLines
{
public:
    DebugLines()
    {
        QMutexLocker lock(&mutex);
        lines.clear();
        previous = qInstallMessageHandler(&DebugLines::handle);
    }
    ~DebugLines() { qInstallMessageHandler(previous); }

    QStringList taken()
    {
        QMutexLocker lock(&mutex);
        return std::exchange(lines, {});
    }

private:
    static QMutex mutex;
    static QStringList lines;
    static QtMessageHandler previous;

    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtDebugMsg) {
            QMutexLocker lock(&mutex);
            lines.append(text);
            return;
        }
        if (previous)
            previous(type, context, text);
    }
};

QMutex DebugLines::mutex;
QStringList DebugLines::lines;
QtMessageHandler DebugLines::previous = nullptr;

const QByteArray probe(1, '\x40');

// The line settings asked for on each descriptor of this process, in order.
// A pseudo-terminal keeps 8 data bits and no parity whatever it is told, and
// each later setting starts from what the terminal kept, so for those two
// every request the worker made has to be looked at.
QMutex settingsMutex;
QHash<int, QList<termios>> settingsAskedFor;

QList<termios> settingsAskedForOn(const QString &path)
{
    QMutexLocker lock(&settingsMutex);
    for (auto it = settingsAskedFor.cbegin(); it != settingsAskedFor.cend(); ++it) {
        if (QFileInfo(QString("/proc/self/fd/%1").arg(it.key())).symLinkTarget() == path)
            return it.value();
    }
    return {};
}

} // namespace

extern "C" int tcsetattr(int fd, int action, const termios *settings)
{
    using Real = int (*)(int, int, const termios *);
    static const Real real = Real(::dlsym(RTLD_NEXT, "tcsetattr"));
    if (settings) {
        QMutexLocker lock(&settingsMutex);
        settingsAskedFor[fd].append(*settings);
    }
    return real(fd, action, settings);
}

class TestLinkSerial : public QObject
{
    Q_OBJECT

    CommunicationThread *const worker = CommunicationThread::instance();
    FarEnd *port = nullptr;
    LinkClient *client = nullptr;

    int statusAfter(int type)
    {
        const int before = client->statuses.size();
        client->start(type);
        if (!QTest::qWaitFor([&] { return client->statuses.size() > before; }, 10000))
            return 0;
        return client->statuses.last();
    }

    // A vanished terminal's name is free for the next one any process opens
    // (tests run side by side), so a probe there might find another unit.
    void lookOnlyWhereNoDeviceIs()
    {
        worker->setPortListForTests({QDir::current().absoluteFilePath("no-such-port")});
    }

private slots:
    void init()
    {
        port = new FarEnd;
        QVERIFY(!port->path.isEmpty());
        client = new LinkClient;
        worker->setPortListForTests({port->path});
    }

    void cleanup()
    {
        client->close();
        LinkClient::syncWithWorker();
        delete client;
        delete port;
    }

    void thePortIsSetTo115200EightNoneOneWithoutFlowControl()
    {
        {
            QMutexLocker lock(&settingsMutex);
            settingsAskedFor.clear();
        }
        QCOMPARE(statusAfter(LinkType_Serial), int(LinkStatus_SerialConnected));
        const termios t = port->settings();
        QCOMPARE(::cfgetispeed(&t), speed_t(B115200));
        QCOMPARE(::cfgetospeed(&t), speed_t(B115200));
        QCOMPARE(t.c_cflag & CSIZE, tcflag_t(CS8));
        QCOMPARE(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
        QCOMPARE(t.c_iflag & (IXON | IXOFF | IXANY), tcflag_t(0));
        QVERIFY(t.c_cflag & CREAD);

        const QList<termios> asked = settingsAskedForOn(port->path);
        QVERIFY(!asked.isEmpty());
        QCOMPARE(::cfgetispeed(&asked.last()), speed_t(B115200));
        QCOMPARE(::cfgetospeed(&asked.last()), speed_t(B115200));
        for (const termios &request : asked) {
            QCOMPARE(request.c_cflag & CSIZE, tcflag_t(CS8));
            QCOMPARE(request.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
            QCOMPARE(request.c_iflag & (IXON | IXOFF | IXANY | INPCK), tcflag_t(0));
        }
    }

    // An acknowledgement left over from before (the answer to a resend, say)
    // must not pass for the answer to the next frame: the worker reads it
    // away before that frame first goes out, so the frame is sent again.
    void staleInputIsDiscardedBeforeAFirstSend()
    {
        QCOMPARE(statusAfter(LinkType_Serial), int(LinkStatus_SerialConnected));
        const Outgoing write = byteWrite(2, 6, 30);
        port->send(acknowledgement(2, 6));
        QTest::qWait(200); // lets the stale bytes reach the worker's side
        port->answering = false;
        client->send(write);
        QVERIFY(QTest::qWaitFor([&] { return port->frames.count(write.data) >= 2; }, 10000));
        QVERIFY(client->replies.isEmpty());

        port->answering = true;
        QVERIFY(QTest::qWaitFor([&] { return !client->replies.isEmpty(); }, 10000));
        QCOMPARE(client->replies.first().toHex(), acknowledgement(2, 6).toHex());
    }

    // The device goes while nothing is written: the worker notices by itself,
    // closes the port and reports the loss once.
    void aDeviceThatVanishesWhileIdleIsReportedOnce()
    {
        QCOMPARE(statusAfter(LinkType_Serial), int(LinkStatus_SerialConnected));
        port->vanish();
        QTRY_VERIFY_WITH_TIMEOUT(client->statuses.contains(LinkStatus_SerialDeviceRemoved), 10000);
        QVERIFY(!worker->linkUp);
        QCOMPARE(int(worker->linkType), 0);
        LinkClient::syncWithWorker();
        QTest::qWait(200);
        QCOMPARE(client->statuses,
                 (QList<int>{LinkStatus_SerialConnected, LinkStatus_SerialDeviceRemoved}));

        // Closed, not reused: the next start probes and finds nothing.
        lookOnlyWhereNoDeviceIs();
        QCOMPARE(statusAfter(LinkType_Serial), int(LinkStatus_SerialProbeFailed));
    }

    // The serial port stays open when TCP takes over; if its device goes
    // then, TCP is not disturbed, but the next serial start must probe, also
    // when the operator picks serial at once, before the worker has seen the
    // hang-up: the dead port is never taken for a live one.
    void aDeviceThatVanishesUnderTcpIsClosedQuietly_data()
    {
        QTest::addColumn<bool>("seenFirst");
        QTest::newRow("worker saw the hang-up") << true;
        QTest::newRow("serial start at once") << false;
    }
    void aDeviceThatVanishesUnderTcpIsClosedQuietly()
    {
        QFETCH(bool, seenFirst);
        SimulatedUnit unit;
        defaultHostAddress = QStringLiteral("127.0.0.1");
        defaultHostPort = QString::number(unit.tcpPort());
        QCOMPARE(statusAfter(LinkType_Serial), int(LinkStatus_SerialConnected));
        QCOMPARE(statusAfter(LinkType_Tcp), int(LinkStatus_TcpConnected));
        lookOnlyWhereNoDeviceIs();
        if (!seenFirst) {
            // The device goes and serial is picked in one go of the worker's
            // thread, so the start surely comes before any sign of the loss.
            port->stopReading();
            QMetaObject::invokeMethod(
                worker, [this] { port->closeEnds(); worker->init(LinkType_Serial); },
                Qt::BlockingQueuedConnection);
            QVERIFY(QTest::qWaitFor([&] { return client->statuses.size() > 2; }, 10000));
        } else {
            port->vanish();
            QTest::qWait(300); // the worker sees the hang-up meanwhile
            LinkClient::syncWithWorker();
            QCoreApplication::processEvents();
            QCOMPARE(client->statuses, (QList<int>{LinkStatus_SerialConnected, LinkStatus_TcpConnected}));
            QVERIFY(worker->linkUp);
            QCOMPARE(int(worker->linkType), int(LinkType_Tcp));

            const Outgoing write = byteWrite(2, 6, 44);
            client->send(write);
            QTRY_COMPARE_WITH_TIMEOUT(client->replies.size(), 1, 10000);
            QCOMPARE(unit.parameter(2, 6), 44);
            QCOMPARE(statusAfter(LinkType_Serial), int(LinkStatus_SerialProbeFailed));
        }
        LinkClient::syncWithWorker();
        QCoreApplication::processEvents();
        QCOMPARE(client->statuses, (QList<int>{LinkStatus_SerialConnected, LinkStatus_TcpConnected,
                                               LinkStatus_SerialProbeFailed}));
    }

    // After a give-up the next frame waits 100 ms before it goes out, longer
    // than a poll. A late answer arriving meanwhile (to the frame given up on,
    // of the same parameter) must not pass for the answer to a frame the unit
    // has not yet been sent: the frame still goes out, and only its own
    // answer completes it.
    void aLateAnswerDoesNotCompleteAFrameNotYetSent()
    {
        QCOMPARE(statusAfter(LinkType_Serial), int(LinkStatus_SerialConnected));
        port->answering = false;
        client->send(byteWrite(2, 6, 1));
        QTRY_VERIFY_WITH_TIMEOUT(client->statuses.contains(LinkStatus_SerialNoReply), 20000);
        LinkClient::syncWithWorker();
        port->frames.clear();

        const Outgoing next = byteWrite(2, 6, 2);
        client->send(next);
        LinkClient::syncWithWorker();
        port->send(acknowledgement(2, 6)); // the unit, late, about the frame given up on
        QVERIFY(QTest::qWaitFor([&] { return port->frames.contains(next.data); }, 5000));

        port->answering = true;
        QVERIFY(QTest::qWaitFor([&] { return !client->replies.isEmpty(); }, 5000));
        QCOMPARE(client->replies.first().toHex(), acknowledgement(2, 6).toHex());
    }

    // The same without a give-up: an answer that comes in while a first send
    // still waits out its 50 ms came before the frame went out. Here the far
    // end sends it from the worker's own thread, right after the frame is
    // queued, so that it surely lands inside the delay.
    void anAnswerInsideTheSendDelayDoesNotCompleteTheFrame()
    {
        QCOMPARE(statusAfter(LinkType_Serial), int(LinkStatus_SerialConnected));
        port->answering = false;
        const Outgoing write = byteWrite(2, 6, 3);
        client->send(write);
        QMetaObject::invokeMethod(worker, [p = port] {
            p->send(acknowledgement(2, 6));
            QThread::msleep(20); // lets the bytes reach the worker's side of the terminal
        });
        QVERIFY(QTest::qWaitFor([&] { return port->frames.count(write.data) >= 2; }, 5000));
        QVERIFY(client->replies.isEmpty());

        port->answering = true;
        QVERIFY(QTest::qWaitFor([&] { return !client->replies.isEmpty(); }, 5000));
        QCOMPARE(client->replies.first().toHex(), acknowledgement(2, 6).toHex());
    }

    // The worker's own debug lines: each port name as it is listed, and the
    // line of a give-up; nothing else on the way.
    void debugLines()
    {
        const QString missing = QDir::current().absoluteFilePath("no-such-port");
        worker->setPortListForTests({missing, port->path});
        DebugLines debug;
        QCOMPARE(statusAfter(LinkType_Serial), int(LinkStatus_SerialConnected));
        LinkClient::syncWithWorker();
        QCOMPARE(debug.taken(), (QStringList{"portName: " + missing, "portName: " + port->path}));

        port->answering = false;
        client->send(byteWrite(2, 6, 1));
        QTRY_VERIFY_WITH_TIMEOUT(client->statuses.contains(LinkStatus_SerialNoReply), 20000);
        LinkClient::syncWithWorker();
        QCOMPARE(debug.taken(), QStringList{"error error error error error error error error error "
                                            "error error error error error error !"});
    }
};

QTEST_GUILESS_MAIN(TestLinkSerial)
#include "test_link_serial.moc"
