/*
 * Tests the display widgets by driving them with synthetic events and checking their rendered
 * pixels, values and signals: the image button that grows while hovered, the round gauge that
 * takes presses, drags, wheel turns and range changes, the one- and two-bar level meters, and the
 * group box whose title check box collapses its contents. Local helpers send enter and leave
 * events, find where a colour lands in a rendering, check that an area holds one colour, and find
 * meter rows clear of segment lines. Animated states are awaited with QTRY macros and a 10 second
 * timeout.
 */
#include "animationbutton.h"
#include "extendedgroupbox.h"
#include "gaugeprogressbar.h"
#include "test_widgets_events.h"
#include "vumeter.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <cmath>
#include <memory>

namespace {

// Sent straight to the widget, so hover handling runs without a real pointer over it.
void sendEnter(QWidget *widget)
{
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(widget, &enter);
}

void sendLeave(QWidget *widget)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

// The smallest rectangle holding every pixel of the colour.
QRect boundsOf(const QImage &image, const QColor &colour)
{
    // Starts empty; uniting 1 x 1 rectangles grows it over each matching pixel, and an image
    // without the colour gives an empty rectangle.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pixelAt(image, x, y) == colour)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

bool uniform(const QImage &image, const QRect &area)
{
    // Compares each pixel of the area with its top-left pixel, so any drawing inside makes the
    // result false.
    const QRgb first = image.pixel(area.topLeft());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

const QColor pictureColour(200, 60, 60);

// A 64 x 48 picture in one colour, written to the working directory.
QString writePicture()
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(pictureColour);
    // A relative path, so the file lands in the working directory and the widget loads it from
    // there.
    const QString path = QStringLiteral("picture.png");
    picture.save(path);
    return path;
}

const QColor meterCover(50, 50, 50);

// Rows that the 2-pixel segment lines of a meter touch.
bool nearSegmentLine(int y)
{
    // Segment lines lie at 500 - 480 * k / 50 for k from 0 to 50, with integer division: k = 1
    // gives 491 and k = 50 gives 20, so lines are about 9.6 rows apart over a bar from row 20 to
    // row 500.
    for (int k = 0; k <= 50; ++k) {
        const int line = 500 - 480 * k / 50;
        // A line touches the two rows above it, its own row and the one below: for 491, rows 489
        // to 492.
        if (y >= line - 2 && y <= line + 1)
            return true;
    }
    return false;
}

// The first row from y in the given direction that no segment line touches.
int clearRow(int y, int direction)
{
    // Touched bands are 4 rows in every 9 or 10, so a clear row is always a few steps away.
    while (nearSegmentLine(y))
        y += direction;
    return y;
}

// Checks that the bar in the column x is covered from its top down by `cover`
// pixels and shows its colours below.
void checkCover(const QImage &image, int x, int cover)
{
    // The bar starts at row 20, so cover ends at row 20 + cover: a quarter level covers 360 of 480
    // rows, and the edge is at 380.
    const int edge = 20 + cover;
    if (cover > 0) {
        // Four rows above the edge, moved up off any line, must still show the cover colour;
        // skipped when nothing is covered.
        const int y = clearRow(edge - 4, -1);
        QVERIFY2(pixelAt(image, x, y) == meterCover, qPrintable(QStringLiteral("covered row %1").arg(y)));
    }
    if (cover < 480) {
        // Four rows below the edge, moved down off any line, must show the bar; skipped when the
        // whole bar is covered.
        const int y = clearRow(edge + 4, 1);
        QVERIFY2(pixelAt(image, x, y) != meterCover, qPrintable(QStringLiteral("uncovered row %1").arg(y)));
    }
}

// Reaches the title check box as the operator does.
class ClickableBox : public ExtendedGroupBox
{
public:
    using ExtendedGroupBox::ExtendedGroupBox;

    void clickCheckBox()
    {
        // Asks the current style where it draws the title check box and clicks its centre, so the
        // click goes through the same handling as an operator's.
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        const QRect box = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, this);
        QTest::mouseClick(this, Qt::LeftButton, Qt::NoModifier, box.center());
    }
};

} // namespace

