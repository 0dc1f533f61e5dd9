/*
 * Starts the program: it ends a second instance at once, then sets up font substitutes, an
 * optional test port list and the stored language, runs the main window's event loop, and stops
 * the link worker's thread once the window is gone.
 */
#include "startup.h"

#include "communicationthread.h"
#include "firstpaintreport.h"
#include "mainwindow.h"
#include "parameterstore.h"
#include "presetfile.h"
#include "qsingleapplication.h"

#include <QFont>
#include <QThread>
#include <QTranslator>

const QString settingsFilePath = QStringLiteral("./translations/user.ini");

QString translationFile(int language)
{
    switch (language) {
    case Language_Chinese: return QStringLiteral(":/language/ch.qm");
    case Language_English: return QStringLiteral(":/language/en.qm");
    default: return QString();
    }
}

int storedLanguage()
{
    QString value;
    if (!readIni(settingsFilePath, QStringLiteral("language"), value)) {
        writeIni(settingsFilePath, QStringLiteral("language"), QStringLiteral("0"));
        return Language_Chinese;
    }
    // A value that is not a number converts to 0 and so reads as Chinese.
    return value.toInt() == Language_English ? Language_English : Language_Chinese;
}

void installFontSubstitutes()
{
#ifndef Q_OS_WIN
    const QString installed = QStringLiteral("WenQuanYi Micro Hei");
    QFont::insertSubstitution(QStringLiteral("微软雅黑"), installed);
    QFont::insertSubstitution(QStringLiteral("Microsoft YaHei"), installed);
    QFont::insertSubstitution(QStringLiteral("Microsoft Yahei"), installed);
    // The icon font has glyphs only; the button texts set in it would
    // otherwise fall back to whatever monospace font the system picks.
    QFont::insertSubstitution(QStringLiteral("iconfont"), installed);
#endif
}

QStringList parsePortList(const QString &value)
{
    // For example "/dev/ttyUSB0::/dev/ttyS1" gives two paths; the empty part between the colons is
    // dropped.
    return value.split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

void applyPortListFromEnvironment()
{
    if (qEnvironmentVariableIsSet("SONOVEIL_PORTS"))
        CommunicationThread::instance()->setPortListForTests(parsePortList(qEnvironmentVariable("SONOVEIL_PORTS")));
}

void stopLinkWorker()
{
    QThread *thread = CommunicationThread::instance()->thread();
    // quit() only asks the thread's event loop to end; wait() blocks until it has.
    thread->quit();
    thread->wait();
}

int runProgram(int &argc, char **argv)
{
    QSingleApplication app(argc, argv);
    // A later start has already handed its argument to the running instance and ends here with 0.
    if (app.isRunning())
        return 0;
    installFontSubstitutes();
    applyPortListFromEnvironment();

    auto *translator = new QTranslator(&app);
    // If the file cannot be loaded, the translator is not installed and the texts stay
    // untranslated.
    if (translator->load(translationFile(storedLanguage())))
        app.installTranslator(translator);

    int exitCode = 0;
    {
        MainWindow window;
        window.setWindowTitle(QStringLiteral("Sonoveil_V1.0_ChEn"));
        window.setTranslator(translator);
        if (qEnvironmentVariableIsSet("SONOVEIL_REPORT_SHOWN"))
            window.installEventFilter(new FirstPaintReport(&window));
        window.show();
        exitCode = app.exec();
    }
    // Also keeps the process from ending in the middle of a probe.
    stopLinkWorker();
    return exitCode;
}
