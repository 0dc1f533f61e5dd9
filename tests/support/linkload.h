#pragma once

#include "simulatedunit.h"

#include <QString>
#include <QStringList>

class SerialUnit;

// Late, split and padded answers, about one answer in three.
inline AnswerFaults faultsUnderLoad()
{
    AnswerFaults faults;
    faults.latePercent = 12;
    faults.lateMaxMs = 300;
    faults.splitPercent = 8;
    faults.splitMaxGapMs = 300;
    faults.junkBeforePercent = 8;
    faults.junkAfterPercent = 8;
    return faults;
}

// A run of random edits against the simulated unit while it misbehaves: the
// bounded test and the soak are the same run with different lengths.
struct LoadPlan {
    int writes = 240;
    quint32 seed = 20261216;
    // Chances per answer; their own seed is ignored, the run's `seed` seeds them.
    AnswerFaults answers = faultsUnderLoad();
    int wrongAcknowledgements = 1;
    int silentStretches = 1;
    // Long enough for the worker to slow its resends twice (70, then 100 ms
    // from the 50th poll), well short of its give-up after 101 polls.
    int silentMs = 4500;
};

struct LoadFigures {
    quint32 seed = 0;
    int writes = 0;
    int targets = 0;       // distinct targets written
    FaultCounts faults;
    int framesOnWire = 0;  // frames the unit received, probes left out
    int resends = 0;       // frames the unit received again right after themselves
    int giveUps = 0;       // the worker's give-up lines
    bool settled = false;  // the worker answered a last block read after the writes
    qint64 elapsedMs = 0;
    qint64 settleMs = 0;   // from the last write to the last answer
    QStringList lost;      // one line per target whose final value differs on the unit
    // Bytes of the unit's blocks that differ from a second unit that was
    // given only the last write of each target, in the same order.
    QStringList imageDiffers;

    QString report() const;
};

// The seed of a run: SONOVEIL_LOAD_SEED when it is set, else `fallback`.
quint32 loadSeed(quint32 fallback);

// Runs the plan on a link that is up; faults are off again when it returns.
LoadFigures runLinkLoad(SerialUnit &link, const LoadPlan &plan);