class TestWidgetsDisplay : public QObject
{
    Q_OBJECT

private slots:
    void animationButtonWithoutImageDrawsNothing();
    void animationButtonGrowsWhileHovered();
    void animationButtonUnloadableImageShowsCaptionOnly();

    void gaugePress_data();
    void gaugePress();
    void gaugeDragFollowsOnlyWhilePressed();
    void gaugeSetValue_data();
    void gaugeSetValue();
    void gaugeRangeChanges_data();
    void gaugeRangeChanges();
    void gaugeWheel_data();
    void gaugeWheel();
    void gaugeDiscShrinksWhileHovered();

    void meterCover_data();
    void meterCover();
    void meterBoundsSwap_data();
    void meterBoundsSwap();

    void groupBoxFollowsOperatorClicks_data();
    void groupBoxFollowsOperatorClicks();
    void groupBoxCheckedFromCodeKeepsWidgets();
    void groupBoxSurvivesDeletedWidget();
};

void TestWidgetsDisplay::animationButtonWithoutImageDrawsNothing()
{
    AnimationButton button;
    button.setText(QStringLiteral("caption"));
    button.resize(120, 100);
    button.show();
    // Without an image the button paints nothing, caption included, both at rest and 250 ms into a
    // hover.
    QVERIFY(uniform(render(&button), button.rect()));
    sendEnter(&button);
    QTest::qWait(250);
    QVERIFY(uniform(render(&button), button.rect()));
}

void TestWidgetsDisplay::animationButtonGrowsWhileHovered()
{
    AnimationButton button;
    button.setImage(writePicture());
    button.resize(120, 100);
    button.show();

    // At rest the image fits a box 25 pixels smaller, placed by that box.
    QCOMPARE(boundsOf(render(&button), pictureColour), QRect(40, 28, 30, 23));
    // Hovered, the picture ends at its full 64 x 48 size; the QTRY waits up to 10 seconds for the
    // animation.
    sendEnter(&button);
    QTRY_COMPARE_WITH_TIMEOUT(boundsOf(render(&button), pictureColour), QRect(27, 15, 64, 48), 10000);
    // Leaving shrinks it back to the resting box.
    sendLeave(&button);
    QTRY_COMPARE_WITH_TIMEOUT(boundsOf(render(&button), pictureColour), QRect(40, 28, 30, 23), 10000);
}

void TestWidgetsDisplay::animationButtonUnloadableImageShowsCaptionOnly()
{
    AnimationButton button;
    button.setImage(QStringLiteral("missing.png"));
    button.setText(QStringLiteral("caption"));
    button.resize(120, 100);
    button.show();
    const QImage image = render(&button);
    // No image is drawn in the top 80 rows, while the caption marks the bottom 20.
    QVERIFY(uniform(image, QRect(0, 0, 120, 80)));
    QVERIFY(!uniform(image, QRect(0, 80, 120, 20)));
}

