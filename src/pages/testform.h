#pragma once

#include <QWidget>

class Ui_TestForm;

// An early sketch of the music page's input and mode rows; no window shows it.
class TestForm : public QWidget
{
    Q_OBJECT

public:
    explicit TestForm(QWidget *parent = nullptr);
    ~TestForm() override;

private:
    Ui_TestForm *ui;
};
