/*
 * Plays the unit's end of the link. A UnitEngine on its own thread listens on a raw
 * pseudo-terminal and on a loopback TCP server, cuts the incoming bytes into frames, and applies
 * each frame to byte images of parameter blocks 1 to 5. It answers with an acknowledgement or a
 * block, with injected faults when they are set. SimulatedUnit owns that thread and reaches the
 * engine through call(), which runs a lambda on the engine's thread and blocks until it returns.
 * The answers of each side pass through a due-time queue that keeps their order.
 */
#include "simulatedunit.h"

#include "conversions.h"
#include "frames.h"
#include "rawpty.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cerrno>
#include <cstdint>
#include <random>
#include <type_traits>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A block of 0 means no place was found; writers skip such a place and parameter() returns -1 for
// it.
struct BytePlace {
    int group, param, block, pos;
};

// Where the unit keeps the parameters of byte writes (group, parameter) in its blocks.
const BytePlace bytePlaces[] = {
    {2, 0x06, 5, 2},  {8, 0x02, 5, 4},  {8, 0x01, 5, 5},  {8, 0x07, 5, 6},  {3, 0x07, 5, 7},
    {8, 0x04, 5, 9},  {8, 0x03, 5, 10}, {8, 0x08, 5, 11}, {4, 0x1A, 5, 12}, {8, 0x06, 5, 14},
    {8, 0x05, 5, 15}, {8, 0x09, 5, 16}, {8, 0x0C, 5, 17}, {8, 0x0D, 5, 18}, {3, 0x03, 5, 19},
    {8, 0x0B, 5, 20}, {2, 0x03, 5, 21}, {8, 0x0A, 5, 23}, {2, 0x02, 1, 42}, {3, 0x02, 2, 42},
    {3, 0x04, 2, 43}, {6, 0x02, 1, 56}, {6, 0x03, 1, 57}, {6, 0x04, 1, 58}, {7, 0x02, 1, 71},
    {7, 0x03, 1, 72}, {7, 0x04, 1, 86}, {7, 0x05, 1, 85}, {7, 0x06, 1, 87},
};

// The four effect cut words (high byte first).
const BytePlace wordPlaces[] = {
    {4, 0x02, 3, 39}, {4, 0x03, 3, 41}, {4, 0x04, 3, 35}, {4, 0x05, 3, 37},
};

// The table is searched first, then two computed ranges. Example: group 4, param 0x08 lands at
// block 3, position 15 + 2 = 17, and param 0x10 at position 25 + 2 = 27.
BytePlace findBytePlace(int group, int param)
{
    for (const BytePlace &p : bytePlaces)
        if (p.group == group && p.param == param)
            return p;
    // The effect sub-page values: 06..0D the first set, 0E..17 the second.
    if (group == 4 && param >= 0x06 && param <= 0x0D)
        return {group, param, 3, 15 + param - 0x06};
    if (group == 4 && param >= 0x0E && param <= 0x17)
        return {group, param, 3, 25 + param - 0x0E};
    return {group, param, 0, 0};
}

// Only the four-entry word table is searched; parameter() tries this lookup before the byte
// lookup.
BytePlace findWordPlace(int group, int param)
{
    for (const BytePlace &p : wordPlaces)
        if (p.group == group && p.param == param)
            return p;
    return {group, param, 0, 0};
}

// A channel's EQ in the blocks: gain bytes, then Q bytes, then frequency pairs.
struct EqPlace {
    int block, offset, bands;
};

// `offset` is the first gain byte. The Q bytes follow `bands` bytes later and the frequency pairs
// 2 * bands bytes later. Example: group 4 uses block 3: gains at bytes 3 to 5, Q at 6 to 8,
// frequency pairs at 9 to 14.
EqPlace findEqPlace(int group)
{
    switch (group) {
    case 2: return {1, 2, 10};
    case 3: return {2, 2, 10};
    case 4: return {3, 3, 3};
    case 6: return {1, 59, 3};
    case 7: return {1, 73, 3};
    default: return {0, 0, 0};
    }
}

