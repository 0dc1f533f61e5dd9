#include "mylineedit.h"

MyLineEdit::MyLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

// One signal per event, whatever the size of the delta; the text never
// changes through the wheel.
void MyLineEdit::wheelEvent(QWheelEvent *event)
{
    const int step = m_wheel.step(event);
    if (step > 0)
        emit IswheelTo();
    else if (step < 0)
        emit IswheelDown();
}

void MyLineEdit::keyPressEvent(QKeyEvent *event)
{
    const bool reported = reportKey(this, event,
                                    {{Qt::Key_Home, &MyLineEdit::keyPressHome},
                                     {Qt::Key_End, &MyLineEdit::keyPressEnd},
                                     {Qt::Key_Left, &MyLineEdit::keyPressLeft},
                                     {Qt::Key_Up, &MyLineEdit::keyPressTo},
                                     {Qt::Key_Right, &MyLineEdit::keyPressRight},
                                     {Qt::Key_Down, &MyLineEdit::keyPressDown},
                                     {Qt::Key_PageUp, &MyLineEdit::keyPressPgUp},
                                     {Qt::Key_PageDown, &MyLineEdit::keyPressPgDn}});
    if (!reported)
        QLineEdit::keyPressEvent(event);
}

void MyLineEdit::focusInEvent(QFocusEvent *event)
{
    m_wheel.setFocused(true);
    QLineEdit::focusInEvent(event);
    emit InSelected();
}

void MyLineEdit::focusOutEvent(QFocusEvent *event)
{
    // The base emits editingFinished() first, so listeners see it before
    // OutSelected().
    m_wheel.setFocused(false);
    QLineEdit::focusOutEvent(event);
    emit OutSelected();
}