void TestWidgetsDisplay::gaugePress_data()
{
    QTest::addColumn<int>("startAngle");
    QTest::addColumn<int>("endAngle");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("reported");

    // The gauge is 201 pixels square with its centre at (100, 100), so these points lie 90 pixels
    // out at the clock positions.
    const QPoint twelve(100, 10), three(190, 100), six(100, 190), nine(10, 100);
    // With no cuts the arc is a full turn from six o'clock through nine, twelve and three: on the
    // default 0 to 100 range, nine is 25, twelve 50 and three 75.
    QTest::newRow("twelve o'clock") << 0 << 0 << twelve << 50.0 << 50;
    QTest::newRow("three o'clock") << 0 << 0 << three << 75.0 << 75;
    QTest::newRow("nine o'clock") << 0 << 0 << nine << 25.0 << 25;
    // The angles cut the arc on both sides of six o'clock; 45 and 45 leave 270 degrees, and a
    // press in the gap is refused, so the value stays 0 and no signal is sent (reported -1).
    QTest::newRow("cut-off bottom changes nothing") << 45 << 45 << six << 0.0 << -1;
    QTest::newRow("even cuts, twelve o'clock") << 45 << 45 << twelve << 50.0 << 50;
    // A start cut of 90 moves the start to nine o'clock over 270 degrees, so twelve is 90 / 270 of
    // the range, 33.3, reported truncated as 33; an end cut of 90 gives 180 / 270 instead, 66.7,
    // reported 66.
    QTest::newRow("start cut only") << 90 << 0 << twelve << 100.0 / 3 << 33;
    QTest::newRow("end cut only") << 0 << 90 << twelve << 200.0 / 3 << 66;
    // Cuts that add up to 360 or more leave no arc, so every press is refused.
    QTest::newRow("no sweep") << 180 << 180 << three << 0.0 << -1;
    QTest::newRow("negative sweep") << 200 << 200 << nine << 0.0 << -1;
    // A negative start turns the arc's start towards three o'clock; a press
    // between that start and six o'clock lies inside the arc.
    const QPoint halfPastFour(190, 190);
    // Start -90 and end 90 keep a 360 degree arc from three o'clock: half past four is 45 degrees
    // in, giving 12.5; six is 90 in, giving 25; twelve is 270 in, giving 75.
    QTest::newRow("start at three o'clock, half past four") << -90 << 90 << halfPastFour << 12.5 << 12;
    QTest::newRow("start at three o'clock, six o'clock") << -90 << 90 << six << 25.0 << 25;
    // From four o'clock, half past four is 15 degrees in, 15 / 360 of 100, about 4.17, reported 4.
    QTest::newRow("start at four o'clock, half past four") << -60 << 60 << halfPastFour << 15.0 / 3.6 << 4;
    QTest::newRow("negative start, twelve o'clock") << -90 << 90 << twelve << 75.0 << 75;
}

void TestWidgetsDisplay::gaugePress()
{
    QFETCH(int, startAngle);
    QFETCH(int, endAngle);
    QFETCH(QPoint, point);
    QFETCH(double, expected);
    QFETCH(int, reported);

    GaugeProgressBar gauge;
    gauge.resize(201, 201);
    gauge.setStartAngle(startAngle);
    gauge.setEndAngle(endAngle);
    QSignalSpy changed(&gauge, SIGNAL(valueChanged(int)));

    QTest::mousePress(&gauge, Qt::LeftButton, Qt::NoModifier, point);
    // The value is a double, compared within a small tolerance; the signal carries it truncated to
    // int.
    QVERIFY2(std::abs(gauge.value() - expected) < 1e-9, qPrintable(QString::number(gauge.value())));
    // No signal is expected when the press is refused.
    QCOMPARE(changed.count(), reported < 0 ? 0 : 1);
    if (reported >= 0)
        QCOMPARE(changed.at(0).at(0).toInt(), reported);
    QTest::mouseRelease(&gauge, Qt::LeftButton, Qt::NoModifier, point);
}

void TestWidgetsDisplay::gaugeDragFollowsOnlyWhilePressed()
{
    GaugeProgressBar gauge;
    gauge.resize(201, 201);
    // The press at twelve o'clock sets 50 and starts the drag.
    QTest::mousePress(&gauge, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    QCOMPARE(gauge.value(), 50.0);
    dragTo(&gauge, QPoint(190, 100));
    QCOMPARE(gauge.value(), 75.0);
    QTest::mouseRelease(&gauge, Qt::LeftButton, Qt::NoModifier, QPoint(190, 100));
    // After the release, moving the pointer no longer changes the value.
    dragTo(&gauge, QPoint(10, 100));
    QCOMPARE(gauge.value(), 75.0);
}

void TestWidgetsDisplay::gaugeSetValue_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("stored");
    QTest::addColumn<int>("reported");

    // 42.7 is stored as given but reported as 42.
    QTest::newRow("fraction reported truncated") << 42.7 << 42.7 << 42;
    // Values outside 0 to 100, NaN and the value already held are refused: the value stays 0 and
    // no signal is sent.
    QTest::newRow("above the range") << 150.0 << 0.0 << -1;
    QTest::newRow("below the range") << -1.0 << 0.0 << -1;
    QTest::newRow("not a number") << double(NAN) << 0.0 << -1;
    QTest::newRow("the current value") << 0.0 << 0.0 << -1;
}

