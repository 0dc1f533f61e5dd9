// The main window: its form, the window commands and drags of the title bar,
// the language switch and the exit question with the unit's link off.

#include "communicationthread.h"
#include "mainwindow.h"
#include "mainview.h"
#include "ui_mainview.h"
#include "outgoing.h"
#include "pagetest.h"
#include "parameterstore.h"
#include "startup.h"
#include "title.h"

#include <QAction>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStackedLayout>
#include <QStatusBar>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <functional>

namespace {

// Answers the next message box once it shows, as the operator would, and
// keeps what it asked.
class BoxAnswer
{
public:
    // Exercises MainWindow: the form's fixed properties, the int window commands its title bar
    // relays, dragging through a Title wired to it, the exit question asked in a modal
    // QMessageBox, and language switching with the choice written to the settings file. A modal
    // box holds the test inside its event loop, so BoxAnswer polls every 10 ms for the active
    // modal box, records its title, text, button texts, icon and default button, and then runs an
    // action that answers it. init removes the settings file before each slot, and initTestCase
    // keeps closed windows from quitting the application.
    explicit BoxAnswer(std::function<void(QMessageBox *)> act)
        : act(std::move(act))
    {
        // The lambda captures this, so a BoxAnswer must stay alive until its box has been
        // answered.
        QObject::connect(&poll, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // Nothing modal yet, or not a message box: try again on the next tick.
            if (!box)
                return;
            // Stopped before acting, so one BoxAnswer answers a single box.
            poll.stop();
            // seen holds the title, then the text, then each button's text in the box's button
            // order.
            seen << box->windowTitle() << box->text();
            for (QAbstractButton *b : box->buttons())
                seen << b->text();
            icon = box->icon();
            // Empty when the box has no default button.
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            this->act(box);
        });
        poll.start(10);
    }

    QStringList seen;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString defaultButton;

private:
    std::function<void(QMessageBox *)> act;
    QTimer poll;
};