// The last payload byte must equal the low 8 bits of the sum of all bytes before it. Example: 02
// 06 05 0D holds, because 2 + 6 + 5 = 13 = 0x0D. An empty payload never holds.
bool checksumHolds(const QByteArray &payload)
{
    int sum = 0;
    for (int i = 0; i + 1 < payload.size(); ++i)
        sum += uint8_t(payload[i]);
    return !payload.isEmpty() && uint8_t(sum) == uint8_t(payload.back());
}

} // namespace

// Subtracting a snapshot of faultsInjected taken before a run from one taken after it gives that
// run's faults alone.
FaultCounts operator-(const FaultCounts &now, const FaultCounts &before)
{
    FaultCounts out;
    out.late = now.late - before.late;
    out.split = now.split - before.split;
    out.junkBefore = now.junkBefore - before.junkBefore;
    out.junkAfter = now.junkAfter - before.junkAfter;
    out.wrongAcknowledgements = now.wrongAcknowledgements - before.wrongAcknowledgements;
    out.silentStretches = now.silentStretches - before.silentStretches;
    out.unanswered = now.unanswered - before.unanswered;
    return out;
}

QByteArray acknowledgement(int x, int y)
{
    // A fixed two-byte head, then the two given bytes; carryOut passes the frame's first two
    // payload bytes.
    QByteArray out("\x35\x82", 2);
    out.append(char(x));
    out.append(char(y));
    return out;
}

QByteArray bandImage(const QByteArray &eqBandFrame)
{
    QByteArray out;
    // The payload starts at frame byte 7, so frame bytes 11, 10, 12 and 13 are the gain, Q,
    // index-high and index-low bytes that writeBand takes. The result has the same layout as
    // band(), so the two can be compared.
    out.append(eqBandFrame[11]);
    out.append(eqBandFrame[10]);
    out.append(eqBandFrame.mid(12, 2));
    return out;
}

// Holds all of the simulated unit's state. Apart from construction, SimulatedUnit touches it only
// through call(), on the engine's thread, so its members are used from that one thread.
class UnitEngine : public QObject
{
public:
    // Serial and Tcp index `pending` and `pendingTimers` as 0 and 1.
    enum Side { Serial, Tcp };

    // The constructor copies SimulatedUnit's `started` into this clock, so the frame times here
    // and the `atMs` given to wireSince share one scale.
    QElapsedTimer clock;
    int masterFd = -1;
    int slaveFd = -1;
    QString slavePath;
    QSocketNotifier *notifier = nullptr;
    QTcpServer *server = nullptr;
    // A QPointer, so that a socket deleted after it disconnects reads as null.
    QPointer<QTcpSocket> client;
    int connections = 0;
    QByteArray serialInput;
    QByteArray tcpInput;

    // Index 0 is unused; blocks 1 to 5 each begin with 10 and their own number.
    QByteArray blocks[6];
    bool linkOn = false;
    QList<ReceivedFrame> received;

    // When this is empty, probes are still recorded but get no answer.
    QByteArray probeReply = "R:";
    bool silent = false;
    int delayMs = 0;
    QByteArray junkBefore, junkAfter;
    QByteArray acknowledgementJunk;
    QByteArray silenceTrigger;
    QByteArray vanishTrigger;
    int splitsLeft = 0;
    int splitGapMs = 150;
    int wrongAcksLeft = 0;
    // The clock time before which every frame goes unanswered; -1 means no silent stretch.
    qint64 silentUntil = -1;
    AnswerFaults randomFaults;
    bool randomOn = false;
    // setRandomFaults seeds this generator, so the same seed and the same sequence of answers give
    // the same faults.
    std::mt19937 random;
    FaultCounts faults;

    // Answers waiting to go out, per side, in the order they were given: a
    // later answer never overtakes a delayed one, as on the unit's one line.
    struct Pending {
        qint64 due;
        QByteArray bytes;
    };
    QList<Pending> pending[2];
    QTimer *pendingTimers[2] = {};

