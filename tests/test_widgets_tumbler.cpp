/*
 * Exercises the Tumbler picker through rendering, clicks, wheel turns, setters and drags, checking
 * both the signals it emits and what it draws. Reports records currentIndexChanged,
 * currentValueChanged and clicked in arrival order, so each test compares one list against a
 * sequence built with reported. Most tests use makeHorizontal's 150 x 50 picker, which shows three
 * 50-pixel entries. restingPicture renders an untouched picker at a given index as the reference
 * for a dragged one. The default list holds twelve entries, and index i carries the value i + 1.
 */
#include "test_widgets_events.h"
#include "tumbler.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The picker's background colour; allBackground treats any other pixel as drawn content.
const QColor background(40, 40, 40);
// Eleven entries, so "<>" is at index 5 and "#2" at index 7.
const QStringList keyNames{"b5", "b4", "b3", "b2", "b1", "<>", "#1", "#2", "#3", "#4", "#5"};

// Writes every report of the picker, in order, as "index N", "value V" and
// "clicked".
struct Reports : QStringList {
    // Each lambda captures this, so a copy of a Reports would stay empty while the original keeps
    // collecting.
    explicit Reports(Tumbler *tumbler)
    {
        QObject::connect(tumbler, &Tumbler::currentIndexChanged, [this](int i) { append(QStringLiteral("index %1").arg(i)); });
        QObject::connect(tumbler, &Tumbler::currentValueChanged, [this](const QString &v) { append("value " + v); });
        QObject::connect(tumbler, &Tumbler::clicked, [this] { append(QStringLiteral("clicked")); });
    }
};

// A change is expected to report its index first and its value second.
QStringList reported(int index, const QString &value)
{
    return {QStringLiteral("index %1").arg(index), "value " + value};
}

// The music page's picker: horizontal, so one entry is 50 pixels wide.
void makeHorizontal(Tumbler &tumbler, int index)
{
    tumbler.setHorizontal(true);
    tumbler.resize(150, 50);
    tumbler.setCurrentIndex(index);
}

// A fresh picker that was only ever set to this index, used as the reference for the picture after
// a drag.
QImage restingPicture(int index)
{
    Tumbler tumbler;
    makeHorizontal(tumbler, index);
    return render(&tumbler);
}

bool allBackground(const QImage &image, int top, int bottom)
{
    // Rows run from top inclusive to bottom exclusive, across the full width.
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pixelAt(image, x, y) != background)
                return false;
    return true;
}

int brightest(const QImage &image, int top, int bottom)
{
    // Only the red channel is read, which serves as brightness for grey pixels.
    int most = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            most = qMax(most, qRed(image.pixel(x, y)));
    return most;
}

} // namespace

class TestWidgetsTumbler : public QObject
{
    Q_OBJECT

private slots:
    void freshPickerShowsFirstEntries();
    void singleEntryDrawsNothing();
    void clicks_data();
    void clicks();
    void wheel_data();
    void wheel();
    void setCurrentIndex_data();
    void setCurrentIndex();
    void listAndValueRefusals();
    void drag_data();
    void drag();
};

// At index 0 in a 50 x 150 vertical picker no entry precedes the current one, so the top row must
// be empty. The sampled bands stop a few pixels short of each 50-pixel row edge.
void TestWidgetsTumbler::freshPickerShowsFirstEntries()
{
    Tumbler tumbler;
    tumbler.resize(50, 150);
    const QImage image = render(&tumbler);
    // Nothing above the current entry, the current entry in white, the next
    // one in the dimmer foreground below.
    QVERIFY(allBackground(image, 0, 46));
    QVERIFY(brightest(image, 56, 95) > 200);
    const int below = brightest(image, 106, 150);
    QVERIFY(below > 40);
    QVERIFY(below <= 140);
}

void TestWidgetsTumbler::singleEntryDrawsNothing()
{
    Tumbler tumbler;
    tumbler.setListValue({QStringLiteral("only")});
    tumbler.resize(50, 150);
    const QImage image = render(&tumbler);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QVERIFY(pixelAt(image, x, y) != background);
}

