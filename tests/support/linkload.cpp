/*
 * Drives a serial link with a seeded stream of writes while the simulated unit injects faults,
 * then checks what the unit ended up holding. Run builds a fixed list of targets, picks them at
 * random in short bursts, and places the planned wrong acknowledgements and silent stretches among
 * the writes. It counts the worker's give-up lines through a chained message handler, then waits
 * for a marker block read to drain the queue. It checks each written target's last value, and the
 * whole of blocks 1 to 5 against a model replayed from the starting image. LoadFigures::report
 * formats the outcome, and loadSeed lets the environment fix the seed.
 */
#include "linkload.h"

#include "frames.h"
#include "outgoing.h"
#include "pagetest.h"

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <random>

namespace {

// The worker's only word on giving up; it may come from its own thread.
const char giveUpLine[] =
    "error error error error error error error error error error error error error error error !";
// Atomic because the handler may run on the worker's thread while the test thread reads it.
std::atomic<int> giveUpLines{0};
// The handler that was installed before, so every message still reaches it.
QtMessageHandler chainedHandler = nullptr;

void countGiveUps(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtDebugMsg && text == QLatin1String(giveUpLine))
        ++giveUpLines;
    if (chainedHandler)
        chainedHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

// One control the run writes. `cursor` is a running counter that each write moves on, and the
// value written is derived from it.
struct Target {
    enum Kind { Byte, Word, Band, Mode };
    Target(Kind kind, int group, int index = 0) : kind(kind), group(group), index(index) {}
    Kind kind;
    int group;
    int index; // parameter or band; unused for a mode
    // Advanced by at least 1 and less than the value's range, so two writes in a row never carry
    // the same value.
    int cursor = 0;
    bool written = false;
    int lastAt = -1; // the number of the target's last write
    Outgoing last;
    // The recalled mode, 0 to 5, used only for a Mode target.
    int mode = 0;
};

QList<Target> makeTargets()
{
    QList<Target> out;
    // Pairs of group and parameter index: 23 byte targets. With 4 words, 23 bands and 3 modes, the
    // list holds 53 targets.
    const int bytes[][2] = {
        {2, 0x06}, {3, 0x07}, {4, 0x1A}, {8, 0x02}, {8, 0x04}, {8, 0x06}, {8, 0x0A}, {8, 0x0B},
        {2, 0x02}, {3, 0x02}, {3, 0x04}, {6, 0x02}, {6, 0x03}, {6, 0x04}, {7, 0x02}, {7, 0x03},
        {7, 0x04}, {7, 0x05}, {7, 0x06}, {4, 0x06}, {4, 0x0B}, {4, 0x0E}, {4, 0x15},
    };
    for (const auto &b : bytes)
        out.append({Target::Byte, b[0], b[1]});
    for (int param = 0x02; param <= 0x05; ++param)
        out.append({Target::Word, ParamGroup_Effect, param});
    for (int group : {2, 3})
        for (int band = 0; band < 7; ++band)
            out.append({Target::Band, group, band});
    for (int group : {4, 6, 7})
        for (int band = 0; band < 3; ++band)
            out.append({Target::Band, group, band});
    for (int group : {9, 10, 11})
        out.append({Target::Mode, group});
    return out;
}

QString name(const Target &t)
{
    switch (t.kind) {
    // The index is written as two hex digits, for example "byte 8/0a".
    case Target::Byte: return QStringLiteral("byte %1/%2").arg(t.group).arg(t.index, 2, 16, QLatin1Char('0'));
    case Target::Word: return QStringLiteral("word %1/%2").arg(t.group).arg(t.index, 2, 16, QLatin1Char('0'));
    case Target::Band: return QStringLiteral("band %1/%2").arg(t.group).arg(t.index);
    case Target::Mode: return QStringLiteral("mode of group %1").arg(t.group);
    }
    return QString();
}

// Where the simulated unit keeps a recalled mode: block 5, and for the effect
// also block 3. A recall changes nothing else there.
QByteArray modeHeld(const SimulatedUnit &unit, int group)
{
    const QByteArray system = unit.block(DataBlock_System);
    switch (group) {
    case 9: return system.mid(3, 1);
    case 10: return system.mid(8, 1);
    // Group 11 keeps its mode in two places, system byte 13 and effect byte 2, which is why
    // modeExpected gives it two bytes.
    default: return system.mid(13, 1) + unit.block(DataBlock_Effect).mid(2, 1);
    }
}

QByteArray modeExpected(int group, int mode)
{
    // For example, group 11 with mode 3 expects two bytes of 3, and group 9 one byte.
    return QByteArray(group == 11 ? 2 : 1, char(mode));
}

QByteArray held(const SimulatedUnit &unit, const Target &t)
{
    switch (t.kind) {
    case Target::Byte:
    // Bytes and words are compared as decimal text, so a mismatch reads plainly in the report.
    case Target::Word: return QByteArray::number(unit.parameter(t.group, t.index));
    case Target::Band: return unit.band(t.group, t.index).toHex();
    case Target::Mode: return modeHeld(unit, t.group).toHex();
    }
    return QByteArray();
}

QByteArray expected(const Target &t)
{
    const QByteArray &d = t.last.data;
    switch (t.kind) {
    case Target::Byte: return QByteArray::number(uint8_t(d[9]));
    // The value sits in frame byte 9, high byte first for a word. For example, 0x01 then 0x2C
    // gives 300.
    case Target::Word: return QByteArray::number(uint8_t(d[9]) << 8 | uint8_t(d[10]));
    case Target::Band: return bandImage(d).toHex();
    case Target::Mode: return modeExpected(t.group, t.mode).toHex();
    }
    return QByteArray();
}

class Run
{
public:
    Run(SerialUnit &link, const LoadPlan &plan)
        : link(link), plan(plan), random(plan.seed), targets(makeTargets())
    {
    }

