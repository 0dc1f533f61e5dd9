// How long a connect takes, from the click on the strip's connect button to
// the "连接完成！" prompt, with the main window on the serial link to the
// simulated unit, against the protocol's floor for the same frames: the
// probe and six round trips (link on, blocks 1 to 5), one 80 ms poll each.
// Each run disconnects afterwards, so each connect probes afresh. Prints one
// table.
//
//     bench_connect [repetitions]

#include "communicationthread.h"
#include "frames.h"
#include "linkclient.h"
#include "mainview.h"
#include "mainwindow.h"
#include "outgoing.h"
#include "parameterstore.h"
#include "promptdialog.h"
#include "simulatedunit.h"
#include "startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int pollMs = 80;
constexpr int floorMs = 7 * pollMs;
const QByteArray probe(1, '\x40');

// Dismisses each prompt as it shows and notes when and what it was.
class PromptWatch : public QObject
{
public:
    explicit PromptWatch(PromptDialog *dialog)
        : dialog(dialog)
    {
        dialog->installEventFilter(this);
        clock.start();
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            shownAt = clock.elapsed();
            title = dialog->windowTitle();
            QTimer::singleShot(0, dialog, &QDialog::accept);
        }
        return false;
    }

    PromptDialog *dialog;
    QElapsedTimer clock;
    qint64 shownAt = -1;
    QString title;
};

// When the unit first received `frame` at or after `sinceMs`, on its clock; -1 if never.
qint64 arrival(const SimulatedUnit &unit, const QByteArray &frame, qint64 sinceMs)
{
    for (const ReceivedFrame &f : unit.received())
        if (f.atMs >= sinceMs && f.bytes == frame)
            return f.atMs;
    return -1;
}

struct Run {
    qint64 probe = -1, linkOn = -1, block5 = -1, prompt = -1; // ms after the click
};

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repetitions = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 9;

    SimulatedUnit unit;
    LinkClient::aimAt(unit);
    MainWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "bench_connect: the window was never shown\n");
        return 1;
    }
    auto *connectButton = window.findChild<QPushButton *>(QStringLiteral("pushButton_conn"));
    PromptWatch prompts(window.findChild<MainView *>()->prompts());
    CommunicationThread *link = CommunicationThread::instance();
    const QString done = QStringLiteral("连接完成！");

    QList<Run> runs;
    for (int i = 0; i <= repetitions; ++i) { // the first run warms up, not counted
        prompts.shownAt = -1;
        const qint64 clickAt = prompts.clock.elapsed();
        const qint64 clickOnUnit = unit.clock().elapsed();
        QTest::mouseClick(connectButton, Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return prompts.shownAt >= 0; }, 30000) || prompts.title != done) {
            std::fprintf(stderr, "bench_connect: the connect ended in \"%s\"\n", qPrintable(prompts.title));
            return 1;
        }
        Run run;
        run.prompt = prompts.shownAt - clickAt;
        run.probe = arrival(unit, probe, clickOnUnit) - clickOnUnit;
        run.linkOn = arrival(unit, linkControl(true).data, clickOnUnit) - clickOnUnit;
        run.block5 = arrival(unit, blockRead(DataBlock_System).data, clickOnUnit) - clickOnUnit;
        if (i > 0)
            runs << run;

        QTest::mouseClick(connectButton, Qt::LeftButton); // link off
        if (!QTest::qWaitFor([&] { return !link->linkUp && !operationBusy; }, 30000)) {
            std::fprintf(stderr, "bench_connect: the disconnect did not finish\n");
            return 1;
        }
        unit.clearReceived();
    }

    std::printf("connect, click to \"连接完成！\", serial link to the simulated unit (pseudo-terminal), %d runs "
                "after one warm-up\n",
                repetitions);
    std::printf("%-6s %10s %12s %18s %12s\n", "run", "probe at", "link on at", "block 5 read at", "prompt at");
    QList<qint64> promptMs;
    for (int i = 0; i < runs.size(); ++i) {
        const Run &r = runs[i];
        std::printf("%-6d %7lld ms %9lld ms %15lld ms %9lld ms\n", i + 1, r.probe, r.linkOn, r.block5, r.prompt);
        promptMs << r.prompt;
    }
    std::sort(promptMs.begin(), promptMs.end());
    const qint64 median = promptMs[promptMs.size() / 2];
    std::printf("median click -> prompt %lld ms (min %lld, max %lld); floor %d ms (probe + 6 round trips, one %d ms "
                "poll each); ratio %.2f\n",
                median, promptMs.first(), promptMs.last(), floorMs, pollMs, double(median) / floorMs);
    stopLinkWorker();
    return 0;
}
