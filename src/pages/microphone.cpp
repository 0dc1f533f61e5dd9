/*
 * Builds the microphone page: six mode buttons and four feedback buttons that send their index on
 * click, and two ValueRow rows, H_Curve and low cut, each tying a field, a slider and a store
 * value to a byte write. Signal mappers turn each widget's signal into an index, so Edit_slot and
 * Slider_slot find the row by the Row enum. The button slots check the refreshing flag raised by
 * refreshFromStore before they send. editInProgress and setByChart stop slider moves caused by a
 * field commit or a curve drag from being committed again.
 */
#include "microphone.h"

#include "chartglue.h"
#include "communicationthread.h"
#include "conversions.h"
#include "frames.h"
#include "hslider.h"
#include "mapperhelper.h"
#include "mylineedit.h"
#include "parameterstore.h"
#include "ui_microphone.h"

#include <QCoreApplication>
#include <QIntValidator>
#include <QScopedValueRollback>
#include <QSignalMapper>

namespace {

constexpr int ParamLowCut = 0x02;
constexpr int ParamFeedback = 0x03;
constexpr int ParamHCurve = 0x04;
constexpr int LowCutMinHz = 20;
constexpr int LowCutMaxHz = 200;
constexpr int HCurveMax = 3;

} // namespace

Microphone::Microphone(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_Microphone)
    , modeMapper(new QSignalMapper(this))
    , feedbackMapper(new QSignalMapper(this))
    , sliderMapper(new QSignalMapper(this))
    , editMapper(new QSignalMapper(this))
{
    ui->setupUi(this);

    const QList<QPushButton *> modes = modeButtons();
    for (int i = 0; i < modes.size(); ++i)
        mapperHelper.bindClicked(modes[i], modeMapper, i);
    connect(modeMapper, &QSignalMapper::mappedInt, this, &Microphone::button_mode_slot);

    // Validators limit typing to the row ranges: 0 to 3 for H_Curve and 20 to 200 for the low cut.
    ui->lineEdit_1->setValidator(plainIntValidator(0, HCurveMax, this));
    ui->lineEdit_2->setValidator(plainIntValidator(LowCutMinHz, LowCutMaxHz, this));

    mapperHelper.bindEditingFinished(ui->lineEdit_1, editMapper, Row_HCurve);
    mapperHelper.bindValueChanged(ui->horizontalSlider_1, sliderMapper, Row_HCurve);
    mapperHelper.bindEditingFinished(ui->lineEdit_2, editMapper, Row_LowCut);
    mapperHelper.bindValueChanged(ui->horizontalSlider_2, sliderMapper, Row_LowCut);
    connect(editMapper, &QSignalMapper::mappedInt, this, &Microphone::Edit_slot);
    connect(sliderMapper, &QSignalMapper::mappedInt, this, &Microphone::Slider_slot);

    const QList<QPushButton *> feedback = feedbackButtons();
    for (int i = 0; i < feedback.size(); ++i)
        mapperHelper.bindClicked(feedback[i], feedbackMapper, i);
    connect(feedbackMapper, &QSignalMapper::mappedInt, this, &Microphone::button_input_slot);

    connect(this, &Microphone::CommunicationWrite, CommunicationThread::instance(),
            &CommunicationThread::Write);

    const Sender sender = [this](const Outgoing &out) { send(out); };
    ValueRowParts hCurve;
    hCurve.edit = ui->lineEdit_1;
    hCurve.slider = ui->horizontalSlider_1;
    hCurve.store = &micHCurve;
    // Accepts a trailing "dB" and keeps the value within 0 to 3.
    hCurve.parse = [](const QString &text) { return parseIntWithSuffix(text, "dB", 0, HCurveMax); };
    hCurve.format = [](int v) { return QString::number(v) + QStringLiteral("dB"); };
    hCurve.frame = [](int v) { return byteWrite(ParamGroup_Microphone, ParamHCurve, v); };

    ValueRowParts lowCut;
    lowCut.edit = ui->lineEdit_2;
    lowCut.slider = ui->horizontalSlider_2;
    lowCut.store = &micLowCut;
    lowCut.parse = [](const QString &text) { return parseFreqIndex(text, LowCutMinHz, LowCutMaxHz); };
    lowCut.format = freqIndexText;
    lowCut.frame = [](int v) { return byteWrite(ParamGroup_Microphone, ParamLowCut, v); };
    // A refresh leaves the repaint to the channel tab, which repaints once
    // all of its parts are set.
    lowCut.applied = [this](int v) {
        // Moves the microphone curve's high-pass corner to the index's frequency, repainting only
        // outside a refresh.
        chartSetCorner(Channel_Microphone, CornerSide_HighPass, freqIndexToHz(v), !refreshing);
    };

    rows.reserve(2);
    // Pushed in Row order, so the mapper index of a widget is its row's index here.
    rows.emplace_back(hCurve, sender, &refreshing);
    rows.emplace_back(lowCut, sender, &refreshing);

    // The H_Curve row stays wired and stored but is hidden.
    ui->label_2->hide();
    ui->horizontalSlider_1->hide();
    ui->lineEdit_1->hide();
}

