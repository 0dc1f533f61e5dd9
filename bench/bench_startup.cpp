// How long the real program takes from its start to its main window on
// screen, and its peak memory by then, against a bare QMainWindow program
// built the same way. Both run on a virtual X display of their own (offscreen
// without Xvfb), alternately, each start in a temporary and a working
// directory of its own; the window counts as shown once its first paint is
// done (SONOVEIL_REPORT_SHOWN). Prints one table.
//
//     bench_startup [repetitions]

#include "childprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

struct Sample {
    qint64 ms = -1;
    qint64 peakKb = -1;
    qint64 anonKb = -1; // the private part: without the libraries and fonts mapped from files
};

struct Program {
    const char *label;
    QString path;
    QList<Sample> samples;
};

// A "Key:   123 kB" line of a running process's status, in kB; -1 if it cannot be read.
qint64 statusKb(qint64 pid, const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').first().toLongLong();
    return -1;
}

Sample startOnce(const QString &path, QProcessEnvironment env)
{
    QTemporaryDir tmp;
    QTemporaryDir work;
    QDir(work.path()).mkpath(QStringLiteral("translations"));
    QFile ini(work.filePath(QStringLiteral("translations/user.ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write("[config]\nlanguage=0\n");
    ini.close();

    env.insert(QStringLiteral("TMPDIR"), tmp.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), tmp.path());
    env.insert(QStringLiteral("SONOVEIL_REPORT_SHOWN"), QStringLiteral("1"));
    env.insert(QStringLiteral("SONOVEIL_PORTS"), QString()); // no port is ever probed
    OwnedProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(work.path());
    process.setStandardErrorFile(tmp.filePath(QStringLiteral("stderr.txt")));

    Sample sample;
    QElapsedTimer clock;
    clock.start();
    process.start(path, QStringList());
    QByteArray out;
    while (!out.contains("shown\n") && process.state() != QProcess::NotRunning && clock.elapsed() < 120000) {
        process.waitForReadyRead(1000);
        out += process.readAllStandardOutput();
    }
    if (out.contains("shown\n")) {
        sample.ms = clock.elapsed();
        sample.peakKb = statusKb(process.processId(), "VmHWM");
        sample.anonKb = statusKb(process.processId(), "RssAnon");
    }
    process.stop();
    if (sample.ms < 0) {
        QFile err(tmp.filePath(QStringLiteral("stderr.txt")));
        err.open(QIODevice::ReadOnly);
        std::fprintf(stderr, "bench_startup: %s reported no window (exit %d); it printed:\n%s\n", qPrintable(path),
                     process.exitCode(), err.readAll().right(2000).constData());
    }
    return sample;
}

// The starts that reported their window, sorted by `field`.
template <typename Field>
QList<qint64> column(const QList<Sample> &samples, Field field)
{
    QList<qint64> out;
    for (const Sample &s : samples)
        if (s.ms >= 0)
            out << s.*field;
    std::sort(out.begin(), out.end());
    return out;
}

qint64 median(const QList<qint64> &sorted)
{
    return sorted.isEmpty() ? -1 : sorted[sorted.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int repetitions = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 9;
    const QDir here(QCoreApplication::applicationDirPath());
    QList<Program> programs{{"bare QMainWindow", here.absoluteFilePath(QStringLiteral("bare_mainwindow")), {}},
                            {"Sonoveil", here.absoluteFilePath(QStringLiteral("../src/Sonoveil")), {}}};
    for (const Program &p : qAsConst(programs)) {
        if (!QFileInfo(p.path).isExecutable()) {
            std::fprintf(stderr, "bench_startup: no program at %s\n", qPrintable(p.path));
            return 1;
        }
    }

    VirtualDisplay display;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString where = QStringLiteral("offscreen (no Xvfb)");
    if (VirtualDisplay::installed()) {
        if (!display.start()) {
            std::fprintf(stderr, "bench_startup: %s\n", qPrintable(display.error));
            return 1;
        }
        env = display.environment();
        where = QStringLiteral("Xvfb ") + display.name();
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    // One start each to warm the file cache, not counted; then alternately.
    for (const Program &p : qAsConst(programs))
        startOnce(p.path, env);
    for (int i = 0; i < repetitions; ++i)
        for (Program &p : programs)
            p.samples << startOnce(p.path, env);

    std::printf("start-up to the main window's first paint, %s, %d starts each after one warm-up\n",
                qPrintable(where), repetitions);
    std::printf("%-18s %7s %10s %8s %8s %16s %16s\n", "program", "shown", "median ms", "min ms", "max ms",
                "peak RSS median", "anon RSS median");
    qint64 medianMs[2] = {};
    qint64 medianKb[2] = {};
    qint64 medianAnonKb[2] = {};
    for (int i = 0; i < programs.size(); ++i) {
        const QList<qint64> ms = column(programs[i].samples, &Sample::ms);
        if (ms.isEmpty()) {
            std::printf("%-18s %3d/%-3d no start reported its window\n", programs[i].label, 0, repetitions);
            return 1;
        }
        medianMs[i] = median(ms);
        medianKb[i] = median(column(programs[i].samples, &Sample::peakKb));
        medianAnonKb[i] = median(column(programs[i].samples, &Sample::anonKb));
        std::printf("%-18s %3d/%-3d %10lld %8lld %8lld %13.1f MB %13.1f MB\n", programs[i].label, int(ms.size()),
                    repetitions, medianMs[i], ms.first(), ms.last(), medianKb[i] / 1024.0, medianAnonKb[i] / 1024.0);
    }
    std::printf("%-18s %7s %9.2fx %8s %8s %15.2fx %15.2fx\n", "ratio", "", double(medianMs[1]) / medianMs[0], "", "",
                double(medianKb[1]) / medianKb[0], double(medianAnonKb[1]) / medianAnonKb[0]);
    return 0;
}
