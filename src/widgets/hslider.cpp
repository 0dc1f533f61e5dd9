/*
 * Makes the wheel move the slider by exactly one while the slider has focus, and turns Up and Down
 * into signals.
 */
#include "hslider.h"

HSlider::HSlider(QWidget *parent)
    : QSlider(parent)
{
}

// One step whatever the delta, the single step or the page step.
void HSlider::wheelEvent(QWheelEvent *event)
{
    // The step is 0 without focus, so nothing moves; the event has already been ignored, so the
    // parent scrolls as well.
    const int step = m_wheel.step(event);
    if (step > 0)
        setValue(value() < maximum() ? value() + 1 : maximum());
    else if (step < 0)
        setValue(value() > minimum() ? value() - 1 : minimum());
}

void HSlider::keyPressEvent(QKeyEvent *event)
{
    if (!reportKey(this, event, {{Qt::Key_Up, &HSlider::keyPressLeft}, {Qt::Key_Down, &HSlider::keyPressRight}}))
        QAbstractSlider::keyPressEvent(event);
}

void HSlider::focusInEvent(QFocusEvent *event)
{
    m_wheel.setFocused(true);
    emit InSelected();
    QSlider::focusInEvent(event);
}

void HSlider::focusOutEvent(QFocusEvent *event)
{
    m_wheel.setFocused(false);
    emit OutSelected();
    QSlider::focusOutEvent(event);
}
