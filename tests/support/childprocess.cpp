/*
 * Starts child processes that are bound to the test that started them. OwnedProcess records the
 * starting process id when it is built. In the child, before exec, it asks the kernel to kill it
 * when that parent dies, and its destructor kills and reaps it. runTool runs a tool to its end
 * within a time limit and collects its output. VirtualDisplay starts Xvfb through an OwnedProcess,
 * reads the display number it prints, and builds an environment for clients of that display.
 */
#include "childprocess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

OwnedProcess::OwnedProcess(QObject *parent)
    : QProcess(parent)
    , starter(::getpid())
{
}

OwnedProcess::~OwnedProcess()
{
    stop();
}

void OwnedProcess::stop()
{
    if (state() == QProcess::NotRunning)
        return;
    kill();
    // Waits up to 30 s so the killed process is reaped.
    waitForFinished(30000);
}

void OwnedProcess::setupChildProcess()
{
    // Runs in the child between fork and exec. The starter may have died
    // before the signal was asked for: then nobody would send it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the starter died before prctl, the child already has a new parent and would never get the
    // signal, so it exits with 127 before exec.
    if (::getppid() != starter)
        ::_exit(127);
}

ToolRun runTool(const QString &program, const QStringList &args, const QProcessEnvironment &env,
                int timeoutMs)
{
    ToolRun run;
    OwnedProcess tool;
    tool.setProcessEnvironment(env);
    tool.start(program, args);
    if (!tool.waitForStarted(timeoutMs)) {
        run.err = tool.errorString().toLocal8Bit();
        return run;
    }
    // Closing stdin lets a tool that reads it see end of file instead of waiting.
    tool.closeWriteChannel();
    // A crash or a timeout counts as not finished and leaves exitCode at -1. The destructor then
    // kills a tool that is still running.
    run.finished = tool.waitForFinished(timeoutMs) && tool.exitStatus() == QProcess::NormalExit;
    run.exitCode = run.finished ? tool.exitCode() : -1;
    run.out = tool.readAllStandardOutput();
    run.err = tool.readAllStandardError();
    return run;
}

bool VirtualDisplay::installed()
{
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty();
}

bool VirtualDisplay::start(int timeoutMs)
{
    const QString log = logDir.filePath(QStringLiteral("xvfb.log"));
    server.setStandardErrorFile(log);
    // -displayfd: the server picks a free number itself and writes it once
    // it takes clients, which is both the name and the signal to go on.
    server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                  QStringLiteral("1280x800x24"), QStringLiteral("-dpi"), QStringLiteral("96"),
                  QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QElapsedTimer waited;
    waited.start();
    QByteArray out;
    while (!out.contains('\n') && server.state() != QProcess::NotRunning && waited.elapsed() < timeoutMs) {
        // Waits only for the time that is left, and at least 1 ms.
        server.waitForReadyRead(int(qMax<qint64>(1, timeoutMs - waited.elapsed())));
        out += server.readAllStandardOutput();
    }
    if (!out.contains('\n')) {
        QFile file(log);
        file.open(QIODevice::ReadOnly);
        // The last 2000 bytes of the server's log say why it failed.
        error = QStringLiteral("Xvfb did not come up: ") + QString::fromLocal8Bit(file.readAll().right(2000));
        server.stop();
        return false;
    }
    // For example, printed output "99\n" gives ":99".
    display = QLatin1Char(':') + QString::fromLatin1(out.trimmed());
    return true;
}

QProcessEnvironment VirtualDisplay::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Removed so that clients connect only through the DISPLAY set here.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("XAUTHORITY"));
    return env;
}
