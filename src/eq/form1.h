#pragma once

#include "mapperhelper.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

class QSignalMapper;
class Ui_Form1;

// The band table of one channel: frequency, Q and gain fields and a gain
// slider per band. Every change is clamped, stored in the channel's EQ
// record, shown on the channel's curve view and sent to the unit as one EQ
// band frame; the table keeps no values of its own.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(int channel, QWidget *parent = nullptr);
    ~Form1() override;

    void setEqTypeMode(int mode); // 1 parametric, 2 graphic
    void focusBandSlider(int band);
    void refreshFromStore();
    void retranslate();

    int liveBandCount() const { return bandCount; }

    Ui_Form1 *ui;
    // Raised by the channel tab around its own writes after a curve edit.
    bool setByChart = false;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

public slots:
    void LineEdit_Freq_slot(int num);
    void LineEdit_QValue_slot(int num);
    void LineEdit_Gain_slot(int num);
    void LineSlider_Gain_slot(int num);
    void LineButton_Pass_slot(int num);
    void IsChart_SelectedFocus_slot(int num);
    void IsChart_LeaveFocus_slot(int num);
    void LineEdit_Freq_To_slot(int num);
    void LineEdit_QValue_To_slot(int num);
    void LineEdit_Gain_To_slot(int num);
    void LineEdit_Freq_Down_slot(int num);
    void LineEdit_QValue_Down_slot(int num);
    void LineEdit_Gain_Down_slot(int num);
    void LineEdit_Freq_PressTo_slot(int num);
    void LineEdit_QValue_PressTo_slot(int num);
    void LineEdit_Gain_PressTo_slot(int num);
    void LineEdit_Freq_PressDown_slot(int num);
    void LineEdit_QValue_PressDown_slot(int num);
    void LineEdit_Gain_PressDown_slot(int num);
    void LineEdit_Freq_PressPgUp_slot(int num);
    void LineEdit_QValue_PressPgUp_slot(int num);
    void LineEdit_Gain_PressPgUp_slot(int num);
    void LineEdit_Freq_PressPgDn_slot(int num);
    void LineEdit_QValue_PressPgDn_slot(int num);
    void LineEdit_Gain_PressPgDn_slot(int num);
    void LineEdit_Freq_PressHome_slot(int num);
    void LineEdit_QValue_PressHome_slot(int num);
    void LineEdit_Gain_PressHome_slot(int num);
    void LineEdit_Freq_PressEnd_slot(int num);
    void LineEdit_QValue_PressEnd_slot(int num);
    void LineEdit_Gain_PressEnd_slot(int num);
    void LineEdit_Freq_PressLeft_slot(int num);
    void LineEdit_QValue_PressLeft_slot(int num);
    void LineEdit_Gain_PressLeft_slot(int num);
    void LineEdit_Freq_PressRight_slot(int num);
    void LineEdit_QValue_PressRight_slot(int num);
    void LineEdit_Gain_PressRight_slot(int num);
    void LineSlider_Gain_PressLeft_slot(int num);
    void LineSlider_Gain_PressRight_slot(int num);

private:
    enum Field { FreqField, QField, GainField, SliderField };
    struct EditMappers {
        QSignalMapper *wheelTo, *wheelDown, *pressTo, *pressDown, *pgUp, *pgDn, *home, *end, *left, *right;
    };

    QWidget *fieldWidget(Field field, int band) const;
    void focusField(Field field, int band);
    void goHome(Field field, int num);
    void goEnd(Field field, int num);
    void goLeft(Field field, int num);
    void goRight(Field field, int num);

    void stepBand(Field field, int num, int direction);
    // qFormat 'g' shows a Q as stored, 'f' with the one decimal a step leaves.
    void commitBand(int num, Field field, float value, char qFormat = 'g');
    void showField(int num, Field field, char qFormat = 'g');
    void showOnCurve(int num, Field field);
    bool focusWentToCurve() const;
    void applyBandStyles(int band, bool highlighted);
    void applyLiveBandRule();
    void sendBand(int num);
    QSignalMapper *newMapper(const char *slot);
    EditMappers editMappers(const char *field);

    MapperHelper binder;
    bool refreshing = false;
    int highlightedBand = -1;
    int bandCount = 0;
    int channel = 0;

    QString editStyleNormal;
    QString editStyleHighlighted;
    QString editStyleGraphic;
    QString editStyleHidden;
    QString sliderStyleNormal;
    QString sliderStyleHighlighted;
    QString labelStyleNormal;
    QString labelStyleHighlighted;
};

// The slider position of a gain: 0..120 for -12..+12 dB in 0.2 dB steps,
// rounded to the nearest position.
int gainSliderPosition(float gain);
