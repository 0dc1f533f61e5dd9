// What the program settles before its window shows: the language, the fonts
// that stand in for the forms' Windows font, and the serial ports it probes.

#include "communicationthread.h"
#include "linkclient.h"
#include "simulatedunit.h"
#include "startup.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QtTest>

// Checks, row by row, what startup settles before any window shows: the language read back from
// the settings file, the translation resource for each language, the font the forms' family
// resolves to, and the serial ports taken from SONOVEIL_PORTS. The language rows share
// settingsFilePath on disk, so each row deletes it and may write a fresh one with its own
// modification time. The port rows aim a LinkClient at a simulated unit, apply the variable and
// run one serial reprobe. Each then closes the client and waits for the worker before the next row
// builds its own pair.
class TestShellStartup : public QObject
{
    Q_OBJECT

private slots:
    void storedLanguage_data()
    {
        QTest::addColumn<QByteArray>("file"); // empty: no settings file
        QTest::addColumn<int>("language");
        // Every row but English expects 0, so a missing file, missing key, unknown number,
        // non-number or empty value falls back to language 0 rather than failing.
        QTest::newRow("no settings file") << QByteArray() << 0;
        QTest::newRow("no language key") << QByteArray("[config]\nother=1\n") << 0;
        QTest::newRow("Chinese") << QByteArray("[config]\nlanguage=0\n") << 0;
        QTest::newRow("English") << QByteArray("[config]\nlanguage=1\n") << 1;
        QTest::newRow("a language there is not") << QByteArray("[config]\nlanguage=2\n") << 0;
        QTest::newRow("not a number") << QByteArray("[config]\nlanguage=en\n") << 0;
        QTest::newRow("empty") << QByteArray("[config]\nlanguage=\n") << 0;
    }