void TestWidgetsDisplay::gaugeSetValue()
{
    QFETCH(double, value);
    QFETCH(double, stored);
    QFETCH(int, reported);

    GaugeProgressBar gauge;
    QSignalSpy changed(&gauge, SIGNAL(valueChanged(int)));
    gauge.setValue(value);
    QCOMPARE(gauge.value(), stored);
    QCOMPARE(changed.count(), reported < 0 ? 0 : 1);
    if (reported >= 0)
        QCOMPARE(changed.at(0).at(0).toInt(), reported);
}

void TestWidgetsDisplay::gaugeRangeChanges_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("expectedMinimum");
    QTest::addColumn<double>("expectedMaximum");
    QTest::addColumn<double>("expectedValue");

    // The gauge starts on 0 to 100 with value 80; an empty or reversed range is refused and leaves
    // all three as they were.
    QTest::newRow("empty range refused") << 50.0 << 50.0 << 0.0 << 100.0 << 80.0;
    QTest::newRow("reversed range refused") << 80.0 << 10.0 << 0.0 << 100.0 << 80.0;
    // A narrower range clamps the value to its new maximum, 50; a range that still holds 80 keeps
    // it.
    QTest::newRow("value kept inside a narrower range") << 0.0 << 50.0 << 0.0 << 50.0 << 50.0;
    QTest::newRow("value inside stays") << 10.0 << 90.0 << 10.0 << 90.0 << 80.0;
}

void TestWidgetsDisplay::gaugeRangeChanges()
{
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, expectedMinimum);
    QFETCH(double, expectedMaximum);
    QFETCH(double, expectedValue);

    GaugeProgressBar gauge;
    gauge.setValue(80.0);
    gauge.setRange(minimum, maximum);
    QCOMPARE(gauge.minValue(), expectedMinimum);
    QCOMPARE(gauge.maxValue(), expectedMaximum);
    QCOMPARE(gauge.value(), expectedValue);
}

void TestWidgetsDisplay::gaugeWheel_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("value");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<double>("expected");

    const QPoint up(0, 120), down(0, -120);
    // On 20 to 20000 the wheel moves one point along a frequency scale: from 998 one step up is
    // 1001, and from 1000, which is not on the scale, up also lands on 1001.
    QTest::newRow("frequency up from a scale point") << 20.0 << 20000.0 << 998.0 << up << 1001.0;
    QTest::newRow("frequency up from between points") << 20.0 << 20000.0 << 1000.0 << up << 1001.0;
    // From 150 one step down gives 149.
    QTest::newRow("frequency down") << 20.0 << 20000.0 << 150.0 << down << 149.0;
    // At either end of the range the value stays.
    QTest::newRow("frequency at the top") << 20.0 << 20000.0 << 20000.0 << up << 20000.0;
    QTest::newRow("frequency at the bottom") << 20.0 << 20000.0 << 20.0 << down << 20.0;
    // Other ranges step by 1 and stay inside their bounds.
    QTest::newRow("plain up") << 0.0 << 100.0 << 50.0 << up << 51.0;
    QTest::newRow("plain up at the maximum") << 0.0 << 100.0 << 100.0 << up << 100.0;
    QTest::newRow("plain down at the minimum") << 0.0 << 100.0 << 0.0 << down << 0.0;
    // A turn with only a horizontal delta moves the value down.
    QTest::newRow("horizontal turn counts as down") << 0.0 << 100.0 << 50.0 << QPoint(120, 0) << 49.0;
}

void TestWidgetsDisplay::gaugeWheel()
{
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, value);
    QFETCH(QPoint, delta);
    QFETCH(double, expected);

    // The gauge sits in an EventCatcher so that wheel events reaching the parent can be counted;
    // one turn must give exactly one.
    EventCatcher parent;
    auto *gauge = new GaugeProgressBar(&parent);
    gauge->resize(200, 200);
    gauge->setRange(minimum, maximum);
    gauge->setValue(value);
    parent.show();

    turnWheel(gauge, delta, QPoint(100, 100));
    QCOMPARE(gauge->value(), expected);
    QCOMPARE(parent.wheels, 1);
}