    LoadFigures go();

private:
    // Returns a value in [0, n), and 0 when n is 0 or less.
    int below(int n) { return n > 0 ? int(random() % quint32(n)) : 0; }
    // Each write moves its target on from the value before, so that a frame
    // the unit gets twice in a row is a resend, never a second edit.
    Outgoing next(Target &t);
    int partnerOf(int i);
    void injectPlanned(int index);
    bool settle();
    void compareImage(const QList<QByteArray> &before, QStringList &differs);

    SerialUnit &link;
    const LoadPlan plan;
    std::mt19937 random;
    QList<Target> targets;
    QList<int> wrongAckAt;
    QList<int> silenceAt;
    qint64 lastSilenceMs = -1;
    QElapsedTimer clock;
};

Outgoing Run::next(Target &t)
{
    t.written = true;
    switch (t.kind) {
    case Target::Byte:
        t.cursor += 1 + below(9);
        t.last = byteWrite(t.group, t.index, t.cursor % 256);
        break;
    case Target::Word:
        t.cursor += 1 + below(40);
        // Word values run from 0 to 2855.
        t.last = wordWrite(t.group, t.index, t.cursor % 2856);
        break;
    case Target::Band: {
        t.cursor += 1 + below(5);
        // Gain runs from -12 to +12 dB in half-dB steps. For example, cursor 30 gives 30 % 49 =
        // 30, and -12 + 15 = 3 dB.
        const float gain = -12.0f + 0.5f * float(t.cursor % 49);
        // Q runs from 0.4 to 15.0, and the frequency from 20 to 20000.
        const float q = float(4 + below(147)) / 10.0f;
        t.last = bandWrite(t.group, t.index, q, gain, 20 + below(19981));
        break;
    }
    case Target::Mode:
        t.cursor += 1 + below(4);
        // A step of 1 to 4, taken modulo 6, always lands on a different mode.
        t.mode = t.cursor % 6;
        t.last = modeRecall(t.group, t.mode);
        break;
    }
    return t.last;
}

// Another target of the same kind and group: two bands of one channel, or
// two cuts of one output, dragged together.
int Run::partnerOf(int i)
{
    QList<int> others;
    for (int j = 0; j < targets.size(); ++j) {
        if (j != i && targets[j].kind == targets[i].kind && targets[j].group == targets[i].group)
            others.append(j);
    }
    // When no other target shares the kind and group, the target itself comes back, and a
    // "together" burst writes one target only.
    return others.isEmpty() ? i : others[below(others.size())];
}

void Run::injectPlanned(int index)
{
    SimulatedUnit &unit = link.unit;
    // Positions are in ascending order because spread appends them share by share, so only the
    // front one needs checking, and each call injects at most one fault.
    if (!wrongAckAt.isEmpty() && index >= wrongAckAt.first()) {
        wrongAckAt.removeFirst();
        unit.wrongAcknowledgements(1);
    }
    // Two stretches must never run into one that outlasts the give-up.
    if (!silenceAt.isEmpty() && index >= silenceAt.first()
        && (lastSilenceMs < 0 || clock.elapsed() - lastSilenceMs > 2 * plan.silentMs)) {
        silenceAt.removeFirst();
        lastSilenceMs = clock.elapsed();
        unit.silenceFor(plan.silentMs);
    }
}

// A block read queued after every write comes back only once they are all
// answered, however long the queue; a give-up drops it with the rest, so it
// is asked for again. Half a minute without any answer ends the wait.
bool Run::settle()
{
    // A read of the spare block, matched in replies by the first two bytes of its flag.
    const Outgoing marker = blockRead(DataBlock_Spare);
    LinkClient &client = link.client;
    // Each try is counted from a fresh snapshot of replies and give-ups. A give-up that drops the
    // marker ends the try, and the marker is sent again, three times at most.
    for (int tries = 0; tries < 3; ++tries) {
        const int before = client.replies.size();
        const int giveUps = giveUpLines;
        client.send(marker);
        bool answered = false;
        int seen = before;
        for (;;) {
            const bool ended = QTest::qWaitFor(
                [&] {
                    for (int i = before; i < client.replies.size() && !answered; ++i)
                        answered = client.replies[i].startsWith(marker.flag.left(2));
                    return answered || giveUpLines != giveUps;
                },
                30000);
            if (answered)
                return true;
            if (ended)
                break;
            // A 30 s wait with no new reply at all ends in failure. Any new reply starts another
            // 30 s wait.
            if (client.replies.size() == seen)
                return false;
            seen = client.replies.size();
        }
    }
    return false;
}

LoadFigures Run::go()
{
    SimulatedUnit &unit = link.unit;
    LoadFigures figures;
    figures.seed = plan.seed;
    // For example, 1000 writes with 4 faults gives a share of 250, and the first fault falls
    // between writes 62 and 186. When there are more faults than writes, the share is 0 and every
    // fault falls at write 0.
    const int writes = qMax(plan.writes, 1);
    // Each planned fault falls in the middle half of its share of the writes,
    // so that it always meets writes before and after it.
    const auto spread = [&](QList<int> &at, int count) {
        for (int k = 0; k < count; ++k) {
            const int share = writes / count;
            at.append(k * share + share / 4 + below(share / 2));
        }
    };
    spread(wrongAckAt, plan.wrongAcknowledgements);
    spread(silenceAt, plan.silentStretches);

    AnswerFaults faults = plan.answers;
    // Derived from the plan seed, so the answer faults replay with it yet differ from the write
    // stream.
    faults.seed = plan.seed ^ 0x9e3779b9u;
    // The fault count and image are taken before faults are switched on, so that only this run's
    // changes are counted against them.
    const FaultCounts faultsBefore = unit.faultsInjected();
    QList<QByteArray> imageBefore;
    for (int n = 1; n <= 5; ++n)
        imageBefore.append(unit.block(n));
    const qint64 startMs = unit.clock().elapsed();
    // The counter is reset before the handler goes in, so no earlier line is counted.
    giveUpLines = 0;
    chainedHandler = qInstallMessageHandler(countGiveUps);
    unit.setRandomFaults(faults);
    clock.start();

    int issued = 0;
    while (issued < writes) {
        // Mostly single controls dragged or typed; now and then two dragged
        // together; rarely a mode recall, which the unit answers with a block.
        const int roll = below(100);
        // 42% bytes, 10% words, 43% bands, 5% mode recalls.
        const Target::Kind kind = roll < 42 ? Target::Byte
            : roll < 52                     ? Target::Word
            : roll < 95                     ? Target::Band
                                            : Target::Mode;
        QList<int> ofKind;
        for (int j = 0; j < targets.size(); ++j)
            if (targets[j].kind == kind)
                ofKind.append(j);
        const int first = ofKind[below(ofKind.size())];
        // 15% of non-mode bursts alternate between the two targets: even steps write the first,
        // odd steps the second.
        const bool together = kind != Target::Mode && below(100) < 15;
        const int second = together ? partnerOf(first) : first;
        // A burst is 1 to 6 writes, 1 to 8 when two targets move together, and a mode recall is
        // always a single write.
        const int steps = kind == Target::Mode ? 1 : 1 + below(together ? 8 : 6);
        // Stops mid-burst, so exactly `writes` frames are issued.
        for (int s = 0; s < steps && issued < writes; ++s) {
            injectPlanned(issued);
            Target &t = targets[s % 2 ? second : first];
            t.lastAt = issued++;
            link.client.send(next(t));
            // qWait runs the event loop, so replies and statuses keep arriving between the 0 to 19
            // ms gaps within a burst and the 0 to 199 ms gaps between bursts.
            QTest::qWait(below(20));
        }
        QTest::qWait(below(200));
    }
    const qint64 lastWriteMs = clock.elapsed();

    figures.settled = settle();
    figures.settleMs = clock.elapsed() - lastWriteMs;
    figures.elapsedMs = clock.elapsed();
    // Faults are switched off only after settling, so they stay active through the drain.
    unit.setRandomFaults(AnswerFaults());
    unit.wrongAcknowledgements(0);
    qInstallMessageHandler(chainedHandler);
    chainedHandler = nullptr;
    figures.giveUps = giveUpLines;
    figures.writes = issued;

    // Only the faults injected during this run.
    figures.faults = unit.faultsInjected() - faultsBefore;
    const WireCount wire = unit.wireSince(startMs);
    figures.framesOnWire = wire.frames;
    figures.resends = wire.resends;

    for (const Target &t : qAsConst(targets)) {
        if (!t.written)
            continue;
        ++figures.targets;
        const QByteArray want = expected(t);
        const QByteArray got = held(unit, t);
        // Each written target is checked on its own, against the last frame sent to it.
        if (got != want)
            figures.lost.append(QStringLiteral("%1: the unit holds %2, last written %3 (frame %4)")
                                    .arg(name(t), QString::fromLatin1(got), QString::fromLatin1(want),
                                         QString::fromLatin1(t.last.data.toHex())));
    }
    compareImage(imageBefore, figures.imageDiffers);
    return figures;
}

// Each frame changes only its own target (a recall only its mode), so the
// last write of every target, in the order they came, gives the whole image.
void Run::compareImage(const QList<QByteArray> &before, QStringList &differs)
{
    // A fresh model is loaded with the starting blocks, then given each target's last frame in the
    // order those frames were issued.
    SimulatedUnit model;
    for (const QByteArray &block : before)
        model.setBlock(block);
    QList<const Target *> last;
    for (const Target &t : qAsConst(targets))
        if (t.written)
            last.append(&t);
    std::sort(last.begin(), last.end(), [](const Target *a, const Target *b) { return a->lastAt < b->lastAt; });
    for (const Target *t : qAsConst(last))
        model.carryOut(t->last.data);
    for (int n = 1; n <= 5; ++n) {
        const QByteArray got = link.unit.block(n);
        const QByteArray want = model.block(n);
        // Compares up to the longer block, so a difference in length shows up as bytes where one
        // side is empty.
        for (int i = 0; i < qMax(got.size(), want.size()); ++i) {
            if (got.mid(i, 1) != want.mid(i, 1))
                differs.append(QStringLiteral("block %1 byte %2: the unit holds %3, expected %4")
                                   .arg(n)
                                   .arg(i)
                                   .arg(QString::fromLatin1(got.mid(i, 1).toHex()),
                                        QString::fromLatin1(want.mid(i, 1).toHex())));
        }
    }
}

} // namespace

