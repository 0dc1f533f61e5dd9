// How fast the link worker gets frames to the simulated unit over the
// pseudo-terminal: a burst of distinct writes, and slider drags at 60 writes
// a second. Prints one table.

#include "communicationthread.h"
#include "linkclient.h"
#include "simulatedunit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// One line of the printed table. framesOnWire and resends are filled by countWire, values and
// valuesHeld by holds() on each write checked, and msToLastValue stays -1 when some checked write
// never reached the unit, which prints as "-".
struct Row {
    const char *scenario;
    int writes = 0;
    int framesOnWire = 0;
    int resends = 0;
    double msPerFrame = 0;
    qint64 msToLastValue = -1;
    int valuesHeld = 0;
    int values = 0;
};

// Runs the event loop until `done` holds; false after `timeoutMs`.
bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QTimer wake; // the unit's state changes in its own thread, without events here
    wake.start(2);
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        // WaitForMoreEvents blocks until some event arrives; the 2 ms timer makes sure one does,
        // so `done` is tested at least every 2 ms. The timeout is only tested after such a wake,
        // so the wait can run slightly past `timeoutMs`.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Frames the unit received from `sinceMs` on, and how many of them repeated
// the frame before (a resend).
void countWire(const SimulatedUnit &unit, qint64 sinceMs, Row &row)
{
    QByteArray previous;
    for (const ReceivedFrame &f : unit.received()) {
        // One-byte frames are neither counted nor kept as `previous`, so one of them between two
        // equal frames does not hide a resend.
        if (f.atMs < sinceMs || f.bytes.size() == 1)
            continue;
        ++row.framesOnWire;
        // Only the frame just before is compared: A A B A counts one resend, because B sits
        // between the second and third A.
        row.resends += f.bytes == previous ? 1 : 0;
        previous = f.bytes;
    }
}

// When the unit first received `frame` at or after `sinceMs`; -1 if never.
qint64 arrival(const SimulatedUnit &unit, const QByteArray &frame, qint64 sinceMs)
{
    for (const ReceivedFrame &f : unit.received())
        if (f.atMs >= sinceMs && f.bytes == frame)
            return f.atMs;
    return -1;
}

// Whether the unit now holds what `write` carries, chosen by frame length. 15 bytes is a band of
// group d[7], band d[9], compared with bandImage. 12 bytes is a word, high byte d[9] and low byte
// d[10] (0x01, 0x2C gives 300). Any other length is read as a single byte in d[9].
bool holds(const SimulatedUnit &unit, const Outgoing &write)
{
    const QByteArray &d = write.data;
    if (d.size() == 15) // an EQ band frame
        return unit.band(uint8_t(d[7]), uint8_t(d[9])) == bandImage(d);
    if (d.size() == 12) // a word write
        return unit.parameter(uint8_t(d[7]), uint8_t(d[8])) == (uint8_t(d[9]) << 8 | uint8_t(d[10]));
    return unit.parameter(uint8_t(d[7]), uint8_t(d[8])) == uint8_t(d[9]);
}

// 20 band writes for groups 2 and 3, 9 for groups 4, 6 and 7, 18 byte writes for parameters 0x06
// to 0x17, and 3 more: 50 in all, which the scenario labels state.
QList<Outgoing> distinctWrites()
{
    QList<Outgoing> out;
    for (int group : {2, 3})
        for (int band = 0; band < 10; ++band)
            out.append(bandWrite(group, band, 2.0f, float(band % 5), 1000 + 100 * band));
    for (int group : {4, 6, 7})
        for (int band = 0; band < 3; ++band)
            out.append(bandWrite(group, band, 3.0f, -2.0f, 500 + 50 * band));
    for (int param = 0x06; param <= 0x17; ++param)
        out.append(byteWrite(4, param, param));
    out.append(byteWrite(2, 0x06, 40));
    out.append(byteWrite(3, 0x07, 41));
    out.append(byteWrite(4, 0x1A, 42));
    return out;
}

// When `oneByOne` is set, each send waits until the reply count passes the count before plus the
// writes sent so far. Otherwise all 50 are queued at once. Both end by waiting for all 50 replies.
// msPerFrame divides the whole time by writes, not by frames on the wire.
Row burst(SimulatedUnit &unit, LinkClient &client, bool oneByOne)
{
    Row row;
    row.scenario = oneByOne ? "(a) 50 distinct writes, each after the last reply"
                            : "(a) 50 distinct writes at once";
    const QList<Outgoing> writes = distinctWrites();
    // The unit's own clock, so `start` and the stamps in received() are on one scale.
    const QElapsedTimer clock = unit.clock();
    const int repliesBefore = client.replies.size();
    const qint64 start = clock.elapsed();
    for (const Outgoing &w : writes) {
        client.send(w);
        if (oneByOne)
            waitUntil([&] { return client.replies.size() > repliesBefore + row.writes; }, 20000);
        ++row.writes;
    }
    waitUntil([&] { return client.replies.size() >= repliesBefore + writes.size(); }, 30000);
    const qint64 elapsed = clock.elapsed() - start;
    countWire(unit, start, row);
    row.msPerFrame = double(elapsed) / writes.size();
    row.values = writes.size();
    for (const Outgoing &w : writes)
        row.valuesHeld += holds(unit, w) ? 1 : 0;
    return row;
}

