/*
 * Builds the test form's widgets from its generated Ui class.
 */
#include "testform.h"

#include "ui_testform.h"

TestForm::TestForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_TestForm)
{
    ui->setupUi(this);
}

TestForm::~TestForm()
{
    delete ui;
}