Microphone::~Microphone()
{
    // Closing the page takes the focus from a field, which finishes its
    // editing after this object is gone.
    editMapper->disconnect(this);
    delete ui;
}

void Microphone::send(const Outgoing &out)
{
    emit CommunicationWrite(out.flag, out.data);
}

QList<QPushButton *> Microphone::modeButtons() const
{
    return {ui->pushButton_mode_1, ui->pushButton_mode_2, ui->pushButton_mode_3,
            ui->pushButton_mode_4, ui->pushButton_mode_5, ui->pushButton_mode_6};
}

QList<QPushButton *> Microphone::feedbackButtons() const
{
    return {ui->pushButton_input_1, ui->pushButton_input_2, ui->pushButton_input_3,
            ui->pushButton_input_4};
}

QPushButton *Microphone::modeButtonAt(int index) const
{
    return modeButtons().value(index, nullptr);
}

QPushButton *Microphone::inputButtonAt(int index) const
{
    return feedbackButtons().value(index, nullptr);
}

MyLineEdit *Microphone::lineEditAt(int index) const
{
    switch (index) {
    case Row_HCurve:
        return ui->lineEdit_1;
    case Row_LowCut:
        return ui->lineEdit_2;
    }
    return nullptr;
}

HSlider *Microphone::sliderAt(int index) const
{
    switch (index) {
    case Row_HCurve:
        return ui->horizontalSlider_1;
    case Row_LowCut:
        return ui->horizontalSlider_2;
    }
    return nullptr;
}

void Microphone::button_mode_slot(int num)
{
    micMode = num;
    // Stores and highlights the mode even during a refresh; only the recall write is held back.
    showSelected(modeButtons(), micMode);
    if (!refreshing)
        send(modeRecall(ParamGroup_MicrophoneMode, micMode));
}

void Microphone::button_input_slot(int num)
{
    micFeedback = num;
    // The button index itself is the stored and sent feedback value, 0 to 3.
    showSelected(feedbackButtons(), micFeedback);
    if (!refreshing)
        send(byteWrite(ParamGroup_Microphone, ParamFeedback, micFeedback));
}

void Microphone::Edit_slot(int num)
{
    ValueRow *row = rowAt(rows, num);
    if (!row)
        return;
    // Raised while the text is committed, so a slider move it causes is skipped by Slider_slot
    // instead of being committed twice.
    const QScopedValueRollback<bool> guard(editInProgress, true);
    row->commitText();
}

void Microphone::Slider_slot(int num)
{
    // Skips moves made by an edit commit or by the channel tab after a curve drag; both are
    // already stored and sent.
    if (editInProgress || setByChart)
        return;
    ValueRow *row = rowAt(rows, num);
    if (row)
        row->commitSlider(sliderAt(num)->value());
}

void Microphone::refreshFromStore()
{
    const QScopedValueRollback<bool> guard(refreshing, true);
    showSelected(feedbackButtons(), micFeedback);
    showSelected(modeButtons(), micMode);
    // The refreshing guard is passed to each row and read by the low cut's applied callback, so
    // the corner moves without a repaint.
    for (ValueRow &row : rows)
        row.refresh();
}

void Microphone::retranslate()
{
    ui->label_3->setText(QCoreApplication::translate("QLabel", "话筒低切："));
    ui->label_4->setText(QCoreApplication::translate("QLabel", "话筒反馈："));
    ui->label->setText(QCoreApplication::translate("QLabel", "话筒模式："));
}