QString LoadFigures::report() const
{
    QString out;
    out += QStringLiteral("seed %1 (SONOVEIL_LOAD_SEED=%1 replays the same writes and faults)\n").arg(seed);
    out += QStringLiteral("writes %1 to %2 targets in %3 s (%4 s from the last write to the last answer), "
                          "%5 frames on the wire\n")
               .arg(writes)
               .arg(targets)
               .arg(elapsedMs / 1000.0, 0, 'f', 1)
               .arg(settleMs / 1000.0, 0, 'f', 1)
               .arg(framesOnWire);
    out += QStringLiteral("faults injected %1: late %2, split %3, junk before %4, junk after %5, "
                          "wrong acknowledgements %6, silent stretches %7 (%8 frames unanswered)\n")
               .arg(faults.total())
               .arg(faults.late)
               .arg(faults.split)
               .arg(faults.junkBefore)
               .arg(faults.junkAfter)
               .arg(faults.wrongAcknowledgements)
               .arg(faults.silentStretches)
               .arg(faults.unanswered);
    out += QStringLiteral("resends %1, give-ups %2, values lost %3, image bytes astray %4%5")
               .arg(resends)
               .arg(giveUps)
               .arg(lost.size())
               .arg(imageDiffers.size())
               .arg(settled ? QString() : QStringLiteral(", the last block read was never answered"));
    for (const QString &line : lost)
        out += QStringLiteral("\n  lost: ") + line;
    // Lists at most 20 stray bytes, while the count above gives all of them.
    for (const QString &line : imageDiffers.mid(0, 20))
        out += QStringLiteral("\n  astray: ") + line;
    return out;
}

quint32 loadSeed(quint32 fallback)
{
    bool ok = false;
    // Base 0 accepts decimal, hex with 0x, or octal with a leading 0. An unset or unparsable value
    // gives the fallback.
    const quint32 seed = qEnvironmentVariable("SONOVEIL_LOAD_SEED").toUInt(&ok, 0);
    return ok ? seed : fallback;
}

LoadFigures runLinkLoad(SerialUnit &link, const LoadPlan &plan)
{
    // Each call builds a fresh Run, so targets, cursors and planned faults start over from the
    // seed.
    Run run(link, plan);
    return run.go();
}
