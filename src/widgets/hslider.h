#pragma once

#include "inputreports.h"

#include <QSlider>

// The parameter slider of the pages: the wheel moves it only while it has
// keyboard focus, so that scrolling over a page changes nothing by accident.
// Up and Down are reported (as keyPressLeft and keyPressRight) instead of
// moving the value.
class HSlider : public QSlider
{
    Q_OBJECT

public:
    explicit HSlider(QWidget *parent = nullptr);

signals:
    void InSelected();
    void OutSelected();
    void keyPressLeft();
    void keyPressRight();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    FocusedWheel m_wheel;
};
