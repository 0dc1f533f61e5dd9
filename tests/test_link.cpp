// The link worker against the simulated unit, over a pseudo-terminal and
// over loopback TCP.

#include "communicationthread.h"
#include "conversions.h"
#include "frames.h"
#include "linkclient.h"
#include "parameterblocks.h"
#include "parameterstore.h"
#include "simulatedunit.h"
#include "storevalues.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// The one-byte probe the worker sends first when it looks for the unit; tests count it, and
// framesReceived filters it out.
const QByteArray probe(1, '\x40');

// The status that a successful start of this link type reports; the re-probe types report the same
// status as plain serial or TCP.
int statusUp(int type)
{
    const bool serial = type == LinkType_Serial || type == LinkType_SerialReprobe;
    return serial ? LinkStatus_SerialConnected : LinkStatus_TcpConnected;
}

// The bytes of one poll that held `answer`, given as the answer repeated: a
// unit slower than the first poll (30 ms after a serial send) also answers
// the resend, and both answers can arrive in one poll.
bool isAnswerRepeated(const QByteArray &reply, const QByteArray &answer)
{
    // Empty input, or a length that is not a whole multiple, fails at once: a 4-byte answer
    // accepts an 8-byte reply made of two copies, but not a 6-byte one.
    if (reply.isEmpty() || answer.isEmpty() || reply.size() % answer.size() != 0)
        return false;
    // Each answer-sized slice must equal the answer, so junk or a partial copy anywhere fails.
    for (int at = 0; at < reply.size(); at += answer.size()) {
        if (reply.mid(at, answer.size()) != answer)
            return false;
    }
    return true;
}

// Data rows for tests that run on both links, with the type as an int column.
void addLinkRows()
{
    QTest::addColumn<int>("type");
    QTest::newRow("serial") << int(LinkType_Serial);
    QTest::newRow("tcp") << int(LinkType_Tcp);
}

} // namespace

class TestLink : public QObject
{
    Q_OBJECT

    CommunicationThread *const worker = CommunicationThread::instance();
    // Recreated in init and deleted in cleanup for each test function and data row.
    SimulatedUnit *unit = nullptr;
    LinkClient *client = nullptr;

    // Asks for a link and waits for its status; true when it came up.
    bool bringUp(int type)
    {
        // Statuses accumulate per client, so counting first keeps an earlier status from
        // satisfying the wait; a failure status arriving within the 10 seconds returns false.
        const int before = client->statuses.size();
        client->start(type);
        if (!QTest::qWaitFor([&] { return client->statuses.size() > before; }, 10000))
            return false;
        return client->statuses.last() == statusUp(type);
    }

    // count is the total number of replies since the client was made, not the number of new ones.
    bool waitForReplies(int count, int timeout = 10000)
    {
        return QTest::qWaitFor([&] { return client->replies.size() >= count; }, timeout);
    }

    CommunicationThread::SendStateForTests sendState()
    {
        CommunicationThread::SendStateForTests state{};
        // A blocking queued call runs the lambda in the worker's thread and waits for it, so the
        // read does not race the worker. The worker must live in another thread, or the call would
        // deadlock.
        QMetaObject::invokeMethod(worker, [&] { state = worker->sendStateForTests(); },
                                  Qt::BlockingQueuedConnection);
        return state;
    }

    // Samples the worker's send state until `done`, at least once per poll.
    QList<CommunicationThread::SendStateForTests> sampleUntil(const std::function<bool()> &done,
                                                               int timeout = 20000)
    {
        QList<CommunicationThread::SendStateForTests> samples;
        QElapsedTimer waited;
        waited.start();
        // The loop also stops on timeout and returns whatever it gathered, leaving the caller's
        // checks to judge it.
        while (!done() && waited.elapsed() < timeout) {
            samples.append(sendState());
            QTest::qWait(15);
        }
        return samples;
    }

    // The frames the unit received, without probes and without repeats in a row.
    QList<QByteArray> framesReceived(const QByteArray &except = QByteArray())
    {
        QList<QByteArray> out;
        for (const ReceivedFrame &f : unit->received()) {
            // Equal frames in a row collapse, so a frame resent while unanswered counts once;
            // except removes a frame everywhere, such as the one in flight.
            if (f.bytes != probe && f.bytes != except && (out.isEmpty() || out.last() != f.bytes))
                out.append(f.bytes);
        }
        return out;
    }

private slots:
    void init()
    {
        // A fresh simulated unit and client for each test, with aimAt run before any start.
        unit = new SimulatedUnit;
        client = new LinkClient;
        LinkClient::aimAt(*unit);
    }

    void cleanup()
    {
        // Order matters here: close and sync with the worker first, then delete the client, and
        // only then the unit it was aimed at.
        client->close();
        LinkClient::syncWithWorker();
        delete client;
        delete unit;
    }

    // Like a real unit on its one line, the simulated one finishes an answer
    // before the next: the second half of a split answer comes first.
    void unitAnswersInOrder()
    {
        // A raw socket bypasses the worker: two block reads are written in one go, and the bytes
        // read must be two whole copies of block 1, back to back.
        unit->splitAnswers(1, 300);
        QTcpSocket raw;
        raw.connectToHost(QHostAddress::LocalHost, unit->tcpPort());
        QVERIFY(raw.waitForConnected(10000));
        const QByteArray request = blockRead(1).data;
        raw.write(request + request);
        QByteArray got;
        // Reads accumulate until 180 bytes have arrived or 10 seconds pass.
        QVERIFY(QTest::qWaitFor([&] {
            got += raw.readAll();
            return got.size() >= 180;
        }, 10000));
        QCOMPARE(got.toHex(), (unit->block(1) + unit->block(1)).toHex());
    }