// Rows start at index 3 (value "4") in the horizontal picker. A click up to x = 50 steps back and
// a click from x = 100 steps on, while x = 75 in the middle changes nothing. A step reports index,
// value, then clicked.
void TestWidgetsTumbler::clicks_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("clickEnable");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("last third steps on") << 3 << 140 << true << (reported(4, "5") << "clicked");
    QTest::newRow("first third steps back") << 3 << 10 << true << (reported(2, "3") << "clicked");
    QTest::newRow("first third up to its edge") << 3 << 50 << true << (reported(2, "3") << "clicked");
    QTest::newRow("last third from its edge") << 3 << 100 << true << (reported(4, "5") << "clicked");
    QTest::newRow("middle third does nothing") << 3 << 75 << true << QStringList();
    // Index 11 is the last default entry, so stepping on is refused and not even clicked is
    // reported.
    QTest::newRow("nothing after the last") << 11 << 140 << true << QStringList();
    QTest::newRow("nothing before the first") << 0 << 10 << true << QStringList();
    QTest::newRow("clicks switched off") << 3 << 140 << false << QStringList();
}

void TestWidgetsTumbler::clicks()
{
    QFETCH(int, index);
    QFETCH(int, x);
    QFETCH(bool, clickEnable);
    QFETCH(QStringList, expected);

    Tumbler tumbler;
    makeHorizontal(tumbler, index);
    tumbler.setClickEnable(clickEnable);
    Reports reports(&tumbler);
    // y = 25 is the vertical middle of the 50-pixel-high picker.
    QTest::mouseClick(&tumbler, Qt::LeftButton, Qt::NoModifier, QPoint(x, 25));
    QCOMPARE(QStringList(reports), expected);
}

// 120 is one notch, and a positive delta steps back. From 10, three notches down reach 13 and
// clamp to 11; from 2, five notches up reach -3 and clamp to 0. 60 is half a notch and moves
// nothing, and a horizontal delta is ignored.
void TestWidgetsTumbler::wheel_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("expected");

    QTest::newRow("one notch up") << 5 << QPoint(0, 120) << 4;
    QTest::newRow("three notches down, clamped") << 10 << QPoint(0, -360) << 11;
    QTest::newRow("five notches up, clamped") << 2 << QPoint(0, 600) << 0;
    QTest::newRow("up at the first") << 0 << QPoint(0, 120) << 0;
    QTest::newRow("less than a notch") << 5 << QPoint(0, 60) << 5;
    QTest::newRow("horizontal turn left alone") << 5 << QPoint(240, 0) << 5;
}

void TestWidgetsTumbler::wheel()
{
    QFETCH(int, index);
    QFETCH(QPoint, delta);
    QFETCH(int, expected);

    // parent.wheels must be 1 in every row, so each wheel event reaches the parent whether or not
    // the picker moved.
    EventCatcher parent;
    auto *tumbler = new Tumbler(&parent);
    tumbler->resize(50, 150);
    tumbler->setCurrentIndex(index);
    parent.show();
    Reports reports(tumbler);

    turnWheel(tumbler, delta);
    QCOMPARE(tumbler->currentIndex(), expected);
    // The reported value is expected + 1 as text, matching the default list.
    QCOMPARE(QStringList(reports), expected == index ? QStringList() : reported(expected, QString::number(expected + 1)));
    QCOMPARE(parent.wheels, 1);
}

void TestWidgetsTumbler::setCurrentIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("expected");

    // -1, 11 (one past keyNames' last index) and 255 must all be refused, and 5 is already
    // current. In each of these cases the index stays 5 and nothing is reported.
    QTest::newRow("negative") << -1 << QStringList();
    QTest::newRow("one past the last") << 11 << QStringList();
    QTest::newRow("a byte from the unit") << 255 << QStringList();
    QTest::newRow("the current one") << 5 << QStringList();
    QTest::newRow("an entry") << 7 << reported(7, "#2");
}

