#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QThread>

struct ReceivedFrame {
    qint64 atMs;      // on the unit's clock()
    QByteArray bytes; // one whole frame, or the probe byte 40
    bool overTcp;
};

class UnitEngine;

// Faults the unit puts into its answers to frames at random, each drawn on
// its own for every answer from a generator seeded with `seed`: the same seed
// gives the same faults to the same answers in turn. Chances are in percent;
// all zero turns them off. Junk is one to six bytes that never hold 10 or 35,
// so that it can never pass for an answer.
struct AnswerFaults {
    quint32 seed = 1;
    int latePercent = 0;
    int lateMaxMs = 300;
    int splitPercent = 0;
    int splitMaxGapMs = 300;
    int junkBeforePercent = 0;
    int junkAfterPercent = 0;
};

// What the unit did wrong so far, whichever switch asked for it.
struct FaultCounts {
    int late = 0;        // answers held back on purpose
    int split = 0;       // answers sent in two halves
    int junkBefore = 0;  // answers with bytes ahead of them
    int junkAfter = 0;   // answers with bytes behind them
    int wrongAcknowledgements = 0;
    int silentStretches = 0;
    int unanswered = 0;  // frames ignored while silent
    int total() const { return late + split + junkBefore + junkAfter + wrongAcknowledgements + silentStretches; }
};
FaultCounts operator-(const FaultCounts &now, const FaultCounts &before);

// Frames received, probes left out, and how many of them repeated the frame
// just before them: a resend.
struct WireCount {
    int frames = 0;
    int resends = 0;
};

// The unit's acknowledgement of a frame whose payload begins x y: 35 82 x y.
QByteArray acknowledgement(int x, int y);
// What an EQ band frame leaves in the unit's image: gain, Q, index high, index low,
// the form of SimulatedUnit::band().
QByteArray bandImage(const QByteArray &eqBandFrame);

// A stand-in for the unit, for tests and benchmarks. It runs in a thread of
// its own, so it answers while the caller waits or blocks. Its serial side is
// a pseudo-terminal whose slave path the link worker opens, its TCP side a
// loopback server on a free port. It keeps a parameter image laid out like the
// unit's parameter blocks (writes change it, block reads report it), records
// every frame it receives and can be told to misbehave.
class SimulatedUnit
{
public:
    SimulatedUnit();
    ~SimulatedUnit();
    SimulatedUnit(const SimulatedUnit &) = delete;
    SimulatedUnit &operator=(const SimulatedUnit &) = delete;

    QString serialPath() const { return path; }
    quint16 tcpPort() const { return port; }

    // Parameter block n (1..5) as the unit would send it: 10, n, data.
    QByteArray block(int n) const;
    // Puts a block of that form in place (a copy of another unit's, say);
    // one of the wrong length or number is refused.
    bool setBlock(const QByteArray &bytes);
    // The value a byte or word write of group/parameter sets; -1 for a
    // parameter the unit does not keep.
    int parameter(int group, int param) const;
    // Gain byte, Q byte, index high, index low of an EQ band; empty for a band
    // the unit does not keep.
    QByteArray band(int group, int band) const;
    // Set by link on, cleared by link off.
    bool linkOn() const;
    int tcpConnections() const;
    bool tcpConnected() const;

    // Does what a frame asks, as if it had come over the link, and answers
    // nothing: a model of what the unit should hold.
    void carryOut(const QByteArray &frame);

    QList<ReceivedFrame> received() const;
    int countOf(const QByteArray &bytes) const;
    WireCount wireSince(qint64 atMs) const;
    void clearReceived();
    QElapsedTimer clock() const { return started; }

    // Misbehaviour. Probes are answered by the probe reply alone; the other
    // switches act on the answers to frames.
    void setProbeReply(const QByteArray &reply); // "R:" at first; empty: a silent port
    void setSilent(bool silent);
    void setAnswerDelay(int ms);
    void setJunk(const QByteArray &before, const QByteArray &after);
    // Bytes sent ahead of every acknowledgement, and of nothing else.
    void setAcknowledgementJunk(const QByteArray &before);
    // The unit falls silent, as setSilent(true), on the first frame equal to
    // `frame` (that frame is not answered either).
    void silenceFrom(const QByteArray &frame);
    // The next `count` answers go out in two halves, `gapMs` apart; answers
    // given meanwhile follow the second half, as on the unit's one line.
    void splitAnswers(int count, int gapMs = 150);
    // The next `count` acknowledgements name the wrong parameter.
    void wrongAcknowledgements(int count);
    // Frames that arrive in the next `ms` are neither carried out nor answered.
    void silenceFor(int ms);
    void setRandomFaults(const AnswerFaults &faults);
    FaultCounts faultsInjected() const;
    // Closes the pseudo-terminal and the server for good.
    void vanish();
    // The unit is unplugged, as vanish(), on the first frame equal to
    // `frame`, which it does not answer.
    void vanishOn(const QByteArray &frame);

private:
    template <typename F>
    auto call(F f) const;

    QElapsedTimer started;
    QThread thread;
    UnitEngine *engine;
    QString path;
    quint16 port = 0;
};