    void probeFindsTheUnit_data() { addLinkRows(); }
    void probeFindsTheUnit()
    {
        QFETCH(int, type);
        QVERIFY(bringUp(type));
        // After bringUp, the worker's public fields must agree: link up, and of the type asked
        // for.
        QVERIFY(worker->linkUp);
        QCOMPARE(int(worker->linkType), type);
        const QList<ReceivedFrame> got = unit->received();
        QVERIFY(!got.isEmpty());
        // The probe is the very first frame the unit sees, on the link asked for.
        QCOMPARE(got.first().bytes, probe);
        QCOMPARE(got.first().overTcp, type == LinkType_Tcp);
    }

    void probeFails_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("probes");
        QTest::addColumn<int>("status");
        // fault chooses the breakage the body sets up, and probes is how many probes reach the
        // unit. A silent or junk port gets 5 probes and a missing one none; status -2 is the
        // serial failure and -3 the TCP one.
        QTest::newRow("serial, no port listed") << 1 << "no port" << 0 << -2;
        QTest::newRow("serial, no such port") << 1 << "missing port" << 0 << -2;
        QTest::newRow("serial, silent port") << 1 << "silent" << 5 << -2;
        QTest::newRow("serial, port answers junk") << 1 << "junk" << 5 << -2;
        QTest::newRow("tcp, nothing listening") << 2 << "missing port" << 0 << -3;
        QTest::newRow("tcp, silent") << 2 << "silent" << 5 << -3;
        QTest::newRow("tcp, answers junk") << 2 << "junk" << 5 << -3;
    }
    void probeFails()
    {
        QFETCH(int, type);
        QFETCH(QString, fault);
        QFETCH(int, probes);
        QFETCH(int, status);
        if (fault == "no port") {
            worker->setPortListForTests({});
        } else if (fault == "missing port") {
            // A path that does not exist, and a TCP port taken from a server that stops listening
            // when this branch ends, so nothing answers there at the start.
            worker->setPortListForTests({QDir::current().absoluteFilePath("no-such-port")});
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            defaultHostPort = QString::number(closed.serverPort());
        } else {
            // A reply that does not begin with R: counts as junk, and an empty one as silence.
            unit->setProbeReply(fault == "junk" ? "?R:" : "");
        }

        client->start(type);
        // Exactly one status, the failure, with no up status before it.
        QTRY_COMPARE_WITH_TIMEOUT(client->statuses, QList<int>{status}, 10000);
        QVERIFY(!worker->linkUp);
        QCOMPARE(int(worker->linkType), 0);
        QCOMPARE(unit->countOf(probe), probes);

        // Dropped while the link is down: the write after the repair goes out alone.
        const Outgoing dropped = byteWrite(2, 6, 11);
        client->send(dropped);
        LinkClient::aimAt(*unit);
        unit->setProbeReply("R:");
        QVERIFY(bringUp(type));
        const Outgoing sent = byteWrite(2, 6, 22);
        client->send(sent);
        QVERIFY(waitForReplies(1));
        QCOMPARE(unit->countOf(dropped.data), 0);
        QCOMPARE(unit->parameter(2, 6), 22);
    }

    void probeTriesEveryPort_data()
    {
        QTest::addColumn<QString>("first");
        QTest::newRow("silent port first") << "silent";
        QTest::newRow("junk port first") << "junk";
        QTest::newRow("missing port first") << "missing";
    }
    // The real unit is listed second, so the worker must pass over a broken first port: a silent
    // or junk port costs it 5 probes, a missing path none.
    void probeTriesEveryPort()
    {
        QFETCH(QString, first);
        SimulatedUnit other;
        // RX does not begin with R:, so it counts as junk here.
        other.setProbeReply(first == "junk" ? "RX" : "");
        const QString firstPath = first == "missing" ? QDir::current().absoluteFilePath("gone")
                                                     : other.serialPath();
        worker->setPortListForTests({firstPath, unit->serialPath()});
        QVERIFY(bringUp(LinkType_Serial));
        QCOMPARE(other.countOf(probe), first == "missing" ? 0 : 5);

        const Outgoing out = byteWrite(2, 6, 5);
        client->send(out);
        QVERIFY(waitForReplies(1));
        // Writes then reach only the port that answered the probe.
        QVERIFY(unit->countOf(out.data) > 0);
        QCOMPARE(other.countOf(out.data), 0);
    }

    void failedReprobeTakesTheLinkDown_data() { addLinkRows(); }
    void failedReprobeTakesTheLinkDown()
    {
        QFETCH(int, type);
        QVERIFY(bringUp(type));
        // An up link re-probed with a bad reply goes down with the matching failure status, and
        // for TCP the unit sees its connection closed.
        unit->setProbeReply("no");
        client->start(type == LinkType_Serial ? LinkType_SerialReprobe : LinkType_TcpReprobe);
        QTRY_COMPARE_WITH_TIMEOUT(client->statuses.size(), 2, 10000);
        QCOMPARE(client->statuses.last(), type == LinkType_Serial ? -2 : -3);
        QVERIFY(!worker->linkUp);
        QCOMPARE(int(worker->linkType), 0);
        QTRY_VERIFY(!unit->tcpConnected());

        // The port was closed, so the next serial start probes again.
        unit->setProbeReply("R:");
        // received is cleared, so the probe counted below belongs to this start.
        unit->clearReceived();
        QVERIFY(bringUp(type));
        QVERIFY(unit->countOf(probe) > 0);
    }

    void serialStartReusesTheOpenPort()
    {
        QVERIFY(bringUp(LinkType_Serial));
        unit->clearReceived();
        // A second plain serial start on the open port sends no probe; the re-probe type that
        // follows sends exactly one.
        QVERIFY(bringUp(LinkType_Serial));
        QCOMPARE(unit->countOf(probe), 0);

        QVERIFY(bringUp(LinkType_SerialReprobe));
        QCOMPARE(unit->countOf(probe), 1);
    }

    void tcpStartConnectsAnewAndLeavesASerialReprobe()
    {
        QVERIFY(bringUp(LinkType_Serial));
        QVERIFY(bringUp(LinkType_Tcp));
        QVERIFY(bringUp(LinkType_TcpReprobe));
        // Each TCP start, plain or re-probe, opens a new connection, two in all, and leaves the
        // link type at TCP.
        QCOMPARE(unit->tcpConnections(), 2);
        QCOMPARE(int(worker->linkType), int(LinkType_Tcp));

        // The serial port is still open, but the re-probe asked for by 200 waits.
        unit->clearReceived();
        QVERIFY(bringUp(LinkType_Serial));
        QCOMPARE(unit->countOf(probe), 1);
        // The single probe is the next frame the unit receives, and it comes over the serial line.
        QVERIFY(!unit->received().first().overTcp);
    }

    void theLinkInUseCarriesFramesAndCloses()
    {
        QVERIFY(bringUp(LinkType_Serial));
        // Both links are brought up, TCP last, so the first write goes over TCP.
        QVERIFY(bringUp(LinkType_Tcp));
        const Outgoing overTcp = byteWrite(2, 6, 7);
        client->send(overTcp);
        QVERIFY(waitForReplies(1));

        // Back to the serial port, still open: no probe needed.
        QVERIFY(bringUp(LinkType_Serial));
        const Outgoing overSerial = byteWrite(2, 6, 8);
        client->send(overSerial);
        QVERIFY(waitForReplies(2));

        // Each write must have arrived only over the link in use when it was sent.
        for (const ReceivedFrame &f : unit->received()) {
            if (f.bytes == overTcp.data)
                QVERIFY(f.overTcp);
            if (f.bytes == overSerial.data)
                QVERIFY(!f.overTcp);
        }

        // Close ends the TCP connection and leaves the worker with no link and a type of 0.
        QVERIFY(bringUp(LinkType_Tcp));
        client->close();
        QTRY_VERIFY(!unit->tcpConnected());
        QVERIFY(!worker->linkUp);
        QCOMPARE(int(worker->linkType), 0);
    }

    // A serial send still waiting for its delay when the link changes to TCP
    // must not go out on the serial port after all.
    void aSwitchToTcpTakesTheWaitingSend()
    {
        QVERIFY(bringUp(LinkType_Serial));
        const Outgoing out = byteWrite(2, 6, 12);
        client->send(out);
        // The serial send is still waiting out its delay when the TCP start arrives; the write
        // must then reach the unit over TCP and set 12.
        QVERIFY(bringUp(LinkType_Tcp));
        QVERIFY(waitForReplies(1));
        QCOMPARE(unit->parameter(2, 6), 12);
        for (const ReceivedFrame &f : unit->received()) {
            if (f.bytes == out.data)
                QVERIFY(f.overTcp);
        }
    }

    void linkOnAndOff_data() { addLinkRows(); }
    void linkOnAndOff()
    {
        QFETCH(int, type);
        QVERIFY(bringUp(type));
        // Link on is acknowledged with 0x01, 0x7F and link off with 0x01, 0x00; the unit's link
        // flag follows each.
        client->send(linkControl(true));
        QVERIFY(waitForReplies(1));
        QVERIFY(client->replies[0].contains(acknowledgement(0x01, 0x7F)));
        QVERIFY(unit->linkOn());
        client->send(linkControl(false));
        QVERIFY(waitForReplies(2));
        QVERIFY(client->replies[1].contains(acknowledgement(0x01, 0x00)));
        QVERIFY(!unit->linkOn());
    }

    // What a write sets comes back in the unit's blocks, and decodes into the store.
    void writesReadBack_data() { addLinkRows(); }
    void writesReadBack()
    {
        QFETCH(int, type);
        // Resets the store, so the decoded values below can only come from the unit.
        initDefaults();
        QVERIFY(bringUp(type));
        // One write of each kind: byte, word, band, a byte write to parameter 0x0E + 2 = 0x10 of
        // group 4, and a mode recall. The replies come in the order sent.
        const QList<Outgoing> writes = {byteWrite(2, 6, 33), wordWrite(4, 3, 1400),
                                        bandWrite(6, 1, 2.0f, 3.0f, 1000),
                                        byteWrite(4, 0x0E + 2, 7), modeRecall(11, 2)};
        for (const Outgoing &w : writes)
            client->send(w);
        QVERIFY(waitForReplies(writes.size()));
        QVERIFY(client->replies[0].contains(acknowledgement(2, 6)));
        QVERIFY(client->replies[1].contains(acknowledgement(4, 3)));
        QVERIFY(client->replies[2].contains(acknowledgement(6, 1)));
        QVERIFY(client->replies[3].contains(acknowledgement(4, 0x10)));
        // The mode recall is answered with block 3 rather than an acknowledgement.
        QVERIFY(client->replies[4].startsWith(unit->block(3)));

        for (int n : {1, 3, 5})
            client->send(blockRead(n));
        QVERIFY(waitForReplies(writes.size() + 3));
        // The block replies start at index 5, after the five write replies, and each must decode
        // into the store.
        for (int i = writes.size(); i < client->replies.size(); ++i)
            QVERIFY(decodeParameterBlock(client->replies[i]));
        QCOMPARE(musicVolume, 33);
        QCOMPARE(reverbHighCut, 1400);
        QCOMPARE(channelEq[Channel_Centre].gain[1], 3.0f);
        QCOMPARE(channelEq[Channel_Centre].q[1], 2.0f);
        // The frequency is compared after a round trip through the index conversion, since the
        // stored value is what freqIndexToHz gives for 1000's index.
        QCOMPARE(channelEq[Channel_Centre].freq[1], float(freqIndexToHz(freqHzToIndex(1000))));
        // Parameter 0x10 of group 4 lands at index 2 of modeEffect2Values, matching the 0x0E + 2
        // offset of the write.
        QCOMPARE(modeEffect2Values[2], 7);
        QCOMPARE(effectMode, 2);
    }

    void fullBlockReadsBack()
    {
        initDefaults();
        QVERIFY(bringUp(LinkType_Serial));
        // Fills the store with distinctive values, so the full block carries recognisable data.
        setDistinctiveStore();
        const QByteArray sent = makeFullBlockFrame();
        // The frame and its expected reply are built by hand, and the unit acknowledges with 0x13,
        // 0xD7.
        client->send({makeExpectedReply(0, CommandKind_FullBlock), sent});
        QVERIFY(waitForReplies(1));
        QVERIFY(client->replies[0].contains(acknowledgement(0x13, 0xD7)));

        // What the unit gives back, block by block, is everything it was sent.
        initDefaults();
        // With the store back at defaults, blocks 1, 2, 3 and 5 are read; replies 1 to 4 are these
        // blocks, and reply 0 is the acknowledgement.
        for (int n : {1, 2, 3, 5})
            client->send(blockRead(n));
        QVERIFY(waitForReplies(5));
        for (int i = 1; i < 5; ++i)
            QVERIFY(decodeParameterBlock(client->replies[i]));
        // Re-encoding the decoded store must give the same bytes, so those four blocks together
        // cover every value of the full block.
        QCOMPARE(makeFullBlockFrame().toHex(), sent.toHex());
    }

    // sendsAtLeast: late, split and wrong answers leave the first send unmatched, so the worker
    // resends at least once, while an answer wrapped in junk is recognised on the first send.
    void misbehavingUnitIsStillHeard_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("misbehaviour");
        QTest::addColumn<Outgoing>("out");
        QTest::addColumn<int>("sendsAtLeast");
        for (int type : {1, 2}) {
            const char *link = type == 1 ? "serial" : "tcp";
            QTest::addRow("%s, late answer", link) << type << "late" << byteWrite(2, 6, 9) << 2;
            QTest::addRow("%s, block split across polls", link)
                << type << "split" << blockRead(1) << 2;
            QTest::addRow("%s, wrong acknowledgement", link)
                << type << "wrong" << byteWrite(3, 7, 9) << 2;
            QTest::addRow("%s, junk around an acknowledgement", link)
                << type << "junk around" << bandWrite(2, 3, 1.0f, 0.0f, 400) << 1;
            QTest::addRow("%s, junk after a block", link)
                << type << "junk after" << blockRead(5) << 1;
        }
    }
    void misbehavingUnitIsStillHeard()
    {
        QFETCH(int, type);
        QFETCH(QString, misbehaviour);
        QFETCH(Outgoing, out);
        QFETCH(int, sendsAtLeast);
        QVERIFY(bringUp(type));
        // Junk before goes only with junk around, and junk after with both junk kinds; the other
        // rows have neither.
        const QByteArray before = misbehaviour == "junk around" ? QByteArray("\x01\x35zz", 4) : "";
        const QByteArray after = misbehaviour.startsWith("junk") ? QByteArray("\xff\x10", 2) : "";
        if (misbehaviour == "late")
            unit->setAnswerDelay(250);
        else if (misbehaviour == "split")
            unit->splitAnswers(1, 300);
        else if (misbehaviour == "wrong")
            unit->wrongAcknowledgements(1);
        else
            unit->setJunk(before, after);

        client->send(out);
        QVERIFY(waitForReplies(1));
        QVERIFY(unit->countOf(out.data) >= sendsAtLeast);
        const QByteArray &reply = client->replies[0];
        // A flag starting with 0x10 is treated here as a block read; its second byte selects the
        // block the reply must start with.
        if (out.flag.startsWith('\x10')) {
            const QByteArray block = unit->block(out.flag[1]);
            QVERIFY(reply.startsWith(block));
            if (!after.isEmpty())
                QVERIFY2(isAnswerRepeated(reply, block + after), reply.toHex().constData());
        } else if (misbehaviour.startsWith("junk")) {
            // The whole poll is handed on.
            QVERIFY2(isAnswerRepeated(reply, before + out.flag + after), reply.toHex().constData());
        } else {
            // The late, split and wrong cases only need the expected answer somewhere in the
            // reply.
            QVERIFY(reply.contains(out.flag));
        }
    }

    // Nothing answered for more than 100 polls: the queue is dropped, the link
    // stays up. The frame was already under way before a close and reconnect,
    // which must give it a fresh count.
    void giveUp_data() { addLinkRows(); }
    void giveUp()
    {
        QFETCH(int, type);
        QVERIFY(bringUp(type));
        // The silent unit never answers, so the frame is resent on the poll schedule.
        unit->setSilent(true);
        const Outgoing unanswered = byteWrite(2, 6, 1);
        client->send(unanswered);
        // At least 16 sends before the close, so a count carried over would shorten the next run.
        QTRY_VERIFY_WITH_TIMEOUT(unit->countOf(unanswered.data) >= 16, 10000);
        client->close();
        QVERIFY(bringUp(type));

        unit->clearReceived();
        const Outgoing waiting = byteWrite(3, 7, 1);
        client->send(unanswered);
        client->send(waiting);
        // The third status is the give-up, -1 on serial and -11 on TCP; the link itself stays up.
        QTRY_COMPARE_WITH_TIMEOUT(client->statuses.size(), 3, 20000);
        QCOMPARE(client->statuses.last(), type == LinkType_Serial ? -1 : -11);
        // A fresh count: one send and a resend on every second of 101 polls; a
        // count kept from before the close would give up after about 36 sends.
        // On the serial link a poll that runs late can find the last resend
        // still waiting out its 100 ms delay, and that send then stands for two.
        if (type == LinkType_Tcp) {
            QTRY_COMPARE(unit->countOf(unanswered.data), 51);
        } else {
            QTRY_VERIFY(unit->countOf(unanswered.data) > 40);
            QVERIFY(unit->countOf(unanswered.data) <= 51);
        }
        // The frame queued behind the unanswered one is dropped with the queue and never sent.
        QCOMPARE(unit->countOf(waiting.data), 0);
        QVERIFY(worker->linkUp);
        QCOMPARE(int(worker->linkType), type);

        // Once the unit answers again, the link works without a new start.
        unit->setSilent(false);
        const Outgoing next = byteWrite(2, 6, 2);
        client->send(next);
        QVERIFY(waitForReplies(1));
        QVERIFY(client->replies[0].contains(acknowledgement(2, 6)));
        QCOMPARE(unit->parameter(2, 6), 2);
    }

    // A serial send waits 50 ms; a frame the unit leaves unanswered waits 70
    // from its 20th poll and 100 from its 50th. A give-up keeps the delay it
    // reached for the frames after it, until a reply matches.
    void sendDelaySchedule()
    {
        QVERIFY(bringUp(LinkType_Serial));
        QCOMPARE(sendState().sendDelay, 50);
        unit->setSilent(true);
        client->send(byteWrite(2, 6, 1));
        const auto samples = sampleUntil([&] { return client->statuses.size() > 1; });
        QCOMPARE(client->statuses.last(), int(LinkStatus_SerialNoReply));
        QSet<int> seen;
        for (const auto &sample : samples) {
            // Attempts 0 and 1 are skipped. From attempt 2, values up to 19 expect 50 ms, 20 to 49
            // expect 70, and 50 onward expect 100, so attempt 19 gives 50, 20 gives 70 and 50
            // gives 100.
            if (sample.attempt <= 1)
                continue;
            const int expected = sample.attempt < 20 ? 50 : sample.attempt < 50 ? 70 : 100;
            QVERIFY2(sample.sendDelay == expected,
                     qPrintable(QString("attempt %1: %2 ms").arg(sample.attempt).arg(sample.sendDelay)));
            seen.insert(expected);
        }
        // All three delays must have been sampled, so no stage of the schedule went unseen.
        QCOMPARE(seen, (QSet<int>{50, 70, 100}));

        LinkClient::syncWithWorker();
        // After the give-up, the attempt count is back at 1, but the delay stays at 100.
        QCOMPARE(sendState().attempt, 1);
        QCOMPARE(sendState().sendDelay, 100);

        // The next write goes out normally, still after 100 ms ...
        const Outgoing next = byteWrite(2, 6, 2);
        client->send(next);
        QTRY_VERIFY(unit->countOf(next.data) > 0);
        QCOMPARE(sendState().sendDelay, 100);
        // ... until the unit answers.
        unit->setSilent(false);
        QVERIFY(waitForReplies(1));
        LinkClient::syncWithWorker();
        // The first matching reply restores 50.
        QCOMPARE(sendState().sendDelay, 50);
        QCOMPARE(unit->parameter(2, 6), 2);
    }

    void closeResetsTheSendDelay()
    {
        QVERIFY(bringUp(LinkType_Serial));
        unit->setSilent(true);
        client->send(byteWrite(2, 6, 1));
        // Waiting for 70 means at least 20 polls went unanswered.
        QTRY_COMPARE_WITH_TIMEOUT(sendState().sendDelay, 70, 10000);
        client->close();
        LinkClient::syncWithWorker();
        // Close puts the delay back to 50 and the poll period to 0.
        QCOMPARE(sendState().sendDelay, 50);
        QCOMPARE(sendState().pollPeriod, 0);
    }

    // Polls come every 80 ms, or every 200 ms for a pattern longer than 200 bytes.
    void pollPeriod_data()
    {
        QTest::addColumn<int>("patternSize");
        QTest::addColumn<int>("period");
        QTest::newRow("acknowledgement") << 4 << 80;
        QTest::newRow("largest block") << 90 << 80;
        // The rows sit around the 200-byte edge: 200 bytes keeps 80 ms, and 201 bytes gets 200.
        QTest::newRow("200 bytes") << 200 << 80;
        QTest::newRow("201 bytes") << 201 << 200;
        QTest::newRow("300 bytes") << 300 << 200;
    }
    void pollPeriod()
    {
        QFETCH(int, patternSize);
        QFETCH(int, period);
        QVERIFY(bringUp(LinkType_Serial));
        unit->setSilent(true);
        // Outgoing takes the pattern first, then the frame: here a pattern of patternSize 0x77
        // bytes that the silent unit never sends, with an ordinary byte write as the frame.
        const Outgoing out{QByteArray(patternSize, '\x77'), byteWrite(2, 6, 3).data};
        client->send(out);
        QTRY_VERIFY(unit->countOf(out.data) > 0);
        // The period is read once the frame has been sent, by which point the worker has set it
        // from the pattern's size.
        QCOMPARE(sendState().pollPeriod, period);
    }

    // Whatever follows "R:" in the answer to a probe is the unit's business.
    void aGreetingMayCarryMore_data() { addLinkRows(); }
    void aGreetingMayCarryMore()
    {
        QFETCH(int, type);
        // Text after R:, a line ending included, must not lead to further probes.
        unit->setProbeReply("R:2.07 ready\r\n");
        QVERIFY(bringUp(type));
        QCOMPARE(unit->countOf(probe), 1);
        client->send(byteWrite(2, 6, 17));
        QVERIFY(waitForReplies(1));
        QCOMPARE(unit->parameter(2, 6), 17);
    }

    // The serial port stays open while TCP is in use. If it fails meanwhile,
    // TCP carries on without a word, and the next serial start probes again
    // instead of taking the dead port for the unit.
    void aLostSerialPortUnderTcpIsClosed()
    {
        QVERIFY(bringUp(LinkType_Serial));
        QVERIFY(bringUp(LinkType_Tcp));
        // The worker's error slot is invoked in the worker's thread; syncing and then processing
        // events lets any status it emitted arrive before the comparison.
        QMetaObject::invokeMethod(worker, [w = worker] { w->SerialError(QSerialPort::ResourceError); });
        LinkClient::syncWithWorker();
        QCoreApplication::processEvents();
        // Only the two up statuses: the lost serial port raised nothing.
        QCOMPARE(client->statuses, (QList<int>{statusUp(LinkType_Serial), statusUp(LinkType_Tcp)}));
        QVERIFY(worker->linkUp);
        QCOMPARE(int(worker->linkType), int(LinkType_Tcp));

        unit->clearReceived();
        QVERIFY(bringUp(LinkType_Serial));
        // The next serial start sends exactly one fresh probe, because the failed port was closed.
        QCOMPARE(unit->countOf(probe), 1);
    }

    // A read error on a port that still reads is no lost device.
    void aReadErrorOnAHealthyPortIsIgnored()
    {
        QVERIFY(bringUp(LinkType_Serial));
        // A read error is raised in the worker's thread the same way, while the port itself is
        // healthy.
        QMetaObject::invokeMethod(worker, [w = worker] { w->SerialError(QSerialPort::ReadError); });
        LinkClient::syncWithWorker();
        QCoreApplication::processEvents();
        QCOMPARE(client->statuses, QList<int>{statusUp(LinkType_Serial)});
        QVERIFY(worker->linkUp);
        client->send(byteWrite(2, 6, 19));
        QVERIFY(waitForReplies(1));
        // The link still carries a write afterwards.
        QCOMPARE(unit->parameter(2, 6), 19);
    }

    void coalescing_data()
    {
        // Each row gives a frame held in flight by a silent unit, the writes queued behind it, and
        // the frames the unit must receive afterwards, in order. A later write to the same place
        // replaces an earlier one, and block reads, mode recalls and the full block act as
        // barriers; writes of a different kind or place are kept.
        QTest::addColumn<Outgoing>("inFlight");
        QTest::addColumn<QList<Outgoing>>("waiting");
        QTest::addColumn<QList<Outgoing>>("sent");
        const Outgoing first = byteWrite(3, 7, 1);
        const Outgoing vol10 = byteWrite(2, 6, 10), vol20 = byteWrite(2, 6, 20);
        const Outgoing band2a = bandWrite(2, 2, 1.0f, 1.0f, 400), band2b = bandWrite(2, 2, 1.0f, 2.0f, 400);
        const Outgoing band5 = bandWrite(2, 5, 1.0f, 3.0f, 6300);
        QTest::newRow("same parameter replaced") << first << QList<Outgoing>{vol10, vol20}
                                                 << QList<Outgoing>{vol20};
        QTest::newRow("same band replaced") << first << QList<Outgoing>{band2a, band2b}
                                            << QList<Outgoing>{band2b};
        QTest::newRow("other band kept") << first << QList<Outgoing>{band2a, band5}
                                         << QList<Outgoing>{band2a, band5};
        QTest::newRow("same block replaced") << first << QList<Outgoing>{blockRead(2), blockRead(2)}
                                             << QList<Outgoing>{blockRead(2)};
        QTest::newRow("other block kept") << first << QList<Outgoing>{blockRead(1), blockRead(2)}
                                          << QList<Outgoing>{blockRead(1), blockRead(2)};
        QTest::newRow("other parameter kept")
            << first << QList<Outgoing>{vol10, byteWrite(2, 3, 0)}
            << QList<Outgoing>{vol10, byteWrite(2, 3, 0)};
        // vol10, a 3/7 write, then vol20 become the 3/7 write and vol20: the surviving value sits
        // where the latest one was queued.
        QTest::newRow("same parameter replaced across other writes")
            << first << QList<Outgoing>{vol10, byteWrite(3, 7, 5), vol20}
            << QList<Outgoing>{byteWrite(3, 7, 5), vol20};
        QTest::newRow("same band replaced across another band")
            << first << QList<Outgoing>{band2a, band5, band2b} << QList<Outgoing>{band5, band2b};
        QTest::newRow("both cuts pushed together")
            << first
            << QList<Outgoing>{byteWrite(7, 2, 10), byteWrite(7, 3, 60), byteWrite(7, 2, 11),
                               byteWrite(7, 3, 61), byteWrite(7, 2, 12), byteWrite(7, 3, 62)}
            << QList<Outgoing>{byteWrite(7, 2, 12), byteWrite(7, 3, 62)};
        QTest::newRow("the same frame twice")
            << first << QList<Outgoing>{vol20, band5, vol20} << QList<Outgoing>{band5, vol20};
        QTest::newRow("a block read holds the write before it")
            << first << QList<Outgoing>{vol10, blockRead(5), vol20}
            << QList<Outgoing>{vol10, blockRead(5), vol20};
        QTest::newRow("a mode recall holds the write before it")
            << first << QList<Outgoing>{vol10, modeRecall(9, 1), vol20}
            << QList<Outgoing>{vol10, modeRecall(9, 1), vol20};
        QTest::newRow("the full block holds the write before it")
            << first << QList<Outgoing>{vol10, fullBlockWrite(), vol20}
            << QList<Outgoing>{vol10, fullBlockWrite(), vol20};
        QTest::newRow("a byte write holds word writes of its parameter")
            << first << QList<Outgoing>{wordWrite(4, 3, 1400), byteWrite(4, 3, 5), wordWrite(4, 3, 1500)}
            << QList<Outgoing>{wordWrite(4, 3, 1400), byteWrite(4, 3, 5), wordWrite(4, 3, 1500)};
        QTest::newRow("block reads with a write between kept")
            << first << QList<Outgoing>{blockRead(2), vol10, blockRead(2)}
            << QList<Outgoing>{blockRead(2), vol10, blockRead(2)};
        QTest::newRow("a write beside the frame in flight kept")
            << first << QList<Outgoing>{byteWrite(3, 7, 5)} << QList<Outgoing>{byteWrite(3, 7, 5)};
        QTest::newRow("byte and word writes kept apart")
            << first << QList<Outgoing>{byteWrite(4, 3, 5), wordWrite(4, 3, 1400)}
            << QList<Outgoing>{byteWrite(4, 3, 5), wordWrite(4, 3, 1400)};
        QTest::newRow("keep-alive kept apart from a write of 7/01")
            << first << QList<Outgoing>{byteWrite(7, 1, 3), keepAlive()}
            << QList<Outgoing>{byteWrite(7, 1, 3), keepAlive()};
        QTest::newRow("link off and on kept")
            << first << QList<Outgoing>{linkControl(false), linkControl(true)}
            << QList<Outgoing>{linkControl(false), linkControl(true)};
        QTest::newRow("recalls of two modes kept")
            << first << QList<Outgoing>{modeRecall(9, 1), modeRecall(9, 2)}
            << QList<Outgoing>{modeRecall(9, 1), modeRecall(9, 2)};
        // A later write to the parameter in flight does not replace it; both are sent, the frame
        // in flight first.
        QTest::newRow("frame in flight never replaced")
            << byteWrite(2, 6, 1) << QList<Outgoing>{vol10} << QList<Outgoing>{vol10};
    }
    void coalescing()
    {
        QFETCH(Outgoing, inFlight);
        QFETCH(QList<Outgoing>, waiting);
        QFETCH(QList<Outgoing>, sent);
        QVERIFY(bringUp(LinkType_Serial));
        unit->setSilent(true);
        client->send(inFlight);
        // Waits until the frame has been sent, so the writes after it queue behind a frame in
        // flight.
        QTRY_VERIFY(unit->countOf(inFlight.data) > 0);
        for (const Outgoing &w : waiting)
            client->send(w);
        // The sync makes sure all the waiting writes are queued before the unit starts answering.
        LinkClient::syncWithWorker();
        unit->setSilent(false);

        // A frame queued twice is answered twice, where a resend is not:
        // with every frame done, each must have been answered once.
        const Outgoing last = byteWrite(8, 0x0A, 3);
        client->send(last);
        QVERIFY(QTest::qWaitFor([&] {
            return !client->replies.isEmpty() && client->replies.last().contains(acknowledgement(8, 0x0A));
        }, 10000));
        LinkClient::syncWithWorker();
        QCoreApplication::processEvents();
        // One reply for the frame in flight, one for each frame sent, and one for last.
        QCOMPARE(client->replies.size(), 1 + sent.size() + 1);
        QList<QByteArray> expected;
        for (const Outgoing &s : sent)
            expected.append(s.data);
        expected.append(last.data);
        // The frame in flight is left out, since it went out before and may have been resent.
        QCOMPARE(framesReceived(inFlight.data), expected);
    }

    // A write that arrives while a frame is in flight sends nothing by itself:
    // the frame in flight goes again on the poll schedule alone.
    void writeWhileInFlightOnlyQueues_data() { addLinkRows(); }
    void writeWhileInFlightOnlyQueues()
    {
        QFETCH(int, type);
        QVERIFY(bringUp(type));
        unit->setSilent(true);
        const Outgoing inFlight = byteWrite(3, 7, 1);
        client->send(inFlight);
        QTRY_VERIFY(unit->countOf(inFlight.data) > 0);
        Outgoing last;
        // Fifty writes to one parameter, each replacing the one before it in the queue.
        for (int value = 0; value < 50; ++value) {
            last = byteWrite(2, 6, value);
            client->send(last);
        }
        LinkClient::syncWithWorker();
        unit->setSilent(false);

        QVERIFY(waitForReplies(2));
        // If each of the 50 writes had led to a resend, the frame in flight would have gone out
        // far more than 10 times.
        QVERIFY(unit->countOf(inFlight.data) < 10);
        // Only the last value, 49, arrives after the frame in flight.
        QCOMPARE(framesReceived(inFlight.data), QList<QByteArray>{last.data});
    }

    void emptyWritesAreRefused_data()
    {
        QTest::addColumn<Outgoing>("refused");
        QTest::newRow("empty frame") << Outgoing{acknowledgement(2, 6), QByteArray()};
        QTest::newRow("empty pattern") << Outgoing{QByteArray(), byteWrite(2, 6, 3).data};
    }
    void emptyWritesAreRefused()
    {
        QFETCH(Outgoing, refused);
        QVERIFY(bringUp(LinkType_Serial));
        // The refused write is followed by a normal one, which must be the only frame besides
        // probes that the unit sees.
        client->send(refused);
        const Outgoing next = byteWrite(3, 7, 4);
        client->send(next);
        QVERIFY(waitForReplies(1));
        QVERIFY(client->replies[0].contains(acknowledgement(3, 7)));
        QCOMPARE(framesReceived(), QList<QByteArray>{next.data});
    }

    // A drag that writes two places per step (two bands, or both subwoofer
    // cuts pushed together) far faster than the unit is polled: the unit is
    // still heard during the drag, the queue never holds more than the latest
    // value of each place, so the unit receives little after the last step,
    // and every last value arrives.
    void dragReachesTheUnit_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("bands");
        for (int type : {1, 2}) {
            const char *link = type == 1 ? "serial" : "tcp";
            QTest::addRow("%s, two bands", link) << type << true;
            QTest::addRow("%s, both subwoofer cuts", link) << type << false;
        }
    }
    void dragReachesTheUnit()
    {
        QFETCH(int, type);
        QFETCH(bool, bands);
        QVERIFY(bringUp(type));
        // Forty steps, one every 16 ms, each sending two writes: about 640 ms of dragging.
        const int steps = 40;
        int step = 0;
        Outgoing lastA, lastB;
        qint64 lastWriteAt = 0;
        QTimer drag;
        drag.setTimerType(Qt::PreciseTimer);
        connect(&drag, &QTimer::timeout, this, [&] {
            if (bands) {
                // One band's gain runs from -12 upward and the other's from 12 downward, wrapping
                // every 24 steps.
                lastA = bandWrite(2, 2, 1.0f, float(step % 24 - 12), 1000);
                lastB = bandWrite(2, 5, 1.0f, float(12 - step % 24), 1000);
            } else {
                lastA = byteWrite(7, 2, 10 + step);
                lastB = byteWrite(7, 3, 100 + step);
            }
            client->send(lastA);
            client->send(lastB);
            // Records when the last step's writes went out, on the unit's clock, to split received
            // frames into during and after the drag.
            lastWriteAt = unit->clock().elapsed();
            if (++step == steps)
                drag.stop();
        });
        drag.start(16);
        QTRY_COMPARE_WITH_TIMEOUT(step, steps, 10000);
        // At least two replies during the drag show that answers kept flowing while the writes
        // piled up.
        QVERIFY2(client->replies.size() >= 2, "the unit was not heard during the drag");

        auto holds = [&](const Outgoing &w) {
            const QByteArray &d = w.data;
            // Reads the band or parameter number and its value from fixed byte offsets of the
            // frame and compares them with the unit's image.
            return bands ? unit->band(2, uint8_t(d[9])) == bandImage(d)
                         : unit->parameter(7, uint8_t(d[8])) == uint8_t(d[9]);
        };
        QTRY_VERIFY_WITH_TIMEOUT(holds(lastA) && holds(lastB), 15000);
        // No give-up or link change was reported during the drag.
        QCOMPARE(client->statuses, QList<int>{statusUp(type)});

        // After the last step: at most the frame then in flight, and one frame per place.
        QList<QByteArray> after;
        for (const ReceivedFrame &f : unit->received()) {
            if (f.atMs > lastWriteAt && f.bytes != probe && (after.isEmpty() || after.last() != f.bytes))
                after.append(f.bytes);
        }
        // Three is the frame in flight plus one per place, and the last frame must be B's, which
        // was written after A's.
        QVERIFY2(after.size() <= 3, qPrintable(QString::number(after.size()) + " frames after the drag"));
        QCOMPARE(after.last(), lastB.data);
    }

    void deviceRemoved_data()
    {
        QTest::addColumn<bool>("vanish");
        QTest::newRow("resource error") << false;
        QTest::newRow("terminal vanishes") << true;
    }
    void deviceRemoved()
    {
        QFETCH(bool, vanish);
        // Three open and close cycles come first, so the removal is tested on a port opened again
        // after earlier sessions.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(bringUp(LinkType_Serial));
            client->close();
        }
        QVERIFY(bringUp(LinkType_Serial));
        // Either the terminal disappears and a write makes the worker notice, or a resource error
        // is raised directly.
        if (vanish) {
            unit->vanish();
            client->send(byteWrite(2, 6, 1));
        } else {
            QMetaObject::invokeMethod(worker, [w = worker] { w->SerialError(QSerialPort::ResourceError); });
        }
        // Status 404 reports the lost device, with the link down and a type of 0.
        QTRY_VERIFY_WITH_TIMEOUT(client->statuses.contains(404), 10000);
        QVERIFY(!worker->linkUp);
        QCOMPARE(int(worker->linkType), 0);

        QMetaObject::invokeMethod(worker, [w = worker] { w->SerialError(QSerialPort::ResourceError); });
        LinkClient::syncWithWorker();
        QCoreApplication::processEvents();
        // A second resource error after the link is down reports nothing new.
        QCOMPARE(client->statuses.count(404), 1);
    }

    void keepAliveFrame_data() { addLinkRows(); }
    void keepAliveFrame()
    {
        QFETCH(int, type);
        QVERIFY(bringUp(type));
        // The slot is invoked by name. The frame it sends is acknowledged with 0x07, 0x01, and it
        // is the only frame besides probes that the unit receives.
        QMetaObject::invokeMethod(worker, "timer_RP_slot");
        QVERIFY(waitForReplies(1));
        QVERIFY(client->replies[0].contains(acknowledgement(0x07, 0x01)));
        QCOMPARE(framesReceived(), QList<QByteArray>{QByteArray("\xA8k6702\x04\x07\x01\x00\x08", 11)});
    }
};

QTEST_GUILESS_MAIN(TestLink)
#include "test_link.moc"
