// The title bar: window buttons, double clicks and dragging, with mouse
// events through the window system as the operator makes them.

#include "title.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <iterator>

namespace {

// Drives the Title bar with mouse events sent to its native window and watches its two signals
// through spies: windowChange carries an int command, titlePull a QPoint offset. init shows a
// fresh bar and waits until it is exposed before making the spies, and cleanup deletes them, so
// each slot starts with a new bar and empty spies. Icons are rendered as 12 by 12 images so a
// button's current icon can be matched against a resource file. Points are mapped into the bar's
// coordinates, which for the shown bar without a parent are those of its window.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(QSize(12, 12)).toImage();
}

// The resource passes through the same QIcon rendering as the button's icon, so both sides of a
// comparison are scaled alike.
QImage resourceImage(const char *path)
{
    return iconImage(QIcon(QString::fromLatin1(path)));
}

// Flattens a spy into the first argument of each emission, in order; a maximise then a restore
// gives {2, 3}.
QList<int> codes(const QSignalSpy &spy)
{
    QList<int> out;
    for (const QList<QVariant> &call : spy)
        out.append(call.at(0).toInt());
    return out;
}

} // namespace

class TestShellTitle : public QObject
{
    Q_OBJECT

    Title *title = nullptr;
    QSignalSpy *commands = nullptr;
    QSignalSpy *pulls = nullptr;

    QWindow *window() const { return title->windowHandle(); }
    // A null local point stands for the widget's centre.
    QPoint at(QWidget *w, QPoint local = QPoint()) const
    {
        return w->mapTo(title, local.isNull() ? w->rect().center() : local);
    }
    // Finds a child by object name; the result is null if no such child exists.
    QPushButton *button(const char *name) const { return title->findChild<QPushButton *>(name); }
    QLabel *label() const { return title->findChild<QLabel *>("label"); }

private slots:
    void init()
    {
        title = new Title;
        title->show();
        QVERIFY(QTest::qWaitForWindowExposed(title));
        // The spies are made after exposure, so signals emitted while showing are not counted.
        commands = new QSignalSpy(title, &Title::windowChange);
        pulls = new QSignalSpy(title, &Title::titlePull);
    }

    void cleanup()
    {
        // The spies go before the bar they watch.
        delete commands;
        delete pulls;
        delete title;
    }

    void formHasItsSizeTextAndIcons()
    {
        // A separate bar that is never shown; only properties set by its form are read.
        Title bar;
        QCOMPARE(bar.size(), QSize(902, 27));
        QCOMPARE(bar.minimumHeight(), 16);
        QCOMPARE(bar.maximumHeight(), 27);
        QCOMPARE(bar.findChild<QLabel *>("label")->text(), QStringLiteral("Mirelle_V1"));
        QCOMPARE(bar.findChild<QLabel *>("label")->styleSheet(), QStringLiteral("color:rgb(220,220,220);"));
        QCOMPARE(bar.findChild<QLabel *>("label")->font().family(), QStringLiteral("微软雅黑"));

        QPushButton *logo = bar.findChild<QPushButton *>("pushButton_Img");
        // inherits checks the meta-object, so the logo must be a MyButton or derive from it.
        QVERIFY(logo->inherits("MyButton"));
        QCOMPARE(logo->minimumWidth(), 30);
        QCOMPARE(logo->iconSize(), QSize(23, 17));
        QVERIFY(!logo->icon().isNull());
        const char *const windowButtons[][2] = {
            {"pushButton_Min", ":/Image/img/white_min.png"},
            {"pushButton_Max", ":/Image/img/white_max.png"},
            {"pushButton_Close", ":/Image/img/white_close.png"},
        };
        for (const auto &[name, icon] : windowButtons) {
            QPushButton *b = bar.findChild<QPushButton *>(name);
            QVERIFY2(b, name);
            QCOMPARE(b->minimumWidth(), 35);
            QVERIFY(b->isFlat());
            QCOMPARE(b->iconSize(), QSize(20, 15));
            // Icons are compared by pixels, since a QIcon keeps no path to compare.
            QCOMPARE(iconImage(b->icon()), resourceImage(icon));
        }
    }

    void buttonsSitRightOfTheText()
    {
        // The label and the three window buttons must run left to right in this order.
        const int x[] = {label()->x(), button("pushButton_Min")->x(), button("pushButton_Max")->x(),
                         button("pushButton_Close")->x()};
        QVERIFY(std::is_sorted(std::begin(x), std::end(x)));
        // right() is x + width - 1, so the close button ends on the bar's last pixel column.
        QCOMPARE(button("pushButton_Close")->geometry().right(), title->width() - 1);
        QCOMPARE(button("pushButton_Img")->x(), 0);
    }

    void maximiseButtonToggles()
    {
        QPushButton *max = button("pushButton_Max");
        QTest::mouseClick(window(), Qt::LeftButton, {}, at(max));
        // The first click emits 2 and swaps to the restore icon; the second emits 3, swaps back
        // and keeps the 20 by 15 icon size.
        QCOMPARE(codes(*commands), QList<int>{2});
        QCOMPARE(iconImage(max->icon()), resourceImage(":/Image/img/white_restore.png"));
        QTest::mouseClick(window(), Qt::LeftButton, {}, at(max));
        QCOMPARE(codes(*commands), (QList<int>{2, 3}));
        QCOMPARE(iconImage(max->icon()), resourceImage(":/Image/img/white_max.png"));
        QCOMPARE(max->iconSize(), QSize(20, 15));
    }

