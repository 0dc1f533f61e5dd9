/*
 * Drives a SwitchButton through mouse clicks, setChecked, ChangeBug, resizing and the images
 * style, and checks each outcome by sampling rendered pixels against fixed colours. The sliding
 * helper treats the button's child QTimer being active as a slide in progress, so tests wait for
 * it to stop before rendering. Every test builds its own button and shows it through showSwitch so
 * that it has a real size and can paint. Knob and track colours are then read at the knob's rest
 * centres to tell where the knob is and which state is painted.
 */
#include "switchbutton.h"
#include "test_widgets_events.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Track and knob colours for the off and on states; pixelAt results are compared with them as
// QColor.
const QColor trackOff(190, 190, 190);
const QColor trackOn(209, 233, 255);
const QColor knobOff(80, 80, 80);
const QColor knobOn(100, 184, 255);

bool sliding(SwitchButton &button)
{
    // The button must own a QTimer child, because findChild's result is dereferenced without a
    // check.
    return button.findChild<QTimer *>()->isActive();
}

void showSwitch(SwitchButton &button, SwitchButton::ButtonStyle style, int width, int height)
{
    button.setButtonStyle(style);
    button.resize(width, height);
    button.show();
    // A failing QVERIFY here returns only from showSwitch, so the calling test still carries on.
    QVERIFY(QTest::qWaitForWindowExposed(&button));
}

// The knob centres at rest in the off and on positions of a 60 x 30 switch
// in the knob-inside style.
const QPoint leftKnob(15, 15);
const QPoint rightKnob(45, 15);

} // namespace

class TestWidgetsSwitch : public QObject
{
    Q_OBJECT

private slots:
    void pressSlidesKnobToEachEnd_data();
    void pressSlidesKnobToEachEnd();
    void setCheckedBeforeChangeBugLeavesKnob();
    void setCheckedAfterChangeBugSlides();
    void setCheckedWithCurrentStateDoesNothing();
    void resizePutsKnobAtEnd();
    void imagesStyle();
};

void TestWidgetsSwitch::pressSlidesKnobToEachEnd_data()
{
    // The style is stored as an int and cast back to SwitchButton::ButtonStyle in the test, so the
    // column needs only a built-in metatype.
    QTest::addColumn<int>("style");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("offCentre");
    QTest::addColumn<QPoint>("onCentre");

    QTest::newRow("knob inside") << int(SwitchButton::ButtonStyle_KnobInside) << QSize(60, 30) << leftKnob
                                 << rightKnob;
    QTest::newRow("rounded rectangle") << int(SwitchButton::ButtonStyle_RoundedRect) << QSize(60, 30) << leftKnob
                                       << rightKnob;
    // In the knob-outside style the rest centres are 14 and 46, one pixel nearer each edge than
    // the knob-inside style's 15 and 45.
    QTest::newRow("knob outside") << int(SwitchButton::ButtonStyle_KnobOutside) << QSize(60, 30) << QPoint(14, 15)
                                  << QPoint(46, 15);
    // Below 50 pixels of width the step would be 0 and the knob never arrive.
    QTest::newRow("narrow knob inside") << int(SwitchButton::ButtonStyle_KnobInside) << QSize(40, 20)
                                        << QPoint(10, 10) << QPoint(30, 10);
    QTest::newRow("narrow rounded rectangle") << int(SwitchButton::ButtonStyle_RoundedRect) << QSize(30, 20)
                                              << QPoint(7, 10) << QPoint(22, 10);
}

// Each click must emit checkedChanged once, carrying the new state, before the slide ends. The
// test therefore checks the signal first and then waits up to 10 seconds for the timer before
// sampling the knob colour at the far end and the track colour where the knob started.
void TestWidgetsSwitch::pressSlidesKnobToEachEnd()
{
    QFETCH(int, style);
    QFETCH(QSize, size);
    QFETCH(QPoint, offCentre);
    QFETCH(QPoint, onCentre);

    SwitchButton button;
    showSwitch(button, SwitchButton::ButtonStyle(style), size.width(), size.height());
    QSignalSpy changed(&button, SIGNAL(checkedChanged(bool)));

    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    QTRY_VERIFY_WITH_TIMEOUT(!sliding(button), 10000);
    QImage image = render(&button);
    QCOMPARE(pixelAt(image, onCentre.x(), onCentre.y()), knobOn);
    QCOMPARE(pixelAt(image, offCentre.x(), offCentre.y()), trackOn);

    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toBool(), false);
    QTRY_VERIFY_WITH_TIMEOUT(!sliding(button), 10000);
    image = render(&button);
    QCOMPARE(pixelAt(image, offCentre.x(), offCentre.y()), knobOff);
    QCOMPARE(pixelAt(image, onCentre.x(), onCentre.y()), trackOff);
}

