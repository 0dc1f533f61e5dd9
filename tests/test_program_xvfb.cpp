// The real program on a virtual X display, with the simulated unit on the
// serial port it is given: the operator clicks connect, the unit's blocks are
// read and the completion prompt comes up; the operator dismisses it, closes
// the program from the title bar and confirms, and the unit is unlinked. A
// screenshot of each language is kept next to this test program.
//
// Where to click is read from the same forms built here, in the same
// language. This test runs on the program's display, so that they lay out
// with the same platform, fonts and resolution (offscreen, a message box
// comes out a fifth larger).

#include "childprocess.h"
#include "frames.h"
#include "mainwindow.h"
#include "outgoing.h"
#include "parameterstore.h"
#include "promptdialog.h"
#include "simulatedunit.h"
#include "startup.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

const QString programTitle = QStringLiteral("Sonoveil_V1.0_ChEn");
const QByteArray probe(1, '\x40');

// Generous: a sanitizer build starting on a loaded two-core machine.
constexpr int startTimeoutMs = 90000;
constexpr int stepTimeoutMs = 45000;

QString programPath()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../src/Sonoveil");
}

QString screenshotDir()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("screenshots");
}

QString labelText(const char *source)
{
    return QCoreApplication::translate("QLabel", source);
}

QPoint centreOf(const QWidget *widget, const QWidget *window)
{
    return widget->mapTo(window, widget->rect().center());
}

// The frames the unit received, without probes and without resends.
QList<QByteArray> framesReceived(const SimulatedUnit &unit)
{
    QList<QByteArray> out;
    for (const ReceivedFrame &f : unit.received()) {
        if (f.bytes != probe && (out.isEmpty() || out.last() != f.bytes))
            out << f.bytes;
    }
    return out;
}

QList<QByteArray> connectFrames()
{
    QList<QByteArray> out{linkControl(true).data};
    for (int n = DataBlock_Music; n <= DataBlock_System; ++n)
        out << blockRead(n).data;
    return out;
}

// The same language as the program's, for the forms built here.
class FormLanguage
{
public:
    explicit FormLanguage(int language)
    {
        if (language == Language_English && translator.load(translationFile(language)))
            QCoreApplication::installTranslator(&translator);
    }
    ~FormLanguage() { QCoreApplication::removeTranslator(&translator); }

private:
    QTranslator translator;
};

// Where the operator clicks, read from the forms as they lay out here.
struct ClickPoints {
    QPoint connect;    // in the main window
    QPoint close;      // in the main window
    QPoint promptOk;   // in the prompt
    QPoint exitOk;     // in the exit question
    QSize exitBoxSize; // the exit question's size here
    bool laidOut = false;
};

ClickPoints clickPoints(const QSize &windowSize)
{
    ClickPoints points;
    MainWindow window;
    window.resize(windowSize);
    window.show();
    points.laidOut = QTest::qWaitForWindowExposed(&window);
    points.connect = centreOf(window.findChild<QPushButton *>("pushButton_conn"), &window);
    points.close = centreOf(window.findChild<QPushButton *>("pushButton_Close"), &window);

    PromptDialog prompt(labelText("连接完成！"), labelText("     设备连接完成！"), PromptKind_Info, &window);
    prompt.show();
    points.laidOut = points.laidOut && QTest::qWaitForWindowExposed(&prompt);
    points.promptOk = centreOf(prompt.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), &prompt);

    // Built as the main window builds its exit question.
    QMessageBox box(QMessageBox::Information, labelText("系统"), labelText("\n你确定要退出系统？\n"),
                    QMessageBox::NoButton, &window);
    QPushButton *ok = box.addButton(labelText("确定"), QMessageBox::ActionRole);
    box.setDefaultButton(box.addButton(labelText("取消"), QMessageBox::ActionRole));
    box.show();
    points.laidOut = points.laidOut && QTest::qWaitForWindowExposed(&box);
    points.exitOk = centreOf(ok, &box);
    points.exitBoxSize = box.size();
    return points;
}

// The X tools on one display.
class XTools
{
public:
    explicit XTools(const VirtualDisplay &display)
        : env(display.environment())
    {
    }

    ToolRun run(const QString &tool, const QStringList &args, int timeoutMs = stepTimeoutMs) const
    {
        return runTool(tool, args, env, timeoutMs);
    }

    // Waits until a visible window is titled exactly `title`; 0 if none came.
    qulonglong waitForTitle(const QString &title, int timeoutMs) const
    {
        const ToolRun found = run("xdotool", {"search", "--sync", "--onlyvisible", "--name",
                                              "^" + QRegularExpression::escape(title) + "$"},
                                  timeoutMs);
        return found.succeeded() ? found.out.split('\n').first().toULongLong() : 0;
    }

