#pragma once

#include <QPushButton>

// A push button that reports a double click (the title bar's image button
// closes the program on it) and ignores drags while held.
class MyButton : public QPushButton
{
    Q_OBJECT

public:
    explicit MyButton(QWidget *parent = nullptr);

signals:
    void execClose();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};