void TestWidgetsDisplay::gaugeDiscShrinksWhileHovered()
{
    GaugeProgressBar gauge;
    gauge.resize(200, 200);
    gauge.show();
    // 78 pixels above the centre: inside the disc at rest, on the arc's ring
    // once the disc has shrunk.
    const QPoint probe(100, 22);
    // A red of at least 75 marks the disc.
    QVERIFY(qRed(render(&gauge).pixel(probe)) >= 75);

    sendEnter(&gauge);
    // Hovered, the disc shrinks until the probe shows the ring colour (50, 50, 50).
    QTRY_COMPARE_WITH_TIMEOUT(pixelAt(render(&gauge), probe.x(), probe.y()), QColor(50, 50, 50), 10000);
    sendLeave(&gauge);
    // After leaving, the disc grows back over the probe.
    QTRY_VERIFY_WITH_TIMEOUT(qRed(render(&gauge).pixel(probe)) >= 75, 10000);
}

void TestWidgetsDisplay::meterCover_data()
{
    QTest::addColumn<bool>("stereo");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("newMinimum");
    QTest::addColumn<double>("newMaximum");
    QTest::addColumn<int>("leftCover");
    QTest::addColumn<int>("rightCover");

    // NaN leaves that bound unchanged.
    const double keep = NAN;
    // On the default 0 to 100 range and 480 bar rows, a level of 25 leaves the top 360 rows
    // covered; levels outside the range show a full or an empty bar.
    QTest::newRow("a quarter shows the low end") << false << 25.0 << 0.0 << keep << keep << 360 << 0;
    QTest::newRow("above the range shows a full bar") << false << 150.0 << 0.0 << keep << keep << 0 << 0;
    QTest::newRow("below the range shows an empty bar") << false << -5.0 << 0.0 << keep << keep << 480 << 0;
    // A bound moved after the level is set is drawn against the kept level: a minimum of 80 above
    // 50 empties the bar, and a maximum of 40 below it fills it.
    QTest::newRow("range moved above the level") << false << 50.0 << 0.0 << 80.0 << keep << 480 << 0;
    QTest::newRow("range moved below the level") << false << 50.0 << 0.0 << keep << 40.0 << 0 << 0;
    // A range from 0 to 0 shows an empty bar.
    QTest::newRow("empty range") << false << 0.0 << 0.0 << keep << 0.0 << 480 << 0;
    // A stereo pair checks both bars: 25 covers 360 rows and 75 covers 120.
    QTest::newRow("stereo pair") << true << 25.0 << 75.0 << keep << keep << 360 << 120;
}

void TestWidgetsDisplay::meterCover()
{
    QFETCH(bool, stereo);
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(double, newMinimum);
    QFETCH(double, newMaximum);
    QFETCH(int, leftCover);
    QFETCH(int, rightCover);

    // Vumeter has two bars and OneVumeter one; both are driven through the LevelMeter interface.
    std::unique_ptr<LevelMeter> meter;
    if (stereo)
        meter = std::make_unique<Vumeter>();
    else
        meter = std::make_unique<OneVumeter>();
    // 540 rows tall, which puts the bar between the rows 20 and 500 that checkCover works with.
    meter->resize(100, 540);
    meter->setLeftValue(left);
    meter->setRightValue(right);
    if (!std::isnan(newMinimum))
        meter->setMinValue(newMinimum);
    if (!std::isnan(newMaximum))
        meter->setMaxValue(newMaximum);

    const QImage image = render(meter.get());
    if (stereo) {
        // Columns 32 and 67 lie inside the left and right bars of the 100 pixel wide pair, and
        // column 50 inside the single bar.
        checkCover(image, 32, leftCover);
        checkCover(image, 67, rightCover);
    } else {
        checkCover(image, 50, leftCover);
    }
}

