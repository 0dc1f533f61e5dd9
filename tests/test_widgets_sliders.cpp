/*
 * Checks DSlider and HSlider by sending them wheel, key, focus and mouse input and reading back
 * their values, signals, repeat timer and painted pixels. The GainSlider fixture (a vertical
 * DSlider) and the PageSlider fixture (a horizontal HSlider) each sit in an EventCatcher beside a
 * QLineEdit that can take focus, so a test can also see which events the slider let through to its
 * parent. Groove presses are aimed with pointOfValue, which asks the slider's style where a value
 * lies. The repeat that follows a press is watched through the first QTimer child of the slider.
 * The DSlider tests also cover its own step and own maximum, set by setStep and setMaxValue, which
 * must bound wheel, groove and drag moves below the QSlider maximum.
 */
#include "dslider.h"
#include "hslider.h"
#include "test_widgets_events.h"

#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <limits>

namespace {

// The press point along the axis whose handle-centred value is `value`, as a
// press on the groove finds it.
QPoint pointOfValue(const QSlider &slider, int value)
{
    // Filled field by field like the slider's own style option, so the style returns the same
    // groove and handle rectangles the slider works with.
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = slider.orientation();
    option.maximum = slider.maximum();
    option.minimum = slider.minimum();
    option.tickPosition = slider.tickPosition();
    option.tickInterval = slider.tickInterval();
    // A vertical slider runs with its maximum at the top, which the style expresses as upsideDown.
    option.upsideDown = slider.orientation() == Qt::Vertical;
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.singleStep = slider.singleStep();
    option.pageStep = slider.pageStep();
    const QStyle *style = slider.style();
    const QRect groove = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, &slider);
    const QRect handle = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    // Pixels the handle's top edge can travel; only heights are measured, so the result fits
    // vertical sliders such as GainSlider's.
    const int span = groove.height() - handle.height();
    // Offset of the handle's top for value, inverted by the true argument, plus about half a
    // handle to reach its centre: with a 120-pixel span on 0..120, value 70 lands 50 pixels below
    // the groove top, then half a handle lower.
    const int y = groove.top() + QStyle::sliderPositionFromValue(slider.minimum(), slider.maximum(), value, span, true)
                  + (handle.top() + handle.bottom()) / 2 - handle.top();
    // Horizontally at the groove's centre, so the press lands on the groove and not beside it.
    return QPoint(groove.center().x(), y);
}

// Returns null if the slider has no QTimer child; every caller dereferences the result, so each
// DSlider is taken to own one.
QTimer *repeatTimer(DSlider &slider)
{
    return slider.findChild<QTimer *>();
}

// The band table's gain slider: vertical, 0..120, steps of 1, value 60.
struct GainSlider {
    EventCatcher parent;
    // Children of parent, created after it in declaration order and deleted with it; other only
    // serves to take focus away.
    DSlider *slider = new DSlider(&parent);
    QLineEdit *other = new QLineEdit(&parent);

    GainSlider()
    {
        slider->setOrientation(Qt::Vertical);
        slider->setMaximum(120);
        slider->setSingleStep(1);
        // A page of 1 here; dsliderKeys raises it to 10 to tell paging from stepping, and
        // dsliderGroovePressBelowPagesDown relies on it for its first move from 60 to 59.
        slider->setPageStep(1);
        slider->setValue(60);
        // 200 pixels tall; dsliderRulerRows derives its row positions from this height.
        slider->setGeometry(0, 0, 40, 200);
        other->setGeometry(50, 0, 60, 22);
        parent.resize(120, 210);
    }
};

// A horizontal HSlider on 0..100 with pages of 10 and value 50, so a single step and a page give
// different values (51 against 60).
struct PageSlider {
    EventCatcher parent;
    HSlider *slider = new HSlider(&parent);
    QLineEdit *other = new QLineEdit(&parent);