// Writes at `perSecond` for `durationMs`, each from `writeAt(i)`, which must
// never repeat a frame; the last write of each of the `targets` must reach the unit.
Row drag(SimulatedUnit &unit, LinkClient &client, const char *scenario,
         const std::function<Outgoing(int)> &writeAt, int targets)
{
    // 2000 ms at 60 a second gives 120 writes in all.
    constexpr int durationMs = 2000;
    constexpr int perSecond = 60;
    Row row;
    row.scenario = scenario;
    const QElapsedTimer clock = unit.clock();
    const qint64 start = clock.elapsed();
    QList<Outgoing> last; // the latest write of each target
    QList<qint64> lastAt; // and when it was made
    qint64 lastWriteMs = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed() - start;
        // Write n is due n*1000/60 ms after the start; write 7 is due at 116 ms. A tick that comes
        // late sends every write already due, so the count keeps pace with the schedule even when
        // ticks slip.
        while (row.writes < durationMs * perSecond / 1000 && row.writes * 1000 / perSecond <= now) {
            const Outgoing w = writeAt(row.writes);
            client.send(w);
            lastWriteMs = clock.elapsed();
            // One slot per target. The first `targets` writes fill the slots; after that write n
            // replaces slot n % targets. With two targets, even writes land in slot 0 and odd ones
            // in slot 1, matching the band choice of scenario (c).
            if (last.size() < targets) {
                last.append(w);
                lastAt.append(lastWriteMs);
            } else {
                last[row.writes % targets] = w;
                lastAt[row.writes % targets] = lastWriteMs;
            }
            ++row.writes;
        }
    });
    tick.start(2);
    waitUntil([&] { return row.writes == durationMs * perSecond / 1000; }, durationMs + 5000);
    tick.stop();
    // Each slot's frame must arrive at or after the moment it was sent. Because writeAt never
    // repeats a frame, that arrival can only be this write.
    const bool arrived = waitUntil([&] {
        for (int i = 0; i < last.size(); ++i)
            if (arrival(unit, last[i].data, lastAt[i]) < 0)
                return false;
        return true;
    }, 60000);

    countWire(unit, start, row);
    row.values = targets;
    qint64 lastArrival = 0;
    for (int i = 0; i < last.size(); ++i) {
        lastArrival = qMax(lastArrival, arrival(unit, last[i].data, lastAt[i]));
        row.valuesHeld += holds(unit, last[i]) ? 1 : 0;
    }
    // msToLastValue runs from the final send to the latest arrival. msPerFrame spreads the span
    // from start to that arrival over the frames on the wire, or is 0 when there were none.
    row.msToLastValue = arrived ? lastArrival - lastWriteMs : -1;
    row.msPerFrame = row.framesOnWire ? double(lastArrival - start) / row.framesOnWire : 0;
    return row;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    SimulatedUnit unit;
    LinkClient client;
    LinkClient::aimAt(unit);
    client.start(LinkType_Serial);
    // The worker's first status must be a serial connection, or no scenario is run.
    if (!waitUntil([&] { return !client.statuses.isEmpty(); }, 10000)
        || client.statuses.first() != LinkStatus_SerialConnected) {
        std::fprintf(stderr, "bench_link: the simulated unit was not found\n");
        return 1;
    }

    QList<Row> rows;
    rows.append(burst(unit, client, false));
    rows.append(burst(unit, client, true));
    rows.append(drag(unit, client, "(b) 2 s drag of one parameter, 60 writes/s",
                     [](int i) { return wordWrite(4, 0x04, 3 * i); }, 1));
    // Odd writes go to band 5 and even ones to band 2. The gain 0.1*i - 12 changes on every write,
    // so no frame repeats.
    rows.append(drag(unit, client, "(c) 2 s drag alternating EQ bands 2 and 5, 60 writes/s",
                     [](int i) { return bandWrite(2, i % 2 ? 5 : 2, 1.0f, 0.1f * i - 12.0f, 1000); },
                     2));

    // The run fails if the worker's latest status is no longer a serial connection.
    const bool failed = !client.statuses.endsWith(LinkStatus_SerialConnected);
    std::printf("%-56s %6s %8s %7s %9s %14s %7s\n", "scenario (serial, pseudo-terminal)", "writes",
                "on wire", "resends", "ms/frame", "last write ->", "values");
    std::printf("%-56s %6s %8s %7s %9s %14s %7s\n", "", "", "", "", "", "unit holds ms", "held");
    for (const Row &r : qAsConst(rows)) {
        const QString toLast = r.msToLastValue < 0 ? QStringLiteral("-") : QString::number(r.msToLastValue);
        std::printf("%-56s %6d %8d %7d %9.1f %14s %4d/%d\n", r.scenario, r.writes, r.framesOnWire,
                    r.resends, r.msPerFrame, qPrintable(toLast), r.valuesHeld, r.values);
    }
    if (failed)
        std::printf("the worker reported status %d\n", client.statuses.last());
    client.close();
    LinkClient::syncWithWorker();
    return failed ? 1 : 0;
}