void TestWidgetsDisplay::meterBoundsSwap_data()
{
    QTest::addColumn<bool>("setMinimum");
    QTest::addColumn<double>("bound");
    QTest::addColumn<double>("expectedMinimum");
    QTest::addColumn<double>("expectedMaximum");

    // A minimum above the maximum, or a maximum below the minimum, swaps the two: a minimum of 120
    // on 0 to 100 gives 100 to 120, and a maximum of -10 gives -10 to 0.
    QTest::newRow("minimum above the maximum") << true << 120.0 << 100.0 << 120.0;
    QTest::newRow("maximum below the minimum") << false << -10.0 << -10.0 << 0.0;
    QTest::newRow("plain minimum") << true << 20.0 << 20.0 << 100.0;
    QTest::newRow("plain maximum") << false << 60.0 << 0.0 << 60.0;
}

void TestWidgetsDisplay::meterBoundsSwap()
{
    QFETCH(bool, setMinimum);
    QFETCH(double, bound);
    QFETCH(double, expectedMinimum);
    QFETCH(double, expectedMaximum);

    OneVumeter meter;
    if (setMinimum)
        meter.setMinValue(bound);
    else
        meter.setMaxValue(bound);
    QCOMPARE(meter.minValue(), expectedMinimum);
    QCOMPARE(meter.maxValue(), expectedMaximum);
}

void TestWidgetsDisplay::groupBoxFollowsOperatorClicks_data()
{
    QTest::addColumn<int>("expanded");
    QTest::newRow("built collapsed") << 0;
    QTest::newRow("built expanded") << 1;
}

void TestWidgetsDisplay::groupBoxFollowsOperatorClicks()
{
    QFETCH(int, expanded);

    // The third argument sets the starting state: 0 builds the box collapsed, 1 expanded.
    ClickableBox box(QStringLiteral("Group"), nullptr, expanded);
    box.resize(200, 120);
    auto *label = new QLabel(QStringLiteral("inside"), &box);
    box.addWidget(label);
    box.show();
    // The constructor sets the object name.
    QCOMPARE(box.objectName(), QStringLiteral("ExtendedGroupBox"));
    // Collapsed means unchecked, flat and with the added widgets hidden; expanded is the opposite.
    QCOMPARE(box.isChecked(), bool(expanded));
    QCOMPARE(box.isFlat(), !expanded);
    QCOMPARE(label->isHidden(), !expanded);

    // Each click on the title check box flips all three together, and a second click restores
    // them.
    box.clickCheckBox();
    QCOMPARE(box.isChecked(), !expanded);
    QCOMPARE(box.isFlat(), bool(expanded));
    QCOMPARE(label->isHidden(), bool(expanded));

    box.clickCheckBox();
    QCOMPARE(box.isFlat(), !expanded);
    QCOMPARE(label->isHidden(), !expanded);
}

void TestWidgetsDisplay::groupBoxCheckedFromCodeKeepsWidgets()
{
    ExtendedGroupBox box;
    auto *label = new QLabel(&box);
    box.addWidget(label);
    box.show();
    // Unchecking from code, not through a click, neither hides the widgets nor flattens the box.
    box.setChecked(false);
    QVERIFY(!label->isHidden());
    QVERIFY(!box.isFlat());
}

void TestWidgetsDisplay::groupBoxSurvivesDeletedWidget()
{
    ClickableBox box(QStringLiteral("Group"));
    box.resize(200, 120);
    auto *gone = new QLabel(&box);
    auto *kept = new QLabel(&box);
    box.addWidget(gone);
    // A null entry and a widget deleted after being added must not stop the others from being
    // hidden and shown.
    box.addWidget(nullptr);
    box.addWidget(kept);
    box.show();

    delete gone;
    // The box starts expanded, so the first click hides the kept label and the second shows it
    // again.
    box.clickCheckBox();
    QVERIFY(kept->isHidden());
    box.clickCheckBox();
    QVERIFY(!kept->isHidden());
}

QTEST_MAIN(TestWidgetsDisplay)
#include "test_widgets_display.moc"