    bool open();
    void shutdown();

    void resetImage();
    void writeByte(int group, int param, int value);
    void writeWord(int group, int param, int value);
    void writeBand(int group, int band, int qByte, int gainByte, int indexHigh, int indexLow);
    void writeFullBlock(const QByteArray &payload);
    void recallMode(int group, int mode);
    int parameter(int group, int param) const;
    QByteArray band(int group, int band) const;
    // Changes the image as the frame asks; returns the answer it deserves.
    QByteArray carryOut(const QByteArray &frame, bool *isAcknowledgement);

private:
    void readSerial();
    void acceptClient();
    void consume(QByteArray &input, Side side);
    void answer(const QByteArray &frame, Side side);
    void reply(QByteArray bytes, Side side, bool isAcknowledgement);
    void deliver(const QByteArray &bytes, Side side, int delay);
    bool chance(int percent) { return int(random() % 100) < percent; }
    QByteArray randomJunk();
    void sendDue(Side side);
    void writeOut(const QByteArray &bytes, Side side);
};

// The image is reset before anything can arrive. A failed pseudo-terminal returns false at once.
// The result is whether the server could listen on a free loopback port.
bool UnitEngine::open()
{
    resetImage();
    if (!openRawPty(masterFd, slaveFd, slavePath))
        return false;
    notifier = new QSocketNotifier(masterFd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] { readSerial(); });

    for (Side side : {Serial, Tcp}) {
        pendingTimers[side] = new QTimer(this);
        pendingTimers[side]->setSingleShot(true);
        pendingTimers[side]->setTimerType(Qt::PreciseTimer);
        connect(pendingTimers[side], &QTimer::timeout, this, [this, side] { sendDue(side); });
    }

    server = new QTcpServer(this);
    connect(server, &QTcpServer::newConnection, this, [this] { acceptClient(); });
    return server->listen(QHostAddress::LocalHost, 0);
}

// Both descriptors are set to -1 and the notifier to null, so a second call (after vanish, from
// the destructor) closes no descriptor twice.
void UnitEngine::shutdown()
{
    delete notifier;
    notifier = nullptr;
    if (masterFd >= 0)
        ::close(masterFd);
    if (slaveFd >= 0)
        ::close(slaveFd);
    masterFd = slaveFd = -1;
    if (client)
        client->abort();
    if (server)
        server->close();
}

void UnitEngine::resetImage()
{
    for (int n = 1; n <= 5; ++n) {
        blocks[n] = QByteArray(dataBlockLength(n), '\0');
        blocks[n][0] = 0x10;
        blocks[n][1] = char(n);
    }
    // Factory state: flat EQs, sane cuts and limits, parametric EQs.
    const int tenBands[] = {57, 134, 400, 1000, 2500, 6300, 16000, 6300, 10000, 16000};
    const int threeBands[] = {100, 1001, 6300};
    for (int group : {2, 3, 4, 6, 7}) {
        const EqPlace eq = findEqPlace(group);
        for (int b = 0; b < eq.bands; ++b) {
            // Every band gets Q 10 and gain 120. Its frequency becomes a 16-bit index that is
            // split into a high byte and a low byte.
            const int index = freqHzToIndex(eq.bands == 10 ? tenBands[b] : threeBands[b]);
            writeBand(group, b, 10, 120, index >> 8, index);
        }
    }
    writeByte(8, 0x02, 80);
    writeByte(8, 0x04, 80);
    writeByte(8, 0x06, 80);
    writeByte(8, 0x0B, 1);
    writeByte(8, 0x0A, 5);
    writeByte(3, 0x02, 10);
    writeByte(7, 0x02, 10);
    writeByte(7, 0x03, 255);
    blocks[5][22] = 0x7F;
}

void UnitEngine::writeByte(int group, int param, int value)
{
    const BytePlace p = findBytePlace(group, param);
    // A write with no place changes nothing, though carryOut still acknowledges it.
    if (p.block)
        blocks[p.block][p.pos] = char(value);
}