// Matches the shown text exactly, so the label in the box's language must be given; null when no
// button has it.
QAbstractButton *buttonNamed(QMessageBox *box, const QString &text)
{
    for (QAbstractButton *b : box->buttons()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// Counts the language-change events a widget receives.
class LanguageEvents : public QObject
{
public:
    explicit LanguageEvents(QWidget *w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++count;
        // Returns false so the event still reaches the widget; the filter only counts.
        return false;
    }
};

QString storedLanguageValue()
{
    // Read as a string so a missing key gives an empty string, which tells a value never stored
    // apart from "0".
    return QSettings(settingsFilePath, QSettings::IniFormat).value("config/language").toString();
}

QString systemTitle()
{
    // The exit box's title, translated in the QLabel context, shows which language the installed
    // translators give.
    return QCoreApplication::translate("QLabel", "系统");
}

} // namespace

class TestShellWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Closing a test's window must not end the test's event loops.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        QFile::remove(settingsFilePath);
    }

    void formIsFramelessDarkAndSized()
    {
        // Zeroed first, so a 7 afterwards can only have come from building the window.
        channelEq[Channel_Music].bandCount = 0;
        MainWindow window;
        // The store holds its defaults before any page exists.
        QCOMPARE(channelEq[Channel_Music].bandCount, 7);
        QCOMPARE(window.objectName(), QStringLiteral("MainWindow"));
        QCOMPARE(window.size(), QSize(1090, 666));
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        // The exact text is compared, newlines and tab included.
        QCOMPARE(window.styleSheet(), QStringLiteral("#MainWindow\n{\n\tbackground-color: rgb(57,57,57);\n\tborder:1px solid rgb(184, 207, 229);\n}"));
        QCOMPARE(window.centralWidget()->objectName(), QStringLiteral("centralWidget"));
        auto *stack = qobject_cast<QStackedLayout *>(window.centralWidget()->layout());
        QVERIFY(stack);
        QCOMPARE(stack->contentsMargins(), QMargins());
        // A status bar of maximum height 0 takes no space in the window.
        QCOMPARE(window.statusBar()->maximumHeight(), 0);
        QAction *we = window.findChild<QAction *>("actionWe");
        QVERIFY(we);
        QCOMPARE(we->text(), QStringLiteral("we"));
        // The action exists but is placed in no menu or toolbar.
        QVERIFY(we->associatedWidgets().isEmpty());
        // The two equaliser dialogs exist and never show.
        const QList<QDialog *> dialogs = window.findChildren<QDialog *>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(dialogs.size(), 2);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (QDialog *d : dialogs)
            QVERIFY(!d->isVisible());
    }

    void windowCommands_data()
    {
        QTest::addColumn<QList<int>>("ways");
        QTest::addColumn<int>("state");
        // Command 1 minimises, 2 maximises and 3 restores normal; any other code leaves the state
        // as it is, so 2 then -1 stays maximised.
        QTest::newRow("maximise") << QList<int>{2} << int(Qt::WindowMaximized);
        QTest::newRow("maximise, then normal") << QList<int>{2, 3} << int(Qt::WindowNoState);
        QTest::newRow("minimise") << QList<int>{1} << int(Qt::WindowMinimized);
        QTest::newRow("minimise, then normal") << QList<int>{1, 3} << int(Qt::WindowNoState);
        QTest::newRow("an unknown code") << QList<int>{7} << int(Qt::WindowNoState);
        QTest::newRow("maximised, then an unknown code") << QList<int>{2, -1} << int(Qt::WindowMaximized);
    }

    void windowCommands()
    {
        QFETCH(QList<int>, ways);
        QFETCH(int, state);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int way : ways)
            window.windowChange(way);
        QCOMPARE(int(window.windowState()), state);
        // No command here hides or closes the window.
        QVERIFY(window.isVisible());
    }

    // The title bar's buttons and drags reach the window as the tab view
    // relays them.
    void titleBarDrivesTheWindow()
    {
        MainWindow window;
        // Built on the central widget and connected by hand, so the drag and the buttons reach the
        // window only through these two connections.
        Title title(window.centralWidget());
        title.setGeometry(0, 0, 1090, 27);
        connect(&title, &Title::windowChange, &window, &MainWindow::windowChange);
        connect(&title, &Title::titlePull, &window, &MainWindow::titlePull);
        window.move(100, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint before = window.pos();

        QWidget *label = title.findChild<QWidget *>("label");
        // The press point is in the window's coordinates because the mouse events go to its native
        // window.
        const QPoint press = label->mapTo(&window, label->rect().center());
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, press);
        QTest::mouseMove(window.windowHandle(), press + QPoint(40, 12));
        // QTRY because the move reaches the window through the window system and may land later.
        QTRY_COMPARE(window.pos(), before + QPoint(40, 12));
        // The window followed the cursor, which is over the same spot of it again.
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, press);
        // Releasing at the original point must not move the window further.
        QCOMPARE(window.pos(), before + QPoint(40, 12));

        QPushButton *max = title.findChild<QPushButton *>("pushButton_Max");
        // These clicks go straight to the buttons rather than through the native window, and each
        // state change is checked right after its click.
        QTest::mouseClick(max, Qt::LeftButton);
        QCOMPARE(int(window.windowState()), int(Qt::WindowMaximized));
        QTest::mouseClick(max, Qt::LeftButton);
        QCOMPARE(int(window.windowState()), int(Qt::WindowNoState));
        QTest::mouseClick(title.findChild<QPushButton *>("pushButton_Min"), Qt::LeftButton);
        QCOMPARE(int(window.windowState()), int(Qt::WindowMinimized));
    }

    void exitQuestion_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("exits");
        // Only clicking OK exits: Enter takes the default, which is cancel, and Escape or closing
        // the box leave the question open.
        QTest::newRow("OK") << "ok" << true;
        QTest::newRow("cancel") << "cancel" << false;
        QTest::newRow("Enter takes the default") << "enter" << false;
        QTest::newRow("Escape does nothing") << "escape" << false;
        QTest::newRow("the box's close button does nothing") << "close box" << false;
    }

    void exitQuestion()
    {
        QFETCH(QString, answer);
        QFETCH(bool, exits);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bool stayedOpen = true;
        // The action runs inside the box's event loop, which windowChange(0) enters, so by the
        // time that call returns the box has been answered.
        BoxAnswer reply([&](QMessageBox *box) {
            if (answer == "ok") {
                QTest::mouseClick(buttonNamed(box, "确定"), Qt::LeftButton);
            } else if (answer == "enter") {
                QTest::keyClick(box, Qt::Key_Return);
            } else {
                if (answer == "escape")
                    QTest::keyClick(box, Qt::Key_Escape);
                else if (answer == "close box")
                    box->close();
                // For Escape and the box's close button, the box must still be showing afterwards;
                // cancel is clicked then so that the slot can return.
                stayedOpen = box->isVisible();
                QTest::mouseClick(buttonNamed(box, "取消"), Qt::LeftButton);
            }
        });
        // The close button of the title bar arrives as command 0.
        window.windowChange(0);
        // The Chinese title, the text padded by newlines, then the OK and cancel buttons.
        QCOMPARE(reply.seen, (QStringList{"系统", "\n你确定要退出系统？\n", "确定", "取消"}));
        QCOMPARE(reply.icon, QMessageBox::Information);
        QCOMPARE(reply.defaultButton, QStringLiteral("取消"));
        QVERIFY(stayedOpen);
        QCOMPARE(window.isVisible(), !exits);
    }

    void exitQuestionInEnglish()
    {
        QTranslator english;
        QVERIFY(english.load(":/language/en.qm"));
        QCoreApplication::installTranslator(&english);
        MainWindow window;
        window.show();
        BoxAnswer reply([](QMessageBox *box) { QTest::mouseClick(buttonNamed(box, "cancel"), Qt::LeftButton); });
        // close() leads to the same question as command 0.
        window.close();
        // Removed at once so later slots see Chinese again; the box's texts were already recorded.
        QCoreApplication::removeTranslator(&english);
        QCOMPARE(reply.seen, (QStringList{"System", "\nWhether to exit the program!\n", "OK", "cancel"}));
        // cancel keeps the window open.
        QVERIFY(window.isVisible());
    }

    void exitEndsTheUnitsLink_data()
    {
        QTest::addColumn<bool>("unitAnswers");
        QTest::newRow("the unit answers") << true;
        QTest::newRow("the unit is silent") << false;
    }

    // Leaving with the link up: link off reaches the unit before the exit
    // path returns, and a silent unit does not keep the program open.
    void exitEndsTheUnitsLink()
    {
        QFETCH(bool, unitAnswers);
        SerialUnit serial;
        QVERIFY(serial.bringUp());
        // The silent row has the unit take frames without answering them.
        serial.unit.setSilent(!unitAnswers);
        MainWindow window;
        window.show();
        BoxAnswer reply([](QMessageBox *box) { QTest::mouseClick(buttonNamed(box, "确定"), Qt::LeftButton); });
        window.windowChange(0);
        QVERIFY(!window.isVisible());
        // At least one link-off frame reached the unit before windowChange returned, whether or
        // not the unit answered.
        QVERIFY(serial.unit.countOf(linkControl(false).data) >= 1);
        // An answering unit ends with its link off; a silent one still has it on, yet the window
        // closed anyway.
        QCOMPARE(serial.unit.linkOn(), !unitAnswers);
    }

    void exitWithoutALinkSendsNothing()
    {
        SerialUnit serial;
        MainWindow window;
        FrameRecorder frames(&window);
        window.show();
        BoxAnswer reply([](QMessageBox *box) { QTest::mouseClick(buttonNamed(box, "确定"), Qt::LeftButton); });
        window.close();
        QVERIFY(!window.isVisible());
        // With no link the window still hands over exactly one link-off frame, yet nothing reaches
        // the unit's port.
        QCOMPARE(frames.frames(), QList<Outgoing>{linkControl(false)});
        // Waits for the worker so that anything it was going to write has landed before the check.
        LinkClient::syncWithWorker();
        QVERIFY(serial.unit.received().isEmpty());
    }

    void languageChange_data()
    {
        QTest::addColumn<QList<int>>("choices");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("retranslated");
        // stored is the raw settings value, empty when nothing was written. Unknown or negative
        // choices store nothing and send no language event; after English, an unknown choice keeps
        // English and its stored "1".
        QTest::newRow("English") << QList<int>{1} << "System" << "1" << true;
        QTest::newRow("English, then Chinese") << QList<int>{1, 0} << "系统" << "0" << true;
        QTest::newRow("Chinese") << QList<int>{0} << "系统" << "0" << true;
        QTest::newRow("a language there is not") << QList<int>{5} << "系统" << "" << false;
        QTest::newRow("English, then one there is not") << QList<int>{1, 5} << "System" << "1" << true;
        QTest::newRow("a negative number") << QList<int>{-1} << "系统" << "" << false;
    }

    void languageChange()
    {
        QFETCH(QList<int>, choices);
        QFETCH(QString, title);
        QFETCH(QString, stored);
        QFETCH(bool, retranslated);
        QTranslator translator;
        MainWindow window;
        window.setTranslator(&translator);
        LanguageEvents events(&window);
        for (int choice : choices)
            window.LanguageChange(choice);
        QCoreApplication::processEvents(); // the widgets hear of it through posted events
        QCOMPARE(systemTitle(), title);
        QCOMPARE(storedLanguageValue(), stored);
        // Only whether any language event arrived matters, not how many.
        QCOMPARE(events.count > 0, retranslated);
        // The same file read back through storedLanguage: "1" gives 1, anything else 0.
        QCOMPARE(storedLanguage(), stored == "1" ? 1 : 0);
    }

    void languageChangeWithoutATranslator()
    {
        {
            MainWindow window;
            // Without setTranslator the switch to English still takes effect and is stored while
            // the window lives.
            window.LanguageChange(1);
            QCOMPARE(systemTitle(), QStringLiteral("System"));
            QCOMPARE(storedLanguageValue(), QStringLiteral("1"));
        }
        // The window's own translator went with it.
        QCOMPARE(systemTitle(), QStringLiteral("系统"));
    }

    void looksRightInBothLanguages_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Chinese") << 0;
        QTest::newRow("English") << 1;
    }

    void looksRightInBothLanguages()
    {
        QFETCH(int, language);
        QTranslator translator;
        MainWindow window;
        window.setTranslator(&translator);
        window.LanguageChange(language);
        QCoreApplication::processEvents(); // the language change arrives as an event
        // Set after the switch and checked last, so neither the language change nor the grab
        // alters it.
        window.setWindowTitle("Sonoveil_V1.0_ChEn");
        const QImage shot = window.grab().toImage();
        QCOMPARE(shot.size(), QSize(1090, 666));
        shot.save(QStringLiteral("mainwindow-%1.png").arg(QTest::currentDataTag()));
        // Also saved into SONOVEIL_RENDER_DIR when that variable is set and not empty.
        if (!qEnvironmentVariableIsEmpty("SONOVEIL_RENDER_DIR"))
            shot.save(qEnvironmentVariable("SONOVEIL_RENDER_DIR")
                      + QStringLiteral("/mainwindow-%1.png").arg(QTest::currentDataTag()));
        // The five tab texts, read through the view's ui, must be in the chosen language.
        const QTabWidget *tabs = window.view()->ui->tabWidget;
        const QStringList expected = language == 1
            ? QStringList{"Music", "MIC", "EFF", "CEN", "SUB"}
            : QStringList{"音乐", "麦克风", "效果", "中置输出", "超低音输出"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(tabs->tabText(i), expected[i]);
        QCOMPARE(window.windowTitle(), QStringLiteral("Sonoveil_V1.0_ChEn"));
    }
};

QTEST_MAIN(TestShellWindow)
#include "test_shell_window.moc"