void TestWidgetsTumbler::setCurrentIndex()
{
    QFETCH(int, index);
    QFETCH(QStringList, expected);

    Tumbler tumbler;
    tumbler.setListValue(keyNames);
    tumbler.setCurrentIndex(5);
    Reports reports(&tumbler);

    tumbler.setCurrentIndex(index);
    QCOMPARE(QStringList(reports), expected);
    QCOMPARE(tumbler.currentValue(), keyNames.at(tumbler.currentIndex()));
    // Rendering after a refused index checks that painting still works with the index that
    // remains.
    render(&tumbler);
}

void TestWidgetsTumbler::listAndValueRefusals()
{
    Tumbler tumbler;
    tumbler.setCurrentIndex(3);
    Reports reports(&tumbler);
    // An empty list is refused and the twelve entries stay. "13" is not among them, so
    // setCurrentValue refuses it too.
    tumbler.setListValue({});
    tumbler.setCurrentValue(QStringLiteral("13"));
    QCOMPARE(QStringList(reports), QStringList());
    QCOMPARE(tumbler.currentValue(), QStringLiteral("4"));
    QCOMPARE(tumbler.listValue().size(), 12);

    // "9" is found at index 8 and reported as index then value.
    tumbler.setCurrentValue(QStringLiteral("9"));
    QCOMPARE(QStringList(reports), reported(8, "9"));
}

void TestWidgetsTumbler::drag_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<QStringList>("duringDrag");
    QTest::addColumn<QStringList>("afterRelease");
    QTest::addColumn<int>("settled");

    // Pressed at x = 75; an entry is 50 pixels wide.
    QTest::newRow("a whole entry to the right")
        << 4 << QList<int>{125} << reported(3, "4") << reported(3, "4") << 3;
    QTest::newRow("two entries to the right")
        << 4 << QList<int>{125, 175} << (reported(3, "4") + reported(2, "3")) << (reported(3, "4") + reported(2, "3"))
        << 2;
    QTest::newRow("past the middle to the right")
        << 4 << QList<int>{105} << QStringList() << reported(3, "4") << 3;
    // A 3-pixel move right snaps back, while in the next row a 10-pixel move left is enough to
    // step on at release.
    QTest::newRow("a nudge to the right snaps back") << 4 << QList<int>{78} << QStringList() << QStringList() << 4;
    QTest::newRow("a little to the left moves on") << 4 << QList<int>{65} << QStringList() << reported(5, "6") << 5;
    QTest::newRow("a whole entry to the left") << 4 << QList<int>{25} << reported(5, "6") << reported(5, "6") << 5;
    // Out to 120 and back to 75 nets no movement, so nothing is reported.
    QTest::newRow("out and back is a click in the middle")
        << 4 << QList<int>{120, 75} << QStringList() << QStringList() << 4;
    QTest::newRow("the first entry does not turn back") << 0 << QList<int>{125} << QStringList() << QStringList() << 0;
    QTest::newRow("the last entry does not turn on") << 11 << QList<int>{25} << QStringList() << QStringList() << 11;
}

void TestWidgetsTumbler::drag()
{
    QFETCH(int, index);
    QFETCH(QList<int>, moves);
    QFETCH(QStringList, duringDrag);
    QFETCH(QStringList, afterRelease);
    QFETCH(int, settled);

    Tumbler tumbler;
    makeHorizontal(tumbler, index);
    tumbler.show();
    Reports reports(&tumbler);

    QTest::mousePress(&tumbler, Qt::LeftButton, Qt::NoModifier, QPoint(75, 25));
    for (int x : moves) {
        dragTo(&tumbler, QPoint(x, 25));
        // Rendering after each move makes the picker paint with the drag offset still applied.
        render(&tumbler);
    }
    QCOMPARE(QStringList(reports), duringDrag);
    QTest::mouseRelease(&tumbler, Qt::LeftButton, Qt::NoModifier, QPoint(moves.last(), 25));

    // What is reported is what is shown, and the drum is back at rest.
    QCOMPARE(QStringList(reports), afterRelease);
    QCOMPARE(tumbler.currentIndex(), settled);
    // Matching a fresh picker's image shows that no drag offset is left after release.
    QCOMPARE(render(&tumbler), restingPicture(settled));
}

// The moc include is needed because the Q_OBJECT test class is defined in this .cpp.
QTEST_MAIN(TestWidgetsTumbler)
#include "test_widgets_tumbler.moc"