    PageSlider()
    {
        slider->setOrientation(Qt::Horizontal);
        slider->setRange(0, 100);
        slider->setPageStep(10);
        slider->setValue(50);
        slider->setGeometry(0, 0, 200, 22);
        other->setGeometry(0, 30, 60, 22);
        parent.resize(210, 60);
    }
};

} // namespace

class TestWidgetsSliders : public QObject
{
    Q_OBJECT

private slots:
    void dsliderWheel_data();
    void dsliderWheel();
    void dsliderRefusesStepsBelowOne_data();
    void dsliderRefusesStepsBelowOne();
    void dsliderKeys_data();
    void dsliderKeys();
    void dsliderFocusSignals();
    void dsliderGroovePressRepeatsUpToPoint();
    void dsliderGroovePressStopsAtOwnMaximum();
    void dsliderGroovePressBelowPagesDown();
    void dsliderGrooveRepeatEndsWithoutRelease_data();
    void dsliderGrooveRepeatEndsWithoutRelease();
    void dsliderDragStopsAtOwnMaximum();
    void dsliderRulerRows();
    void dsliderNoRulerWithoutBothSides_data();
    void dsliderNoRulerWithoutBothSides();

    void hsliderWheel_data();
    void hsliderWheel();
    void hsliderKeys_data();
    void hsliderKeys();
};

void TestWidgetsSliders::dsliderWheel_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("ownMaximum");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("expected");

    QTest::newRow("up one step") << 60 << 1 << 120 << QPoint(0, 120) << 61;
    QTest::newRow("down one step") << 60 << 1 << 120 << QPoint(0, -120) << 59;
    // 118 + 5 = 123 passes the own maximum 120 and is held at it; in the next row 3 - 5 = -2 is
    // held at 0.
    QTest::newRow("up stops at own maximum") << 118 << 5 << 120 << QPoint(0, 120) << 120;
    QTest::newRow("down stops at minimum") << 3 << 5 << 120 << QPoint(0, -120) << 0;
    // 600 is five notches, yet it moves one step of 2, from 60 to 62.
    QTest::newRow("one step whatever the delta") << 60 << 2 << 120 << QPoint(0, 600) << 62;
    // With the own maximum 100 below the range's 120, 98 + 5 stops at 100, so the own maximum, not
    // QSlider's, bounds the wheel.
    QTest::newRow("own maximum below the range") << 98 << 5 << 100 << QPoint(0, 120) << 100;
    QTest::newRow("horizontal turn counts as down") << 60 << 5 << 120 << QPoint(120, 0) << 55;
    // A step of INT_MAX: the results 120 and 0 need the clamp to hold where 60 plus the step
    // passes the int range and where 60 minus it lies far below 0.
    QTest::newRow("widest step up") << 60 << std::numeric_limits<int>::max() << 120 << QPoint(0, 120) << 120;
    QTest::newRow("widest step down") << 60 << std::numeric_limits<int>::max() << 120 << QPoint(0, -120) << 0;
}

// The slider is shown but not focused, so DSlider must act on the wheel without focus, and
// parent.wheels of 1 shows the event still travels on to the parent.
void TestWidgetsSliders::dsliderWheel()
{
    QFETCH(int, value);
    QFETCH(int, step);
    QFETCH(int, ownMaximum);
    QFETCH(QPoint, delta);
    QFETCH(int, expected);

    GainSlider fixture;
    fixture.slider->setMaxValue(ownMaximum);
    fixture.slider->setStep(step);
    fixture.slider->setValue(value);
    fixture.parent.show();
    QVERIFY(!fixture.slider->hasFocus());

    turnWheel(fixture.slider, delta);
    QCOMPARE(fixture.slider->value(), expected);
    QCOMPARE(fixture.parent.wheels, 1);
}

void TestWidgetsSliders::dsliderRefusesStepsBelowOne_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -2;
}

