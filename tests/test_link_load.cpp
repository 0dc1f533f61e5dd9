// A few hundred edits over the serial link while the unit misbehaves: late,
// split and padded answers, a wrong acknowledgement and a stretch of silence
// shorter than the give-up. Whatever the unit did, it ends up holding the
// last value written to every parameter, band and mode.

#include "linkload.h"
#include "pagetest.h"

#include <QtTest>

class TestLinkLoad : public QObject
{
    Q_OBJECT

private slots:
    void everyTargetEndsWithItsLastValue()
    {
        SerialUnit link;
        QVERIFY(link.bringUp());
        LoadPlan plan;
        plan.seed = loadSeed(plan.seed);
        qInfo("seed %u", plan.seed);

        const LoadFigures figures = runLinkLoad(link, plan);
        qInfo().noquote() << figures.report();

        QVERIFY2(figures.settled, "the worker never answered the read after the last write");
        // The unit misbehaved in every way asked for, and the worker had to resend.
        QVERIFY(figures.faults.late > 0);
        QVERIFY(figures.faults.split > 0);
        QVERIFY(figures.faults.junkBefore > 0);
        QVERIFY(figures.faults.junkAfter > 0);
        QCOMPARE(figures.faults.wrongAcknowledgements, 1);
        QCOMPARE(figures.faults.silentStretches, 1);
        QVERIFY(figures.faults.unanswered > 0);
        QVERIFY(figures.resends > 0);
        // The silence was shorter than the give-up: nothing may have been dropped.
        QCOMPARE(figures.giveUps, 0);
        QVERIFY2(figures.lost.isEmpty(), qPrintable(figures.lost.join(QLatin1Char('\n'))));
        // Nor did anything else in the unit change.
        QVERIFY2(figures.imageDiffers.isEmpty(), qPrintable(figures.imageDiffers.join(QLatin1Char('\n'))));
        QVERIFY(link.unit.linkOn());
    }
};

QTEST_GUILESS_MAIN(TestLinkLoad)
#include "test_link_load.moc"
