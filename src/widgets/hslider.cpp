#include "hslider.h"

#include <QKeyEvent>
#include <QWheelEvent>

HSlider::HSlider(QWidget *parent)
    : QSlider(parent)
{
}

void HSlider::wheelEvent(QWheelEvent *event)
{
    // Never accepted, focused or not: the page behind scrolls as usual.
    event->ignore();
    if (!m_focused)
        return;
    if (event->angleDelta().y() > 0)
        setValue(value() < maximum() ? value() + 1 : maximum());
    else
        setValue(value() > minimum() ? value() - 1 : minimum());
}

void HSlider::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        event->accept();
        emit keyPressLeft();
        break;
    case Qt::Key_Down:
        event->accept();
        emit keyPressRight();
        break;
    default:
        QAbstractSlider::keyPressEvent(event);
    }
}

void HSlider::focusInEvent(QFocusEvent *event)
{
    m_focused = true;
    emit InSelected();
    QSlider::focusInEvent(event);
}

void HSlider::focusOutEvent(QFocusEvent *event)
{
    m_focused = false;
    emit OutSelected();
    QSlider::focusOutEvent(event);
}