    void storedLanguage()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, language);
        // Removing first keeps a file from an earlier row or run out of this row; the row without
        // a settings file depends on it.
        QFile::remove(settingsFilePath);
        if (!file.isEmpty()) {
            // QFile does not create directories, so translations is made before the write.
            QDir().mkpath("translations");
            QFile out(settingsFilePath);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file);
            // Flushed before the time is set so that buffered data written later cannot move the
            // modification time again.
            out.flush();
            // Settings files are cached by time and size: one apart per row.
            static qint64 stamp = 1000000000;
            // The static counter gives 1000000001 to the first written row, 1000000002 to the
            // next, and so on, so two files of equal size still differ in time.
            out.setFileTime(QDateTime::fromSecsSinceEpoch(++stamp), QFileDevice::FileModificationTime);
        }
        // The leading :: picks the free function under test, which this slot's own name would
        // otherwise hide.
        QCOMPARE(::storedLanguage(), language);
        // Reading never writes.
        QCOMPARE(QFile::exists(settingsFilePath), !file.isEmpty());
        if (!file.isEmpty()) {
            QFile in(settingsFilePath);
            QVERIFY(in.open(QIODevice::ReadOnly));
            // The bytes must come back unchanged, so reading neither rewrote nor normalised the
            // file.
            QCOMPARE(in.readAll(), file);
        }
    }

    void translationFiles()
    {
        // Only 0 and 1 map to resource paths; 2 and -1 give an empty string, and both real paths
        // must exist in the built resources.
        QCOMPARE(translationFile(0), QStringLiteral(":/language/ch.qm"));
        QCOMPARE(translationFile(1), QStringLiteral(":/language/en.qm"));
        QCOMPARE(translationFile(2), QString());
        QCOMPARE(translationFile(-1), QString());
        QVERIFY(QFile::exists(translationFile(0)));
        QVERIFY(QFile::exists(translationFile(1)));
    }

    void formFontsHaveChineseGlyphs_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("微软雅黑") << "微软雅黑";
        QTest::newRow("Microsoft YaHei") << "Microsoft YaHei";
        QTest::newRow("Microsoft Yahei") << "Microsoft Yahei";
    }

    void formFontsHaveChineseGlyphs()
    {
        QFETCH(QString, family);
        installFontSubstitutes();
        const QFont font(family, 10);
        // QFontInfo reports the family actually matched, so this checks the substitution for the
        // Chinese name and both spellings of the English one.
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("WenQuanYi Micro Hei"));
        const QFontMetrics metrics(font);
        // Each character of the tab labels must have a glyph in the matched font; a failing
        // character becomes the message.
        for (QChar c : QStringLiteral("音乐麦克风效果中置输出超低音"))
            QVERIFY2(metrics.inFont(c), qPrintable(QString(c)));

        QLabel label(QStringLiteral("音乐 16000Hz"));
        label.setFont(font);
        label.adjustSize();
        // The rendered label is saved per row to look at; nothing compares it.
        label.grab().save(QStringLiteral("font-%1.png").arg(QTest::currentDataTag()));
    }

    void portList_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("ports");
        QTest::newRow("one") << "/dev/ttyUSB0" << QStringList{"/dev/ttyUSB0"};
        QTest::newRow("two, in order") << "/dev/pts/7:/dev/ttyACM0" << QStringList{"/dev/pts/7", "/dev/ttyACM0"};
        // Empty parts from a leading, doubled or trailing colon are dropped, so ':/dev/ttyS1::'
        // gives one entry and an empty value gives none.
        QTest::newRow("empty parts") << ":/dev/ttyS1::" << QStringList{"/dev/ttyS1"};
        QTest::newRow("nothing") << "" << QStringList{};
    }

    void portList()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, ports);
        QCOMPARE(parsePortList(value), ports);
    }

    // With SONOVEIL_PORTS set the program finds the unit on the paths given,
    // in their order.
    void portsFromTheEnvironment_data()
    {
        QTest::addColumn<QString>("value"); // %1: the unit's terminal
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("probes");
        // Only the row with the unit after a missing path expects status 2 and a probe; a missing
        // device alone, or an empty value, expects -2 and no probe.
        QTest::newRow("the unit after a missing device") << "/dev/sonoveil-none:%1" << 2 << 1;
        QTest::newRow("a missing device only") << "/dev/sonoveil-none" << -2 << 0;
        QTest::newRow("set but empty") << "" << -2 << 0;
    }

    void portsFromTheEnvironment()
    {
        QFETCH(QString, value);
        QFETCH(int, status);
        QFETCH(int, probes);
        SimulatedUnit unit;
        LinkClient client;
        LinkClient::aimAt(unit);
        // The test port list names a path that is not the unit, so a probe reaching the unit shows
        // the environment value replaced that list.
        CommunicationThread::instance()->setPortListForTests({"/dev/sonoveil-not-this-one"});
        qputenv("SONOVEIL_PORTS", value.arg(unit.serialPath()).toLocal8Bit());
        applyPortListFromEnvironment();
        // Cleared right after it is applied so later slots start without it.
        qunsetenv("SONOVEIL_PORTS");

        client.start(LinkType_SerialReprobe);
        QTRY_COMPARE_WITH_TIMEOUT(client.statuses.size(), 1, 10000);
        QCOMPARE(client.statuses.first(), status);
        // Whether any 0x40 byte reached the unit must match whether the row expects probes.
        QCOMPARE(unit.countOf(QByteArray(1, '\x40')) > 0, probes > 0);
        client.close();
        // The worker is waited for before the unit and client go out of scope.
        LinkClient::syncWithWorker();
    }

    // With the variable unset, applying it must leave the list as aimAt set it, so the reprobe
    // reports exactly one status, LinkStatus_SerialConnected.
    void unsetVariableKeepsThePortList()
    {
        SimulatedUnit unit;
        LinkClient client;
        LinkClient::aimAt(unit);
        qunsetenv("SONOVEIL_PORTS");
        applyPortListFromEnvironment();
        client.start(LinkType_SerialReprobe);
        QTRY_COMPARE_WITH_TIMEOUT(client.statuses, QList<int>{LinkStatus_SerialConnected}, 10000);
        client.close();
        LinkClient::syncWithWorker();
    }
};

QTEST_MAIN(TestShellStartup)
#include "test_shell_startup.moc"
