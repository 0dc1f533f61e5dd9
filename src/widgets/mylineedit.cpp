#include "mylineedit.h"

#include <QKeyEvent>
#include <QWheelEvent>

MyLineEdit::MyLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void MyLineEdit::wheelEvent(QWheelEvent *event)
{
    // Never accepted: the parent sees every wheel event as well.
    event->ignore();
    if (!m_focused)
        return;
    if (event->angleDelta().y() > 0)
        emit IswheelTo();
    else
        emit IswheelDown();
}

void MyLineEdit::keyPressEvent(QKeyEvent *event)
{
    // The key code alone decides: Shift+Left counts as Left.
    void (MyLineEdit::*report)() = nullptr;
    switch (event->key()) {
    case Qt::Key_Home: report = &MyLineEdit::keyPressHome; break;
    case Qt::Key_End: report = &MyLineEdit::keyPressEnd; break;
    case Qt::Key_Left: report = &MyLineEdit::keyPressLeft; break;
    case Qt::Key_Up: report = &MyLineEdit::keyPressTo; break;
    case Qt::Key_Right: report = &MyLineEdit::keyPressRight; break;
    case Qt::Key_Down: report = &MyLineEdit::keyPressDown; break;
    case Qt::Key_PageUp: report = &MyLineEdit::keyPressPgUp; break;
    case Qt::Key_PageDown: report = &MyLineEdit::keyPressPgDn; break;
    default:
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    emit (this->*report)();
}

void MyLineEdit::focusInEvent(QFocusEvent *event)
{
    m_focused = true;
    QLineEdit::focusInEvent(event);
    emit InSelected();
}

void MyLineEdit::focusOutEvent(QFocusEvent *event)
{
    // The base emits editingFinished() first, so listeners see it before
    // OutSelected().
    m_focused = false;
    QLineEdit::focusOutEvent(event);
    emit OutSelected();
}
