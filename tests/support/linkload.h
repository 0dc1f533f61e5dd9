#pragma once

#include "simulatedunit.h"

#include <QString>
#include <QStringList>

class SerialUnit;

// A run of random edits against the simulated unit while it misbehaves: the
// bounded test and the soak are the same run with different lengths.
struct LoadPlan {
    int writes = 240;
    quint32 seed = 20261216;
    // Chances per answer; their generator is seeded from `seed` too.
    int latePercent = 12;
    int splitPercent = 8;
    int junkBeforePercent = 8;
    int junkAfterPercent = 8;
    int wrongAcknowledgements = 1;
    int silentStretches = 1;
    // Well short of the worker's give-up (101 polls of 80 ms).
    int silentMs = 2500;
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

    QString report() const;
};

// The seed of a run: SONOVEIL_LOAD_SEED when it is set, else `fallback`.
quint32 loadSeed(quint32 fallback);

// Runs the plan on a link that is up; faults are off again when it returns.
LoadFigures runLinkLoad(SerialUnit &link, const LoadPlan &plan);