// Step 5, then an out-of-range step: one notch up from 60 giving 65 shows the bad step was refused
// and 5 kept.
void TestWidgetsSliders::dsliderRefusesStepsBelowOne()
{
    QFETCH(int, step);
    GainSlider fixture;
    fixture.slider->setStep(5);
    fixture.slider->setStep(step);
    turnWheel(fixture.slider, 120);
    QCOMPARE(fixture.slider->value(), 65);
}

void TestWidgetsSliders::dsliderKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("expectedValue");
    QTest::addColumn<int>("lefts");
    QTest::addColumn<int>("rights");
    QTest::addColumn<bool>("passedOn");

    // Left and Right do not move this vertical slider; they only emit keyPressLeft or
    // keyPressRight and keep 60. Up, Down, paging, Home and End move it, with pages of 10 from
    // dsliderKeys and End reaching 120, the QSlider maximum; a letter goes unaccepted to the
    // parent.
    QTest::newRow("Left is reported") << int(Qt::Key_Left) << 0 << 60 << 1 << 0 << false;
    QTest::newRow("Right is reported") << int(Qt::Key_Right) << 0 << 60 << 0 << 1 << false;
    QTest::newRow("Shift+Left is reported") << int(Qt::Key_Left) << int(Qt::ShiftModifier) << 60 << 1 << 0 << false;
    QTest::newRow("Up steps") << int(Qt::Key_Up) << 0 << 61 << 0 << 0 << false;
    QTest::newRow("Down steps") << int(Qt::Key_Down) << 0 << 59 << 0 << 0 << false;
    QTest::newRow("PageUp pages") << int(Qt::Key_PageUp) << 0 << 70 << 0 << 0 << false;
    QTest::newRow("PageDown pages") << int(Qt::Key_PageDown) << 0 << 50 << 0 << 0 << false;
    QTest::newRow("Home to minimum") << int(Qt::Key_Home) << 0 << 0 << 0 << 0 << false;
    QTest::newRow("End to maximum") << int(Qt::Key_End) << 0 << 120 << 0 << 0 << false;
    QTest::newRow("a letter goes to the parent") << int(Qt::Key_A) << 0 << 60 << 0 << 0 << true;
}

void TestWidgetsSliders::dsliderKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, expectedValue);
    QFETCH(int, lefts);
    QFETCH(int, rights);
    QFETCH(bool, passedOn);

    GainSlider fixture;
    fixture.slider->setPageStep(10);
    QSignalSpy left(fixture.slider, SIGNAL(keyPressLeft()));
    QSignalSpy right(fixture.slider, SIGNAL(keyPressRight()));

    // Sent without showing the widget; QTest::keyClick delivers to it directly, and parent.keys
    // counts only keys the slider left unaccepted.
    QTest::keyClick(fixture.slider, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(fixture.slider->value(), expectedValue);
    QCOMPARE(left.count(), lefts);
    QCOMPARE(right.count(), rights);
    QCOMPARE(fixture.parent.keys, passedOn ? 1 : 0);
}

// Focus in by Tab emits InSelected once, focus out by Tab emits OutSelected once, and neither
// fires on the other transition.
void TestWidgetsSliders::dsliderFocusSignals()
{
    GainSlider fixture;
    showActive(fixture.parent);
    // Focus starts on other and the spies are made afterwards, so the first counted change is the
    // slider gaining focus.
    fixture.other->setFocus();
    QSignalSpy in(fixture.slider, SIGNAL(InSelected()));
    QSignalSpy out(fixture.slider, SIGNAL(OutSelected()));

    fixture.slider->setFocus(Qt::TabFocusReason);
    QCOMPARE(in.count(), 1);
    QCOMPARE(out.count(), 0);
    fixture.other->setFocus(Qt::TabFocusReason);
    QCOMPARE(in.count(), 1);
    QCOMPARE(out.count(), 1);
}