// Before ChangeBug is called, setChecked(true) starts no slide and emits no checkedChanged.
void TestWidgetsSwitch::setCheckedBeforeChangeBugLeavesKnob()
{
    SwitchButton button;
    showSwitch(button, SwitchButton::ButtonStyle_KnobInside, 60, 30);
    QSignalSpy changed(&button, SIGNAL(checkedChanged(bool)));

    button.setChecked(true);
    QVERIFY(!sliding(button));
    // Colours follow the state at once; the knob stays where it was.
    const QImage image = render(&button);
    // knobOn at the left centre shows the knob has not moved but is already painted in the on
    // colour.
    QCOMPARE(pixelAt(image, leftKnob.x(), leftKnob.y()), knobOn);
    QCOMPARE(pixelAt(image, rightKnob.x(), rightKnob.y()), trackOn);
    QCOMPARE(changed.count(), 0);
}

// After ChangeBug, setChecked slides the knob as a click does, yet checkedChanged stays silent:
// the count is still 0 after three calls.
void TestWidgetsSwitch::setCheckedAfterChangeBugSlides()
{
    SwitchButton button;
    showSwitch(button, SwitchButton::ButtonStyle_KnobInside, 60, 30);
    QSignalSpy changed(&button, SIGNAL(checkedChanged(bool)));
    button.setChecked(true);
    button.ChangeBug();

    // Going to false and waiting first makes the later setChecked(true) a real change, so its
    // slide can be checked as starting immediately.
    button.setChecked(false);
    QTRY_VERIFY_WITH_TIMEOUT(!sliding(button), 10000);
    button.setChecked(true);
    QVERIFY(sliding(button));
    QTRY_VERIFY_WITH_TIMEOUT(!sliding(button), 10000);
    const QImage image = render(&button);
    QCOMPARE(pixelAt(image, rightKnob.x(), rightKnob.y()), knobOn);
    QCOMPARE(pixelAt(image, leftKnob.x(), leftKnob.y()), trackOn);
    QCOMPARE(changed.count(), 0);
}

void TestWidgetsSwitch::setCheckedWithCurrentStateDoesNothing()
{
    SwitchButton button;
    showSwitch(button, SwitchButton::ButtonStyle_KnobInside, 60, 30);
    // A fresh button is unchecked, so setChecked(false) repeats the current state and must start
    // no timer, even after ChangeBug.
    button.ChangeBug();
    button.setChecked(false);
    QVERIFY(!sliding(button));
    QVERIFY(!button.isChecked());
}

// A checked switch widened from 60 to 80 must show the knob at the new right end with no slide. 65
// is 15 in from the new edge, just as 45 was from the old one.
void TestWidgetsSwitch::resizePutsKnobAtEnd()
{
    SwitchButton button;
    showSwitch(button, SwitchButton::ButtonStyle_KnobInside, 60, 30);
    button.setChecked(true);

    button.resize(80, 30);
    // On a shown window the new size may only take effect once the platform window has answered,
    // hence the retrying compare.
    QTRY_COMPARE(button.width(), 80);
    QVERIFY(!sliding(button));
    const QImage image = render(&button);
    QCOMPARE(pixelAt(image, 65, 15), knobOn);
    QCOMPARE(pixelAt(image, 15, 15), trackOn);
}

void TestWidgetsSwitch::imagesStyle()
{
    // Writes two one-colour 10 x 10 images into the working directory for the images style: red
    // for off, blue for on.
    QImage off(10, 10, QImage::Format_RGB32);
    off.fill(Qt::red);
    QVERIFY(off.save(QStringLiteral("off.png")));
    QImage on(10, 10, QImage::Format_RGB32);
    on.fill(Qt::blue);
    QVERIFY(on.save(QStringLiteral("on.png")));

    SwitchButton button;
    showSwitch(button, SwitchButton::ButtonStyle_Images, 60, 30);
    // The default image paths name no image: nothing is drawn at all.
    QImage image = render(&button);
    // The corner pixel stands for the background, and every pixel must match it while no image is
    // set.
    const QRgb background = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixel(x, y), background);

    button.setImage(QStringLiteral("off.png"), QStringLiteral("on.png"));
    image = render(&button);
    // Centred at its own size: the top left corner at (29 - 5, 14 - 5).
    QCOMPARE(pixelAt(image, 24, 9), QColor(Qt::red));
    // (24, 9) and (33, 18) are the first and last pixels of the red square, while (23, 9) and (34,
    // 18) just outside it must still be background.
    QCOMPARE(pixelAt(image, 33, 18), QColor(Qt::red));
    QCOMPARE(image.pixel(23, 9), background);
    QCOMPARE(image.pixel(34, 18), background);

    QTest::mouseClick(&button, Qt::LeftButton);
    image = render(&button);
    // Once checked, the on image is drawn in the same centred square.
    QCOMPARE(pixelAt(image, 29, 14), QColor(Qt::blue));
}

// QTEST_MAIN creates the application and runs each private slot as a test. The moc include is
// needed because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestWidgetsSwitch)
#include "test_widgets_switch.moc"