void UnitEngine::writeWord(int group, int param, int value)
{
    const BytePlace p = findWordPlace(group, param);
    if (!p.block)
        return;
    // High byte first, matching how parameter() reads it back.
    blocks[p.block][p.pos] = char(value >> 8);
    blocks[p.block][p.pos + 1] = char(value);
}

void UnitEngine::writeBand(int group, int band, int qByte, int gainByte, int indexHigh, int indexLow)
{
    const EqPlace eq = findEqPlace(group);
    if (!eq.block || band < 0 || band >= eq.bands)
        return;
    QByteArray &b = blocks[eq.block];
    b[eq.offset + band] = char(gainByte);
    b[eq.offset + eq.bands + band] = char(qByte);
    b[eq.offset + 2 * eq.bands + 2 * band] = char(indexHigh);
    b[eq.offset + 2 * eq.bands + 2 * band + 1] = char(indexLow);
}

void UnitEngine::writeFullBlock(const QByteArray &payload)
{
    // p1..p88 are block 1 from byte 2, p89..p130 block 2 from byte 2, p131..p170
    // block 3 from byte 3; p213 the effect volume, p214 the effect mode.
    blocks[1].replace(2, 88, payload.mid(1, 88));
    blocks[2].replace(2, 42, payload.mid(89, 42));
    blocks[3].replace(3, 40, payload.mid(131, 40));
    blocks[5][12] = payload[213];
    blocks[5][13] = payload[214];
    // The mode goes both to block 5 byte 13 and to block 3 byte 2, the same two places that
    // recallMode sets for group 11.
    blocks[3][2] = payload[214];
}

void UnitEngine::recallMode(int group, int mode)
{
    switch (group) {
    // Groups other than 9, 10 and 11 leave the image as it is.
    case 9: blocks[5][3] = char(mode); break;
    case 10: blocks[5][8] = char(mode); break;
    case 11: blocks[5][13] = blocks[3][2] = char(mode); break;
    }
}

int UnitEngine::parameter(int group, int param) const
{
    // Words are tried first, so a cut word with bytes 01 F4 reads as 500. A parameter with no
    // place gives -1.
    const BytePlace w = findWordPlace(group, param);
    if (w.block)
        return uint8_t(blocks[w.block][w.pos]) << 8 | uint8_t(blocks[w.block][w.pos + 1]);
    const BytePlace p = findBytePlace(group, param);
    return p.block ? int(uint8_t(blocks[p.block][p.pos])) : -1;
}

QByteArray UnitEngine::band(int group, int band) const
{
    const EqPlace eq = findEqPlace(group);
    if (!eq.block || band < 0 || band >= eq.bands)
        return QByteArray();
    const QByteArray &b = blocks[eq.block];
    QByteArray out;
    out.append(b[eq.offset + band]);
    out.append(b[eq.offset + eq.bands + band]);
    out.append(b.mid(eq.offset + 2 * eq.bands + 2 * band, 2));
    return out;
}