// A press on the groove above the handle, at value 70, must move one step at once (60 to 61), then
// step by DSlider's repeat timer until it reaches the pressed value, and the timer keeps running
// until release.
void TestWidgetsSliders::dsliderGroovePressRepeatsUpToPoint()
{
    GainSlider fixture;
    fixture.parent.show();
    const QPoint point = pointOfValue(*fixture.slider, 70);

    QTest::mousePress(fixture.slider, Qt::LeftButton, Qt::NoModifier, point);
    QCOMPARE(fixture.slider->value(), 61);
    // Up to 10 seconds for the nine repeat steps from 61 to 70.
    QTRY_COMPARE_WITH_TIMEOUT(fixture.slider->value(), 70, 10000);
    // Held on, the value stays at the pressed point and the repeat goes on.
    QTest::qWait(300);
    QCOMPARE(fixture.slider->value(), 70);
    QVERIFY(repeatTimer(*fixture.slider)->isActive());

    QTest::mouseRelease(fixture.slider, Qt::LeftButton, Qt::NoModifier, point);
    QVERIFY(!repeatTimer(*fixture.slider)->isActive());
    QCOMPARE(fixture.slider->value(), 70);
}

// Aimed at value 100, the repeat must stop at the own maximum 65 and stay there while the button
// is held.
void TestWidgetsSliders::dsliderGroovePressStopsAtOwnMaximum()
{
    GainSlider fixture;
    fixture.slider->setMaxValue(65);
    fixture.parent.show();
    const QPoint point = pointOfValue(*fixture.slider, 100);

    QTest::mousePress(fixture.slider, Qt::LeftButton, Qt::NoModifier, point);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.slider->value(), 65, 10000);
    QTest::qWait(300);
    QCOMPARE(fixture.slider->value(), 65);
    QTest::mouseRelease(fixture.slider, Qt::LeftButton, Qt::NoModifier, point);
}

// A press below the handle, at value 40, is left to QSlider: no DSlider timer starts, and
// QSlider's own repeat carries the value down to 40.
void TestWidgetsSliders::dsliderGroovePressBelowPagesDown()
{
    GainSlider fixture;
    fixture.parent.show();
    const QPoint point = pointOfValue(*fixture.slider, 40);

    QTest::mousePress(fixture.slider, Qt::LeftButton, Qt::NoModifier, point);
    // The plain slider's own paging: one page at once, then its own repeat.
    QCOMPARE(fixture.slider->value(), 59);
    QVERIFY(!repeatTimer(*fixture.slider)->isActive());
    QTRY_COMPARE_WITH_TIMEOUT(fixture.slider->value(), 40, 10000);
    QTest::mouseRelease(fixture.slider, Qt::LeftButton, Qt::NoModifier, point);
}

void TestWidgetsSliders::dsliderGrooveRepeatEndsWithoutRelease_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a modal window opens") << "modal";
    QTest::newRow("the slider is hidden") << "hidden";
    QTest::newRow("the slider is disabled") << "disabled";
}

// No release reaches the slider after these, so the repeat must end with the
// press: left running, it pulls every later value back up to the pressed point.
void TestWidgetsSliders::dsliderGrooveRepeatEndsWithoutRelease()
{
    QFETCH(QString, how);
    GainSlider fixture;
    showActive(fixture.parent);
    const QPoint point = pointOfValue(*fixture.slider, 100);

    QTest::mousePress(fixture.slider, Qt::LeftButton, Qt::NoModifier, point);
    QVERIFY(repeatTimer(*fixture.slider)->isActive());
    // Created in every row but shown only in the modal row; declared after fixture, so it is
    // destroyed before the parent that owns it.
    QDialog prompt(&fixture.parent);
    if (how == "modal") {
        prompt.setModal(true);
        prompt.show();
    } else if (how == "hidden") {
        fixture.slider->hide();
    } else {
        fixture.slider->setEnabled(false);
    }
    // Checked before any turn of the event loop, so the timer must already be stopped by the call
    // that covered, hid or disabled the slider.
    QVERIFY(!repeatTimer(*fixture.slider)->isActive());
    // Whatever value the press reached is kept; 300 ms of waiting must not change it.
    const int reached = fixture.slider->value();
    QTest::qWait(300);
    QCOMPARE(fixture.slider->value(), reached);
}

