#pragma once

#include <QEvent>
#include <QPoint>

class Chartview;
class QWidget;

// Mouse events as the curve view receives them from the platform.
void sendMouse(QWidget &w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons);
void press(QWidget &w, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
void release(QWidget &w, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
void moveHeld(QWidget &w, QPoint pos, Qt::MouseButtons buttons = Qt::LeftButton);

// Where a band's handle and a corner's handle are drawn (side 0 the high-pass corner).
QPoint bandHandle(const Chartview &view, int band);
QPoint cornerHandle(const Chartview &view, int side);