void UnitEngine::readSerial()
{
    char buffer[512];
    for (;;) {
        // Reads until EAGAIN. End of file or any other error disables the notifier. Whatever
        // arrived is consumed in both cases.
        const ssize_t n = ::read(masterFd, buffer, sizeof buffer);
        if (n > 0) {
            serialInput.append(buffer, int(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            break;
        notifier->setEnabled(false); // the terminal is gone: stop listening
        break;
    }
    consume(serialInput, Serial);
}

void UnitEngine::acceptClient()
{
    // A newer connection replaces the current one: the old socket is aborted and the input is
    // cleared, so partial frames from the two sockets never mix. `connections` counts every
    // accepted socket.
    while (QTcpSocket *socket = server->nextPendingConnection()) {
        if (client)
            client->abort();
        client = socket;
        ++connections;
        tcpInput.clear();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // A replaced socket may still deliver data; that data is ignored.
            if (socket != client)
                return;
            tcpInput.append(socket->readAll());
            consume(tcpInput, Tcp);
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void UnitEngine::consume(QByteArray &input, Side side)
{
    static const QByteArray commandHeader(frameHeader, sizeof frameHeader);
    static const QByteArray keepAliveHeader = makeKeepAliveFrame().left(6);
    while (!input.isEmpty()) {
        const uint8_t first = uint8_t(input[0]);
        // A lone byte 0x40 is taken as a probe. It is recorded and answered with probeReply after
        // delayMs.
        if (first == 0x40) {
            received.append({clock.elapsed(), input.left(1), side == Tcp});
            input.remove(0, 1);
            if (!probeReply.isEmpty())
                deliver(probeReply, side, delayMs);
            continue;
        }
        // Frames starting with 0xA8 are checked against the keep-alive header, the rest against
        // the command header. Only the bytes that have already arrived are compared, so a frame
        // cut mid-header waits for the rest.
        const QByteArray &header = first == 0xA8 ? keepAliveHeader : commandHeader;
        const int known = qMin(input.size(), header.size());
        if (input.left(known) != header.left(known)) {
            input.remove(0, 1); // noise between frames
            continue;
        }
        // Byte 6 is the payload length, so a frame is 7 + length bytes: a four-byte payload makes
        // an 11-byte frame.
        if (input.size() < 7 || input.size() < 7 + uint8_t(input[6]))
            return; // the rest is still on its way
        const QByteArray frame = input.left(7 + uint8_t(input[6]));
        input.remove(0, frame.size());
        // Frames are recorded before they are answered, so frames that go unanswered still appear
        // in `received`.
        received.append({clock.elapsed(), frame, side == Tcp});
        answer(frame, side);
    }
}

void UnitEngine::answer(const QByteArray &frame, Side side)
{
    // Each trigger must equal the whole frame, and it fires once. After that the engine stays
    // silent until setSilent(false).
    if (!silenceTrigger.isEmpty() && frame == silenceTrigger) {
        silenceTrigger.clear();
        silent = true;
    }
    if (!vanishTrigger.isEmpty() && frame == vanishTrigger) {
        vanishTrigger.clear();
        silent = true;
        // Not from inside the terminal's own read handler.
        QMetaObject::invokeMethod(this, [this] { shutdown(); }, Qt::QueuedConnection);
    }
    // The triggering frame itself already goes unanswered.
    if (silent || clock.elapsed() < silentUntil) {
        ++faults.unanswered;
        return;
    }
    bool isAcknowledgement = false;
    const QByteArray bytes = carryOut(frame, &isAcknowledgement);
    if (!bytes.isEmpty())
        reply(bytes, side, isAcknowledgement);
}

QByteArray UnitEngine::carryOut(const QByteArray &frame, bool *isAcknowledgement)
{
    // at() gives -1 past the end, so short payloads are never read out of range.
    const QByteArray p = frame.mid(7);
    const int len = p.size();
    auto at = [&p](int i) { return i < p.size() ? int(uint8_t(p[i])) : -1; };
    *isAcknowledgement = true;

    // A keep-alive, or any two-byte payload, is acknowledged with its first two payload bytes.
    // linkOn changes only for payload 01 xx: 01 01 switches it on and 01 00 switches it off.
    if (uint8_t(frame[0]) == 0xA8 || len == 2) { // keep-alive, link control
        if (len == 2 && at(0) == 1)
            linkOn = at(1) != 0;
        return acknowledgement(at(0), at(1));
    }
    if (len == 0xD7 && at(0) == 0x13) {
        writeFullBlock(p);
        return acknowledgement(0x13, 0xD7);
    }
    // For a read, group 0 with mode 0 returns block 1 to 5 as it stands. Groups 9 to 11 first
    // recall the mode, then return block at(0) - 8, which is 1 to 3. A block answer is not an
    // acknowledgement, so the acknowledgement faults skip it.
    if (len == 5 && at(2) == 0x10 && at(4) == 0x08) {
        *isAcknowledgement = false;
        if (at(0) == 0 && at(1) == 0 && at(3) >= 1 && at(3) <= 5)
            return blocks[at(3)];
        if (at(0) >= 9 && at(0) <= 11) {
            recallMode(at(0), at(1));
            return blocks[at(0) - 8];
        }
        return QByteArray();
    }
    // With a valid checksum, payload lengths 4, 5 and 8 change the image. Other lengths are
    // acknowledged without any change.
    if (len >= 3 && checksumHolds(p)) {
        if (len == 4)
            writeByte(at(0), at(1), at(2));
        else if (len == 5)
            writeWord(at(0), at(1), at(2) << 8 | at(3));
        else if (len == 8)
            writeBand(at(0), at(2), at(3), at(4), at(5), at(6));
        return acknowledgement(at(0), at(1));
    }
    // An empty result makes answer() send nothing, and such a frame is not counted as unanswered.
    return QByteArray();
}

void UnitEngine::reply(QByteArray bytes, Side side, bool isAcknowledgement)
{
    // The last byte of the acknowledgement is raised by one, so the reply no longer matches what
    // was sent.
    if (isAcknowledgement && wrongAcksLeft > 0) {
        --wrongAcksLeft;
        ++faults.wrongAcknowledgements;
        bytes[3] = char(bytes[3] + 1);
    }
    // Counted per answer, not per byte: an answer with any junk in front counts once.
    bool junkAhead = !junkBefore.isEmpty() || (isAcknowledgement && !acknowledgementJunk.isEmpty());
    bool junkBehind = !junkAfter.isEmpty();
    if (isAcknowledgement)
        bytes.prepend(acknowledgementJunk);
    bytes = junkBefore + bytes + junkAfter;
    int delay = delayMs;
    int gapMs = -1;
    if (randomOn) {
        // Every draw is made for every answer, so that an answer's faults do
        // not depend on which faults the answers before it had.
        const bool late = chance(randomFaults.latePercent);
        // lateMs ranges over 1 to lateMaxMs. The gap ranges over 20 to splitMaxGapMs - 1, so with
        // 300 it is 20 + r % 280, between 20 and 299.
        const int lateMs = 1 + int(random() % quint32(qMax(randomFaults.lateMaxMs, 1)));
        const bool split = chance(randomFaults.splitPercent);
        const int randomGapMs = 20 + int(random() % quint32(qMax(randomFaults.splitMaxGapMs - 20, 1)));
        const bool before = chance(randomFaults.junkBeforePercent);
        const QByteArray junk1 = randomJunk();
        const bool after = chance(randomFaults.junkAfterPercent);
        const QByteArray junk2 = randomJunk();
        if (late)
            delay += lateMs;
        if (split)
            gapMs = randomGapMs;
        if (before)
            bytes.prepend(junk1);
        if (after)
            bytes.append(junk2);
        junkAhead = junkAhead || before;
        junkBehind = junkBehind || after;
    }
    // A scripted split overrides a random gap.
    if (splitsLeft > 0) {
        --splitsLeft;
        gapMs = splitGapMs;
    }
    faults.junkBefore += junkAhead ? 1 : 0;
    faults.junkAfter += junkBehind ? 1 : 0;
    // Any delay above zero counts as late, including a fixed delayMs.
    faults.late += delay > 0 ? 1 : 0;
    if (gapMs >= 0) {
        ++faults.split;
        // A nine-byte answer goes out as 4 bytes, then 5 bytes after the gap.
        const int half = bytes.size() / 2;
        deliver(bytes.left(half), side, delay);
        deliver(bytes.mid(half), side, delay + gapMs);
    } else {
        deliver(bytes, side, delay);
    }
}

QByteArray UnitEngine::randomJunk()
{
    QByteArray out;
    // Junk is 1 to 6 bytes and never contains 10 or 35, the first bytes of a block answer and of
    // an acknowledgement.
    const int length = 1 + int(random() % 6);
    while (out.size() < length) {
        const char b = char(random());
        if (b != 0x10 && b != 0x35)
            out.append(b);
    }
    return out;
}

void UnitEngine::deliver(const QByteArray &bytes, Side side, int delay)
{
    QList<Pending> &queue = pending[side];
    // An answer is never due before the answer queued ahead of it. Example: the first answer is
    // delayed 300 ms and the next has no delay; both become due at 300 ms.
    qint64 due = clock.elapsed() + qMax(delay, 0);
    if (!queue.isEmpty())
        due = qMax(due, queue.last().due);
    queue.append({due, bytes});
    sendDue(side);
}

void UnitEngine::sendDue(Side side)
{
    QList<Pending> &queue = pending[side];
    const qint64 now = clock.elapsed();
    // Every answer that is due is written, and the timer is armed for the next one.
    while (!queue.isEmpty() && queue.first().due <= now)
        writeOut(queue.takeFirst().bytes, side);
    if (!queue.isEmpty())
        pendingTimers[side]->start(int(queue.first().due - now));
}

void UnitEngine::writeOut(const QByteArray &bytes, Side side)
{
    // TCP answers are dropped while no client is connected.
    if (side == Tcp) {
        if (client && client->state() == QAbstractSocket::ConnectedState) {
            client->write(bytes);
            client->flush();
        }
        return;
    }
    // EAGAIN waits up to 100 ms for the terminal to become writable, and EINTR retries. Any other
    // error drops the rest of the bytes.
    int done = 0;
    while (masterFd >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(masterFd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += int(n);
        } else if (n < 0 && errno == EAGAIN) {
            pollfd writable{masterFd, POLLOUT, 0};
            ::poll(&writable, 1, 100);
        } else if (n < 0 && errno != EINTR) {
            break;
        }
    }
}

// Runs f on the engine's thread through a blocking queued call. A lambda that returns a value has
// its result default-constructed and then assigned. By Qt's rules, calling this from the engine's
// own thread would deadlock.
template <typename F>
auto SimulatedUnit::call(F f) const
{
    using Result = decltype(f());
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(engine, f, Qt::BlockingQueuedConnection);
    } else {
        Result result{};
        QMetaObject::invokeMethod(engine, [&result, &f] { result = f(); },
                                  Qt::BlockingQueuedConnection);
        return result;
    }
}

// The clock is started before the engine copies it. The engine is moved to the thread and deleted
// later once the thread finishes. If open fails, the test run aborts through qFatal.
SimulatedUnit::SimulatedUnit()
    : engine(new UnitEngine)
{
    started.start();
    engine->clock = started;
    engine->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, engine, &QObject::deleteLater);
    thread.start();
    if (!call([this] { return engine->open(); }))
        qFatal("SimulatedUnit: no pseudo-terminal or loopback server");
    path = call([this] { return engine->slavePath; });
    port = call([this] { return engine->server->serverPort(); });
}

// Shutdown runs on the engine's thread before the thread is stopped; the thread's end then deletes
// the engine.
SimulatedUnit::~SimulatedUnit()
{
    call([this] { engine->shutdown(); });
    thread.quit();
    thread.wait();
}

QByteArray SimulatedUnit::block(int n) const
{
    return call([this, n] { return n >= 1 && n <= 5 ? engine->blocks[n] : QByteArray(); });
}

bool SimulatedUnit::setBlock(const QByteArray &bytes)
{
    return call([this, bytes] {
        // The block number comes from byte 1 when byte 0 is 10. The length must equal
        // dataBlockLength for that block, or nothing is stored.
        const int n = bytes.size() >= 2 && bytes[0] == 0x10 ? int(uint8_t(bytes[1])) : 0;
        if (n < 1 || n > 5 || bytes.size() != dataBlockLength(n))
            return false;
        engine->blocks[n] = bytes;
        return true;
    });
}

int SimulatedUnit::parameter(int group, int param) const
{
    return call([this, group, param] { return engine->parameter(group, param); });
}

QByteArray SimulatedUnit::band(int group, int band) const
{
    return call([this, group, band] { return engine->band(group, band); });
}

bool SimulatedUnit::linkOn() const
{
    return call([this] { return engine->linkOn; });
}

int SimulatedUnit::tcpConnections() const
{
    return call([this] { return engine->connections; });
}

bool SimulatedUnit::tcpConnected() const
{
    return call([this] { return engine->client && engine->client->state() == QAbstractSocket::ConnectedState; });
}

QList<ReceivedFrame> SimulatedUnit::received() const
{
    return call([this] { return engine->received; });
}

int SimulatedUnit::countOf(const QByteArray &bytes) const
{
    return call([this, bytes] {
        int n = 0;
        for (const ReceivedFrame &f : qAsConst(engine->received))
            n += f.bytes == bytes ? 1 : 0;
        return n;
    });
}

WireCount SimulatedUnit::wireSince(qint64 atMs) const
{
    // One-byte probes are skipped, and a frame equal to the frame counted just before it counts as
    // a resend. Example: A A B A gives 4 frames and 1 resend.
    return call([this, atMs] {
        WireCount count;
        const QByteArray *previous = nullptr;
        for (const ReceivedFrame &f : qAsConst(engine->received)) {
            if (f.atMs < atMs || f.bytes.size() == 1)
                continue;
            ++count.frames;
            count.resends += previous && *previous == f.bytes ? 1 : 0;
            previous = &f.bytes;
        }
        return count;
    });
}

void SimulatedUnit::carryOut(const QByteArray &frame)
{
    // Applies a frame to the image without recording it or answering it; frames shorter than 7
    // bytes are ignored.
    call([this, frame] {
        bool isAcknowledgement = false;
        if (frame.size() >= 7)
            engine->carryOut(frame, &isAcknowledgement);
    });
}

void SimulatedUnit::clearReceived()
{
    call([this] { engine->received.clear(); });
}

void SimulatedUnit::setProbeReply(const QByteArray &reply)
{
    call([this, reply] { engine->probeReply = reply; });
}

void SimulatedUnit::setSilent(bool silent)
{
    call([this, silent] { engine->silent = silent; });
}

void SimulatedUnit::setAnswerDelay(int ms)
{
    call([this, ms] { engine->delayMs = ms; });
}

void SimulatedUnit::setJunk(const QByteArray &before, const QByteArray &after)
{
    call([this, before, after] {
        engine->junkBefore = before;
        engine->junkAfter = after;
    });
}

void SimulatedUnit::setAcknowledgementJunk(const QByteArray &before)
{
    call([this, before] { engine->acknowledgementJunk = before; });
}

void SimulatedUnit::silenceFrom(const QByteArray &frame)
{
    call([this, frame] { engine->silenceTrigger = frame; });
}

void SimulatedUnit::splitAnswers(int count, int gapMs)
{
    call([this, count, gapMs] {
        engine->splitsLeft = count;
        engine->splitGapMs = gapMs;
    });
}

void SimulatedUnit::wrongAcknowledgements(int count)
{
    call([this, count] { engine->wrongAcksLeft = count; });
}

void SimulatedUnit::silenceFor(int ms)
{
    // The stretch is counted when it is set, even if no frame arrives during it.
    call([this, ms] {
        engine->silentUntil = engine->clock.elapsed() + ms;
        ++engine->faults.silentStretches;
    });
}

void SimulatedUnit::setRandomFaults(const AnswerFaults &faults)
{
    call([this, faults] {
        engine->randomFaults = faults;
        // The generator is reseeded on every call. Giving every percentage 0 turns random faults
        // off.
        engine->random.seed(faults.seed);
        engine->randomOn = faults.latePercent > 0 || faults.splitPercent > 0
            || faults.junkBeforePercent > 0 || faults.junkAfterPercent > 0;
    });
}

FaultCounts SimulatedUnit::faultsInjected() const
{
    return call([this] { return engine->faults; });
}

void SimulatedUnit::vanish()
{
    call([this] { engine->shutdown(); });
}

void SimulatedUnit::vanishOn(const QByteArray &frame)
{
    // The frame that matches is recorded and left unanswered; the engine then shuts down through a
    // queued call.
    call([this, frame] { engine->vanishTrigger = frame; });
}
