// The program runs once. This test program is itself a first instance,
// started where a crashed one left its socket; it also starts the real
// program, each start with a temporary directory of its own.

#include "qsingleapplication.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QString serverName = QStringLiteral("orvaneKorvex");

// A socket file nobody listens on, as a crashed instance leaves it.
bool leaveStaleSocket(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must fit in sun_path with room for the terminating zero, which the zeroed address
    // supplies; a path of sizeof sun_path bytes or more is refused before any socket is made.
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding creates the socket file, but with no listen() every connection is refused, and
    // closing the descriptor leaves the file on disk. That is the state a crashed instance leaves
    // behind.
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    // True only when bind succeeded and the file is there, so a failed setup is not mistaken for a
    // failed take-over.
    return bound && QFileInfo::exists(path);
}

bool answers(const QString &socketPath)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    // A file with no listener refuses at once, so the 200 ms only bounds the wait for a live
    // server.
    return socket.waitForConnected(200);
}

QString programPath()
{
    // Found relative to the test binary's directory rather than the working directory, which each
    // ProgramStart sets to a directory of its own.
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../src/Sonoveil");
}

// One start of the real program, in a temporary and a working directory of
// its own.
class ProgramStart
{
public:
    explicit ProgramStart(const QString &tmp)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Qt resolves a bare local socket name under the temporary directory, which comes from
        // TMPDIR on Unix, so each start sees only the sockets made under tmp.
        env.insert("TMPDIR", tmp);
        // Lets the program run with no display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // Removed so that a value in the test's own environment does not reach the program.
        env.remove("SONOVEIL_PORTS");
        process.setProcessEnvironment(env);
        // The working directory starts empty, so a test can tell afterwards whether the program
        // wrote anything there.
        process.setWorkingDirectory(workDir.path());
    }

    ~ProgramStart()
    {
        // Only a start that is still running is ended: terminate first, kill if it has not
        // finished within ten seconds, then a last wait so the process is reaped before workDir is
        // removed.
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(10000))
                process.kill();
            process.waitForFinished(10000);
        }
    }

    // Holds this start inside its bind() of the name for ms, making mark on
    // entering the hold.
    void holdInBind(int ms, const QString &mark)
    {
        // Builds on the environment the constructor set. It takes effect only if called before
        // start().
        QProcessEnvironment env = process.processEnvironment();
        // SLOWBIND_PATH comes from the build. With the two variables below, the library holds
        // bind() of the name for ms milliseconds and creates the file mark when the hold begins.
        env.insert("LD_PRELOAD", SLOWBIND_PATH);
        env.insert("SONOVEIL_SLOW_BIND_MS", QString::number(ms));
        env.insert("SONOVEIL_SLOW_BIND_MARK", mark);
        // The preloaded library comes before the sanitizer's runtime.
        env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0:detect_leaks=0");
        process.setProcessEnvironment(env);
    }

    // Returns without waiting; tests then poll for the program's socket file or wait for it to
    // end.
    void start(const QStringList &args = {}) { process.start(programPath(), args); }
    bool endedWithZero()
    {
        // False if the program is still running after sixty seconds, crashed, or exited with any
        // code but zero.
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }

    // Declared before process, so it is created first and removed last, after the destructor body
    // has ended the process.
    QTemporaryDir workDir;
    QProcess process;
};

// Set in main before the application object exists and read by takesOverAStaleSocket.
QString staleDir;
bool staleLeft = false;

} // namespace

