/*
 * Drives a QSlider with synthetic mouse input, the way an operator drags it. sliderHandleCentre
 * asks the slider's style where the handle is drawn, and dragHandleToRightEnd presses there, moves
 * the pointer rightwards in steps and releases at the right edge.
 */
#include "sliderdrag.h"

#include "../test_widgets_events.h"

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

QPoint sliderHandleCentre(const QSlider *slider)
{
    // The option is filled from the slider's range, position, steps and orientation because the
    // handle rectangle that subControlRect returns depends on them; with a default option the
    // rectangle would not follow the slider's value.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.subControls = QStyle::SC_All;
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
}

void dragHandleToRightEnd(QSlider *slider, int step, const std::function<void()> &afterMove)
{
    const QPoint start = sliderHandleCentre(slider);
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, start);
    // Worked case: start x 10, step 25, width 100 gives moves to 35, 60, 85 and 110, the last
    // clamped to 100; 135 is past 125 and stops the loop. The clamped last move always ends on the
    // right edge.
    for (int x = start.x() + step; x < slider->width() + step; x += step) {
        dragTo(slider, QPoint(std::min(x, slider->width()), start.y()));
        if (afterMove)
            afterMove();
    }
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider->width(), start.y()));
}