    void windowButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("code");
        QTest::newRow("minimise") << "pushButton_Min" << 1;
        QTest::newRow("close") << "pushButton_Close" << 0;
    }

    void windowButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, code);
        // this-> picks the helper, which the fetched string named button would otherwise hide.
        QTest::mouseClick(window(), Qt::LeftButton, {}, at(this->button(button.toLatin1())));
        QCOMPARE(codes(*commands), QList<int>{code});
    }

    void logoClosesOnDoubleClickOnly()
    {
        QPushButton *logo = button("pushButton_Img");
        QTest::mouseClick(window(), Qt::LeftButton, {}, at(logo));
        // A single click emits nothing; only the double click emits 0, the same command as the
        // close button.
        QCOMPARE(commands->count(), 0);
        QTest::mouseDClick(window(), Qt::LeftButton, {}, at(logo));
        QCOMPARE(codes(*commands), QList<int>{0});
    }

    void doubleClickOnTheBarToggles_data()
    {
        QTest::addColumn<bool>("onLabel");
        QTest::newRow("on the text") << true;
        QTest::newRow("on the empty stretch") << false;
    }

    void doubleClickOnTheBarToggles()
    {
        QFETCH(bool, onLabel);
        // The stretch lies between the text and the minimise button.
        const QPoint spot = onLabel ? at(label())
                                    : QPoint((label()->geometry().right() + button("pushButton_Min")->x()) / 2,
                                             title->height() / 2);
        // childAt must give null there, so the double click lands on the bar itself and not on a
        // child.
        QCOMPARE(title->childAt(spot), onLabel ? label() : nullptr);
        QTest::mouseDClick(window(), Qt::LeftButton, {}, spot);
        QCOMPARE(codes(*commands), QList<int>{2});
        QCOMPARE(iconImage(button("pushButton_Max")->icon()), resourceImage(":/Image/img/white_restore.png"));
        QTest::mouseDClick(window(), Qt::LeftButton, {}, spot);
        QCOMPARE(codes(*commands), (QList<int>{2, 3}));
        // Double clicks move nothing, so titlePull never fires.
        QCOMPARE(pulls->count(), 0);
    }

    void dragFollowsPastTheDragDistance()
    {
        const int d = QApplication::startDragDistance();
        const QPoint press = at(label());
        QTest::mousePress(window(), Qt::LeftButton, {}, press);
        // Exactly the drag distance, summed over both axes: nothing yet.
        QTest::mouseMove(window(), press + QPoint(d - 3, 3));
        QCOMPARE(pulls->count(), 0);
        // One pixel further: the whole way since the press in one step.
        QTest::mouseMove(window(), press + QPoint(d - 2, 3));
        QCOMPARE(pulls->count(), 1);
        // The first pull carries the whole offset from the press, (8, 3) for d = 10.
        QCOMPARE(pulls->at(0).at(0).toPoint(), QPoint(d - 2, 3));
        // The next step counts from there.
        QTest::mouseMove(window(), press + QPoint(2 * d - 2, 3));
        // From (d - 2, 3) to (2d - 2, 3) is exactly d again, so no pull yet.
        QCOMPARE(pulls->count(), 1);
        QTest::mouseMove(window(), press + QPoint(2 * d - 1, 3));
        QCOMPARE(pulls->count(), 2);
        // The second pull is relative to the last pulled point: (2d - 1) - (d - 2) = d + 1 across
        // and 0 down.
        QCOMPARE(pulls->at(1).at(0).toPoint(), QPoint(d + 1, 0));

        // After release, further moves emit nothing, and no drag step ever emits a window command.
        QTest::mouseRelease(window(), Qt::LeftButton, {}, press + QPoint(2 * d - 1, 3));
        QTest::mouseMove(window(), press + QPoint(5 * d, 0));
        QCOMPARE(pulls->count(), 2);
        QCOMPARE(commands->count(), 0);
    }

    void looksRightInBothLanguages_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::newRow("Chinese") << ":/language/ch.qm";
        QTest::newRow("English") << ":/language/en.qm";
    }

    void looksRightInBothLanguages()
    {
        QFETCH(QString, translation);
        QTranslator translator;
        QVERIFY(translator.load(translation));
        QCoreApplication::installTranslator(&translator);
        Title bar;
        bar.setStyleSheet("background-color: rgb(57,57,57);");
        // Sized to the form's 902 by 27 so the grabbed image has that size in both languages.
        bar.resize(902, 27);
        QCOMPARE(bar.findChild<QLabel *>("label")->text(), QStringLiteral("Mirelle_V1"));
        const QImage shot = bar.grab().toImage();
        QCOMPARE(shot.size(), QSize(902, 27));
        shot.save(QStringLiteral("title-%1.png").arg(QTest::currentDataTag()));
    }
};

QTEST_MAIN(TestShellTitle)
#include "test_shell_title.moc"