class TestShellInstance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every later test starts the real program, so a missing binary fails the run here and
        // reports the path that was checked.
        QVERIFY2(QFileInfo(programPath()).isExecutable(), qPrintable("no program at " + programPath()));
    }

    void takesOverAStaleSocket()
    {
        // Without a stale socket already in place, the take-over checked below would prove
        // nothing.
        QVERIFY(staleLeft);
        auto *app = qobject_cast<QSingleApplication *>(qApp);
        // isRunning() false means this process took the name as the first instance despite the
        // stale file.
        QVERIFY(!app->isRunning());
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("orvane"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Korvex"));
        const QString path = staleDir + "/" + serverName;
        // The same path now answers, so the application replaced the stale file with a listening
        // server.
        QVERIFY(answers(path));
        // Only its own user may reach it.
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
            | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        // Any group or other permission bit left on the socket file makes the comparison fail.
        QCOMPARE(QFileInfo(path).permissions() & others, QFile::Permissions());
    }

    void laterStartIsReadAndDropped()
    {
        QSignalSpy announced(qApp, SIGNAL(activateWindow()));
        QLocalSocket later;
        // The bare name resolves under the TMPDIR that main set to staleDir.
        later.connectToServer(serverName);
        QVERIFY(later.waitForConnected(1000));
        later.write("y");
        later.flush();
        // The one-byte message must raise activateWindow exactly once.
        QVERIFY(announced.wait(5000));
        QCOMPARE(announced.count(), 1);
        // The instance closes the connection after reading, so the client drops back to
        // unconnected.
        QTRY_COMPARE_WITH_TIMEOUT(later.state(), QLocalSocket::UnconnectedState, 5000);
    }

    void secondStartHandsOverItsLastArgument_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // Only the last argument is sent: none gives an empty message, and x y gives y.
        QTest::newRow("no argument") << QStringList{} << "";
        QTest::newRow("one") << QStringList{"x"} << "x";
        QTest::newRow("two") << QStringList{"x", "y"} << "y";
    }

    // Against a first instance played by this test.
    void secondStartHandsOverItsLastArgument()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QTemporaryDir tmp;
        QLocalServer first;
        // The test's server holds the name first, so the program finds an instance already
        // running.
        QVERIFY(first.listen(tmp.filePath(serverName)));
        ProgramStart second(tmp.path());
        second.start(args);
        QVERIFY(second.endedWithZero());
        QVERIFY(first.waitForNewConnection(5000));
        QLocalSocket *from = first.nextPendingConnection();
        // For the empty message nothing may arrive. The wait then times out and readAll returns an
        // empty array, which still matches.
        from->waitForReadyRead(1000);
        QCOMPARE(QString::fromLocal8Bit(from->readAll()), message);
        // It ended before reading any settings.
        QVERIFY(QDir(second.workDir.path()).isEmpty());
    }

    void secondRealStartEndsAndTheFirstStaysReachable_data()
    {
        QTest::addColumn<bool>("meanwhile");
        QTest::newRow("after the first listens") << false;
        // The two miss each other's first try.
        QTest::newRow("while the first takes the name") << true;
    }

    void secondRealStartEndsAndTheFirstStaysReachable()
    {
        QFETCH(bool, meanwhile);
        QTemporaryDir tmp;
        const QString path = tmp.filePath(serverName);
        const QString inBind = tmp.filePath("in-bind");
        ProgramStart first(tmp.path());
        // With meanwhile, the first start is held inside bind() for a second and the wait below is
        // on its mark file, so the second start runs while the name is being taken rather than
        // after.
        if (meanwhile)
            first.holdInBind(1000, inBind);
        first.start();
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo::exists(meanwhile ? inBind : path); }, 60000));

        ProgramStart second(tmp.path());
        second.start({"x", "y"});
        QVERIFY(second.endedWithZero());
        // The second start must leave the first one running and still answering on the name.
        QCOMPARE(first.process.state(), QProcess::Running);
        QVERIFY(answers(path));
    }

    void lockOfAKilledStartDoesNotStopAStart()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath(serverName);
        const QString lock = tmp.filePath(serverName + ".lock");
        const QString inBind = tmp.filePath("in-bind");
        {
            // Scoped so that this start is gone, and its ProgramStart destroyed, before the next
            // one runs.
            ProgramStart killed(tmp.path());
            // A ten-minute hold lasts until the kill below, and it begins only after the lock file
            // exists, as checked next.
            killed.holdInBind(600000, inBind);
            killed.start();
            QVERIFY(QTest::qWaitFor([&] { return QFileInfo::exists(inBind); }, 60000));
            QVERIFY(QFileInfo::exists(lock));
            // A kill gives the program no chance to remove its lock, so the file is still there
            // after the scope.
            killed.process.kill();
            QVERIFY(killed.process.waitForFinished(10000));
        }
        QVERIFY(QFileInfo::exists(lock));

        ProgramStart next(tmp.path());
        next.start();
        // The next start must get past the leftover lock and listen within sixty seconds.
        QVERIFY(QTest::qWaitFor([&] { return answers(path); }, 60000));
        // It took the lock and let it go, rather than waiting it out and
        // starting without.
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(lock), 10000);
        QCOMPARE(next.process.state(), QProcess::Running);
    }

    void staleSocketDoesNotStopAStart()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath(serverName);
        // A stale socket file sits at the path before any start; answers() returning false
        // confirms that nothing listens on it.
        QVERIFY(leaveStaleSocket(path));
        QVERIFY(!answers(path));
        ProgramStart first(tmp.path());
        first.start();
        QVERIFY(QTest::qWaitFor([&] { return answers(path); }, 60000));
        QCOMPARE(first.process.state(), QProcess::Running);

        ProgramStart second(tmp.path());
        // A second start against the first, which replaced the stale file, must hand over and exit
        // with code zero.
        second.start({"again"});
        QVERIFY(second.endedWithZero());
        QCOMPARE(first.process.state(), QProcess::Running);
    }
};

int main(int argc, char *argv[])
{
    QTemporaryDir tmp;
    // Must be set before QSingleApplication is constructed, so that its socket and the stale file
    // share staleDir.
    staleDir = tmp.path();
    qputenv("TMPDIR", QFile::encodeName(staleDir));
    // The result is kept for takesOverAStaleSocket, since QVERIFY works only inside a test slot.
    staleLeft = leaveStaleSocket(staleDir + "/" + serverName);
    // Constructed after the stale file exists, so it has to take the name over.
    QSingleApplication app(argc, argv);
    TestShellInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_shell_instance.moc"
