// The load test's run at length: 20,000 random edits (or the count given as
// the first argument) over the serial link while the simulated unit
// misbehaves, with a wrong acknowledgement and a stretch of silence every
// thousand edits. Prints what went out, what the unit did wrong, how the
// worker coped and which values the unit did not end up holding.
// SONOVEIL_LOAD_SEED replays a run.

#include "linkload.h"
#include "pagetest.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    LoadPlan plan;
    plan.writes = 20000;
    if (argc > 1) {
        bool ok = false;
        plan.writes = QString::fromLocal8Bit(argv[1]).toInt(&ok);
        if (!ok || plan.writes < 1) {
            std::fprintf(stderr, "usage: bench_link_soak [writes]\n");
            return 2;
        }
    }
    plan.seed = loadSeed(plan.seed);
    plan.wrongAcknowledgements = qMax(1, plan.writes / 1000);
    plan.silentStretches = qMax(1, plan.writes / 1000);
    std::printf("bench_link_soak: %d writes, seed %u\n", plan.writes, plan.seed);
    std::fflush(stdout);

    SerialUnit link;
    if (!link.bringUp()) {
        std::fprintf(stderr, "bench_link_soak: the simulated unit was not found\n");
        return 1;
    }
    const LoadFigures figures = runLinkLoad(link, plan);
    std::printf("%s\n", qPrintable(figures.report()));
    return figures.lost.isEmpty() && figures.settled ? 0 : 1;
}
