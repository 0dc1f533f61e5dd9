#include "mybutton.h"

MyButton::MyButton(QWidget *parent)
    : QPushButton(parent)
{
}

void MyButton::mouseDoubleClickEvent(QMouseEvent *)
{
    // The second click of a double click is not a further press.
    emit execClose();
}

void MyButton::mouseMoveEvent(QMouseEvent *)
{
    // No tracking while held: the button keeps its pressed look until release.
}
