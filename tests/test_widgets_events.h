#pragma once

// Input the widget tests deliver the way the platform does, and a parent that
// shows which events a control let through.

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

// Counts the wheel events and the key presses (modifier keys aside) that
// reach it from its children.
class EventCatcher : public QWidget
{
public:
    int wheels = 0;
    int keys = 0;

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        ++wheels;
        event->accept();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
            break;
        default:
            ++keys;
        }
        event->accept();
    }
};

// A wheel event as the platform delivers it: only a spontaneous one travels
// on to the parent when the control leaves it unaccepted.
inline void turnWheel(QWidget *widget, QPoint angleDelta, QPoint pos = QPoint(5, 5))
{
    QWheelEvent event(QPointF(pos), QPointF(widget->mapToGlobal(pos)), QPoint(), angleDelta,
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(widget, &event);
}

inline void turnWheel(QWidget *widget, int verticalDelta)
{
    turnWheel(widget, QPoint(0, verticalDelta));
}

// A move with a button held, which QTest does not send to widgets.
inline void dragTo(QWidget *widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)), Qt::NoButton,
                      button, Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(widget, &event);
}

// Shown and active, so that focus can move between its children.
inline void showActive(QWidget &window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

inline QImage render(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QColor pixelAt(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}