// Pressing on the handle at 60 starts a drag; a move to the point of 70 gives slider position 70,
// a move to the very top (y 0) is held at the own maximum 80, and release makes 80 the value.
void TestWidgetsSliders::dsliderDragStopsAtOwnMaximum()
{
    GainSlider fixture;
    fixture.slider->setMaxValue(80);
    fixture.parent.show();
    const QPoint handle = pointOfValue(*fixture.slider, 60);

    QTest::mousePress(fixture.slider, Qt::LeftButton, Qt::NoModifier, handle);
    QVERIFY(fixture.slider->isSliderDown());
    dragTo(fixture.slider, pointOfValue(*fixture.slider, 70));
    QCOMPARE(fixture.slider->sliderPosition(), 70);
    dragTo(fixture.slider, QPoint(handle.x(), 0));
    QCOMPARE(fixture.slider->sliderPosition(), 80);
    QTest::mouseRelease(fixture.slider, Qt::LeftButton, Qt::NoModifier, QPoint(handle.x(), 0));
    QCOMPARE(fixture.slider->value(), 80);
}

// With ticks on both sides DSlider must paint nine ruler rows across its 40-pixel width, checked
// at x 2 and x 38, from y 5 to y 195 in eight gaps, grey 150 on even rows and grey 100 on odd
// ones.
void TestWidgetsSliders::dsliderRulerRows()
{
    GainSlider fixture;
    fixture.slider->setTickPosition(QSlider::TicksBothSides);
    // Few of the style's own tick marks, so that they cover no ruler row.
    fixture.slider->setTickInterval(1000);
    const QImage image = render(fixture.slider);

    // 190 / 8 = 23.75; truncated, the rows fall at y 5, 28, 52, 76, 100, 123, 147, 171 and 195.
    const double spacing = (200 - 10) / 8.0;
    for (int k = 0; k <= 8; ++k) {
        const int y = int(5 + k * spacing);
        const QColor expected = k % 2 == 0 ? QColor(150, 150, 150) : QColor(100, 100, 100);
        QCOMPARE(pixelAt(image, 2, y), expected);
        QCOMPARE(pixelAt(image, 38, y), expected);
        // Three pixels lower the colour must differ, so a row does not reach three pixels below
        // its position.
        QVERIFY(pixelAt(image, 2, y + 3) != expected);
    }
}

void TestWidgetsSliders::dsliderNoRulerWithoutBothSides_data()
{
    QTest::addColumn<int>("ticks");
    QTest::newRow("none") << int(QSlider::NoTicks);
    QTest::newRow("left only") << int(QSlider::TicksLeft);
    QTest::newRow("right only") << int(QSlider::TicksRight);
}

// Only TicksBothSides draws the ruler: at the first three row positions, 5, 28 and 52, the left
// edge must show neither ruler grey.
void TestWidgetsSliders::dsliderNoRulerWithoutBothSides()
{
    QFETCH(int, ticks);
    GainSlider fixture;
    fixture.slider->setTickPosition(QSlider::TickPosition(ticks));
    fixture.slider->setTickInterval(1000);
    const QImage image = render(fixture.slider);
    for (int y : {5, 28, 52}) {
        QVERIFY(pixelAt(image, 2, y) != QColor(150, 150, 150));
        QVERIFY(pixelAt(image, 2, y) != QColor(100, 100, 100));
    }
}

