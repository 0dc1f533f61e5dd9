#pragma once

#include "pagerows.h"

#include <QByteArray>
#include <QList>
#include <QWidget>

#include <vector>

class HSlider;
class MyLineEdit;
class QPushButton;
class QSignalMapper;
class Ui_Microphone;

// The microphone channel's page: mode recall, feedback suppression and the
// low cut, which is also the high-pass corner of the microphone curve. The
// H_Curve row is built but never shown.
class Microphone : public QWidget
{
    Q_OBJECT

public:
    explicit Microphone(QWidget *parent = nullptr);
    ~Microphone() override;

    void refreshFromStore();
    void retranslate();

    QPushButton *modeButtonAt(int index) const;
    QPushButton *inputButtonAt(int index) const;
    // 0 the H_Curve row, 1 the low cut; null otherwise.
    MyLineEdit *lineEditAt(int index) const;
    HSlider *sliderAt(int index) const;

    // Raised by the channel tab while it moves the low-cut slider after a
    // drag on the curve: the tab stores, shows and sends that change itself.
    bool setByChart = false;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

public slots:
    void button_mode_slot(int num);
    void button_input_slot(int num);
    void Edit_slot(int num);
    void Slider_slot(int num);

private:
    enum Row { Row_HCurve = 0, Row_LowCut = 1 };

    void send(const Outgoing &out);
    QList<QPushButton *> modeButtons() const;
    QList<QPushButton *> feedbackButtons() const;

    Ui_Microphone *ui;
    QSignalMapper *modeMapper;
    QSignalMapper *feedbackMapper;
    QSignalMapper *sliderMapper;
    QSignalMapper *editMapper;
    bool editInProgress = false;
    bool refreshing = false;
    // Indexed by Row, as the mappers are.
    std::vector<ValueRow> rows;
};
