#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/types.h>

// A child process that never outlives the test or benchmark that started it:
// killed when this object goes, and by the kernel when the starting process
// dies first (a crash, a CTest timeout).
class OwnedProcess : public QProcess
{
public:
    explicit OwnedProcess(QObject *parent = nullptr);
    ~OwnedProcess() override;

    // Kills the process if it runs, and reaps it.
    void stop();

protected:
    void setupChildProcess() override;

private:
    pid_t starter;
};

// What a short-lived tool did. `finished` is false when it could not start or
// did not end within its time (it is killed then).
struct ToolRun {
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    bool succeeded() const { return finished && exitCode == 0; }
};

ToolRun runTool(const QString &program, const QStringList &args, const QProcessEnvironment &env,
                int timeoutMs);

// A virtual X display of its own: Xvfb on the first free display number,
// 1280 x 800 at 96 dots per inch (the offscreen platform's), killed with
// this object.
class VirtualDisplay
{
public:
    static bool installed();

    // Starts the server and waits until it takes clients; `error` says why not.
    bool start(int timeoutMs = 60000);
    // ":N" once started.
    QString name() const { return display; }
    // The system environment with DISPLAY set to this display and the xcb
    // platform chosen.
    QProcessEnvironment environment() const;

    QString error;

private:
    QTemporaryDir logDir;
    OwnedProcess server;
    QString display;
};