    QList<qulonglong> visibleWindowsOf(qint64 pid) const
    {
        QList<qulonglong> out;
        const ToolRun found = run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)});
        for (const QByteArray &line : found.out.split('\n'))
            if (!line.trimmed().isEmpty())
                out << line.trimmed().toULongLong();
        return out;
    }

    // Waits until the program shows a window besides `main`; 0 if none came.
    qulonglong waitForSecondWindow(qint64 pid, qulonglong main, int timeoutMs) const
    {
        qulonglong other = 0;
        (void)QTest::qWaitFor([&] {
            for (qulonglong id : visibleWindowsOf(pid))
                if (id != main)
                    other = id;
            return other != 0;
        }, timeoutMs);
        return other;
    }

    bool waitUntilHidden(qint64 pid, qulonglong window, int timeoutMs) const
    {
        return QTest::qWaitFor([&] { return !visibleWindowsOf(pid).contains(window); }, timeoutMs);
    }

    QString title(qulonglong window) const
    {
        return QString::fromUtf8(run("xdotool", {"getwindowname", QString::number(window)}).out).trimmed();
    }

    QRect geometry(qulonglong window) const
    {
        QRect rect;
        const ToolRun shell = run("xdotool", {"getwindowgeometry", "--shell", QString::number(window)});
        for (const QByteArray &line : shell.out.split('\n')) {
            const int at = line.indexOf('=');
            const QByteArray key = line.left(at);
            const int value = line.mid(at + 1).toInt();
            if (key == "X")
                rect.moveLeft(value);
            else if (key == "Y")
                rect.moveTop(value);
            else if (key == "WIDTH")
                rect.setWidth(value);
            else if (key == "HEIGHT")
                rect.setHeight(value);
        }
        return rect;
    }

    bool click(const QPoint &onScreen) const
    {
        return run("xdotool", {"mousemove", "--sync", QString::number(onScreen.x()), QString::number(onScreen.y()),
                               "click", "1"})
            .succeeded();
    }

    bool screenshot(const QString &file) const { return run("import", {"-window", "root", file}).succeeded(); }

private:
    QProcessEnvironment env;
};

// One start of the real program on the display, in a temporary and a
// working directory of its own, the language stored in the working
// directory's settings file. What it prints goes to a log, shown when a
// check fails.
class Program
{
public:
    Program(const VirtualDisplay &display, const QString &port, int language)
    {
        QDir(workDir.path()).mkpath("translations");
        QFile ini(workDir.filePath("translations/user.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[config]\nlanguage=" + QByteArray::number(language) + "\n");
        ini.close();

        QProcessEnvironment env = display.environment();
        env.insert("TMPDIR", tmpDir.path());
        env.insert("XDG_RUNTIME_DIR", tmpDir.path());
        env.insert("SONOVEIL_PORTS", port);
        env.insert("SONOVEIL_REPORT_SHOWN", "1");
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(workDir.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setStandardOutputFile(tmpDir.filePath("program.log"));
        process.start(programPath(), QStringList());
        started = process.waitForStarted(stepTimeoutMs);
    }

    ~Program()
    {
        if (QTest::currentTestFailed())
            qWarning("the program %s; it printed:\n%s",
                     process.state() == QProcess::NotRunning ? "had ended" : "was still running",
                     printed().right(4000).constData());
    }

    QByteArray printed() const
    {
        QFile log(tmpDir.filePath("program.log"));
        log.open(QIODevice::ReadOnly);
        return log.readAll();
    }

    bool endedWithZero(int timeoutMs)
    {
        return process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }

    QTemporaryDir tmpDir;
    QTemporaryDir workDir;
    OwnedProcess process;
    bool started = false;
};

// One run of the operator's: the forms here in the program's language, the
// simulated unit, and the program started against it.
struct Session {
    Session(const VirtualDisplay &display, int language)
        : here(language)
        , points(clickPoints(QSize(1090, 666)))
        , x(display)
        , program(display, unit.serialPath(), language)
    {
    }

    const FormLanguage here;
    const ClickPoints points;
    const XTools x;
    SimulatedUnit unit;
    Program program;
    // The program's windows, once it is connected.
    qint64 pid = 0;
    qulonglong main = 0;
    QRect window;
};

} // namespace

class TestProgramXvfb : public QObject
{
    Q_OBJECT

public:
    explicit TestProgramXvfb(const VirtualDisplay &display)
        : display(display)
    {
    }

private:
    const VirtualDisplay &display;

private slots:
    void initTestCase()
    {
        if (!VirtualDisplay::installed())
            QSKIP("Xvfb is not installed: scripts/deps.sh installs it (xvfb, xdotool, x11-utils, imagemagick)");
        QVERIFY2(!display.name().isEmpty(), qPrintable(display.error));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        for (const char *tool : {"xdotool", "import"})
            QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(),
                     qPrintable(QString("%1 is missing: scripts/deps.sh installs it").arg(tool)));
        QVERIFY2(QFileInfo(programPath()).isExecutable(), qPrintable("no program at " + programPath()));
        QVERIFY(QDir().mkpath(screenshotDir()));
        installFontSubstitutes();
    }

