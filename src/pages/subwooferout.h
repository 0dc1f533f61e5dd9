#pragma once

#include "pagerows.h"

#include <QByteArray>
#include <QWidget>

#include <optional>
#include <vector>

class HSlider;
class MyLineEdit;
class QSignalMapper;
class Ui_SubwooferOut;

// The subwoofer output page: low and high cut (20..400 Hz, never crossing),
// the two subwoofer levels and the phase inversion. The cuts are also the
// corners of the subwoofer curve, which the page keeps in step.
class SubwooferOut : public QWidget
{
    Q_OBJECT

public:
    explicit SubwooferOut(QWidget *parent = nullptr);
    ~SubwooferOut() override;

    // Shows the store and puts the curve corners on the cuts without
    // repainting the curve; sends nothing.
    void refreshFromStore();
    void retranslate();

    // 0 low cut, 1 high cut, 2 SUB VOL, 3 SUB MIC ON VOL; null otherwise.
    MyLineEdit *lineEditAt(int index) const;
    HSlider *sliderAt(int index) const;

    // Raised by the channel tab while it moves a cut slider after a corner
    // drag on the curve; it stores, shows and sends the cut itself.
    bool setByChart = false;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

public slots:
    void Edit_slot(int num);
    void Slider_slot(int num);
    void OnOffCheckedChanged_slot(bool checked);

private:
    Ui_SubwooferOut *ui;
    QSignalMapper *sliderMapper;
    QSignalMapper *editMapper;
    bool refreshing = false;
    std::vector<ValueRow> rows;
    std::optional<SwitchRow> invert;
};