// HSlider must move on the wheel only with focus, by 1 rather than a page of 10 and by one step
// however large the delta, with a horizontal delta counting as down; at either end the value and
// valueChanged stay untouched.
void TestWidgetsSliders::hsliderWheel_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("value");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("changes");

    QTest::newRow("unfocused does nothing") << false << 50 << QPoint(0, 120) << 50 << 0;
    QTest::newRow("focused up by one, not a page") << true << 50 << QPoint(0, 120) << 51 << 1;
    QTest::newRow("focused down by one") << true << 50 << QPoint(0, -120) << 49 << 1;
    QTest::newRow("one step whatever the delta") << true << 50 << QPoint(0, 480) << 51 << 1;
    QTest::newRow("at maximum stays, no signal") << true << 100 << QPoint(0, 120) << 100 << 0;
    QTest::newRow("at minimum stays, no signal") << true << 0 << QPoint(0, -120) << 0 << 0;
    QTest::newRow("horizontal turn counts as down") << true << 50 << QPoint(120, 0) << 49 << 1;
}

// parent.wheels is 1 in every row, including rows where the slider moved, so HSlider passes the
// wheel on even when it acts on it.
void TestWidgetsSliders::hsliderWheel()
{
    QFETCH(bool, focused);
    QFETCH(int, value);
    QFETCH(QPoint, delta);
    QFETCH(int, expected);
    QFETCH(int, changes);

    PageSlider fixture;
    fixture.slider->setValue(value);
    showActive(fixture.parent);
    fixture.other->setFocus();
    if (focused)
        fixture.slider->setFocus(Qt::TabFocusReason);
    // Made after setValue, so only a change caused by the wheel is counted.
    QSignalSpy changed(fixture.slider, SIGNAL(valueChanged(int)));

    turnWheel(fixture.slider, delta);
    QCOMPARE(fixture.slider->value(), expected);
    QCOMPARE(changed.count(), changes);
    QCOMPARE(fixture.parent.wheels, 1);

    // Focus gone, the wheel is ignored again.
    fixture.other->setFocus(Qt::TabFocusReason);
    turnWheel(fixture.slider, delta);
    QCOMPARE(fixture.slider->value(), expected);
}

void TestWidgetsSliders::hsliderKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expectedValue");
    QTest::addColumn<int>("lefts");
    QTest::addColumn<int>("rights");
    QTest::addColumn<bool>("passedOn");

    // Roles swapped from DSlider: on this horizontal slider Up and Down only emit keyPressLeft and
    // keyPressRight and keep 50, while Left and Right step by 1 and PageUp pages by 10.
    QTest::newRow("Up reported as keyPressLeft") << int(Qt::Key_Up) << 50 << 1 << 0 << false;
    QTest::newRow("Down reported as keyPressRight") << int(Qt::Key_Down) << 50 << 0 << 1 << false;
    QTest::newRow("Left steps") << int(Qt::Key_Left) << 49 << 0 << 0 << false;
    QTest::newRow("Right steps") << int(Qt::Key_Right) << 51 << 0 << 0 << false;
    QTest::newRow("PageUp pages") << int(Qt::Key_PageUp) << 60 << 0 << 0 << false;
    QTest::newRow("End to maximum") << int(Qt::Key_End) << 100 << 0 << 0 << false;
    QTest::newRow("a letter goes to the parent") << int(Qt::Key_A) << 50 << 0 << 0 << true;
}

void TestWidgetsSliders::hsliderKeys()
{
    QFETCH(int, key);
    QFETCH(int, expectedValue);
    QFETCH(int, lefts);
    QFETCH(int, rights);
    QFETCH(bool, passedOn);

    PageSlider fixture;
    QSignalSpy left(fixture.slider, SIGNAL(keyPressLeft()));
    QSignalSpy right(fixture.slider, SIGNAL(keyPressRight()));
    // No modifiers in this table; parent.keys shows the letter is the only key left for the
    // parent.
    QTest::keyClick(fixture.slider, Qt::Key(key));
    QCOMPARE(fixture.slider->value(), expectedValue);
    QCOMPARE(left.count(), lefts);
    QCOMPARE(right.count(), rights);
    QCOMPARE(fixture.parent.keys, passedOn ? 1 : 0);
}

// Creates the application object and runs each private slot, its _data table first.
QTEST_MAIN(TestWidgetsSliders)
#include "test_widgets_sliders.moc"