    void connectByClickAndCloseByTitleBar_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("screenshot");
        QTest::newRow("Chinese") << int(Language_Chinese) << "program-chinese.png";
        QTest::newRow("English") << int(Language_English) << "program-english.png";
    }

    void connectByClickAndCloseByTitleBar()
    {
        QFETCH(int, language);
        QFETCH(QString, screenshot);
        Session s(display, language);
        connectByClick(s, screenshot);
        if (QTest::currentTestFailed())
            return;

        // The operator closes the program from the title bar and confirms.
        s.unit.clearReceived();
        confirmExit(s);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(s.program.endedWithZero(stepTimeoutMs), "the program did not end with status 0");
        QCOMPARE(framesReceived(s.unit), QList<QByteArray>{linkControl(false).data});
        QVERIFY(!s.unit.linkOn());
    }

    // The unit is unplugged as the operator confirms the exit: the program
    // still ends, with no prompt left waiting for someone to dismiss it.
    void anUnplugDuringTheExitEndsTheProgram()
    {
        Session s(display, Language_Chinese);
        connectByClick(s, QString());
        if (QTest::currentTestFailed())
            return;

        s.unit.vanishOn(linkControl(false).data);
        confirmExit(s);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(s.program.endedWithZero(stepTimeoutMs), "the program did not end with status 0");
        QCOMPARE(s.unit.countOf(linkControl(false).data), 1);
    }

private:
    // The operator sees the main window, clicks connect, and dismisses the
    // completion prompt; with a screenshot name, the screen is kept first.
    static void connectByClick(Session &s, const QString &screenshot)
    {
        QVERIFY(s.points.laidOut);
        QVERIFY2(s.program.started, qPrintable(s.program.process.errorString()));
        s.pid = s.program.process.processId();

        s.main = s.x.waitForTitle(programTitle, startTimeoutMs);
        QVERIFY2(s.main, "the main window did not come up");
        s.window = s.x.geometry(s.main);
        QCOMPARE(s.window.size(), QSize(1090, 666));
        // What the start-up benchmark waits for.
        QVERIFY(QTest::qWaitFor([&] { return s.program.printed().contains("shown\n"); }, stepTimeoutMs));

        // A click that the program never saw leaves the port unprobed; once
        // it has been seen, the strip is busy and a second one changes
        // nothing, so it is safe to click again.
        bool probed = false;
        for (int attempt = 0; attempt < 3 && !probed; ++attempt) {
            QVERIFY(s.x.click(s.window.topLeft() + s.points.connect));
            probed = QTest::qWaitFor([&] { return s.unit.countOf(probe) > 0; }, 15000);
        }
        QVERIFY2(probed, "the unit was never probed");

        const qulonglong prompt = s.x.waitForSecondWindow(s.pid, s.main, stepTimeoutMs);
        QVERIFY2(prompt, "no prompt came up");
        QCOMPARE(s.x.title(prompt), labelText("连接完成！"));
        QCOMPARE(framesReceived(s.unit), connectFrames());
        QVERIFY(s.unit.linkOn());

        if (!screenshot.isEmpty()) {
            const QString shot = QDir(screenshotDir()).filePath(screenshot);
            QFile::remove(shot);
            QVERIFY(s.x.screenshot(shot));
            QCOMPARE(QImage(shot).size(), QSize(1280, 800));
        }

        QVERIFY(s.x.click(s.x.geometry(prompt).topLeft() + s.points.promptOk));
        QVERIFY2(s.x.waitUntilHidden(s.pid, prompt, stepTimeoutMs), "the prompt stayed open");
    }

    // The title bar's close button, then OK in the exit question.
    static void confirmExit(Session &s)
    {
        QVERIFY(s.x.click(s.window.topLeft() + s.points.close));
        const qulonglong question = s.x.waitForSecondWindow(s.pid, s.main, stepTimeoutMs);
        QVERIFY2(question, "no exit question came up");
        QCOMPARE(s.x.title(question), labelText("系统"));
        const QRect box = s.x.geometry(question);
        QCOMPARE(box.size(), s.points.exitBoxSize);
        QVERIFY(s.x.click(box.topLeft() + s.points.exitOk));
    }
};

int main(int argc, char *argv[])
{
    VirtualDisplay display;
    if (VirtualDisplay::installed() && display.start()) {
        qputenv("DISPLAY", display.name().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication app(argc, argv);
    TestProgramXvfb test(display);
    return QTest::qExec(&test, argc, argv);
}
#include "test_program_xvfb.moc"
