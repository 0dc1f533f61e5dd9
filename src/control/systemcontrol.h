#pragma once

#include "pagerows.h"

#include <QByteArray>
#include <QDialog>

#include <array>
#include <vector>

class HSlider;
class MyLineEdit;
class QComboBox;
class Ui_SystemControl;

// The unit's system settings: maximum and power-on volume of music,
// microphone and effect (a power-on volume never above its maximum), the
// power-on modes, system mute and panel lock. Every change is stored and sent
// at once; there is no OK or Cancel.
class SystemControl : public QDialog
{
    Q_OBJECT

public:
    explicit SystemControl(QWidget *parent = nullptr);
    ~SystemControl() override;

    void refreshFromStore();
    void retranslate();
    void setFontSize();

    // Rows 0..2 are the maxima, 3..5 the power-on volumes.
    MyLineEdit *lineEditAt(int index) const;
    HSlider *sliderAt(int index) const;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);
    void ChangeLanguage(int num);
    void Max_VOL_Change(int num);

public slots:
    void Edit_slot(int num);
    void Slider_slot(int num);
    void comboBox_slot(int num);
    void MuteOnOffCheckedChanged_slot(bool checked);
    void LockOnOffCheckedChanged_slot(bool checked);

private:
    void send(const Outgoing &out);
    void fillLanguageCombo();

    Ui_SystemControl *ui;
    std::array<MyLineEdit *, 6> edits;
    std::array<HSlider *, 6> sliders;
    std::array<QComboBox *, 3> modeCombos;
    std::vector<ValueRow> volumeRows;
    std::vector<SwitchRow> switchRows;
    bool refreshing = false;
    int languageIndex = 0;
};
