#pragma once

#include "pagerows.h"

#include <QByteArray>
#include <QList>
#include <QWidget>

#include <vector>

class HSlider;
class ModeEffectPage;
class MyLineEdit;
class QPushButton;
class QSignalMapper;
class QStackedLayout;
class Ui_Effect;

// The page of the effect channel: the effect mode with its echo and reverb
// sub-page, and the reverb and echo low and high cuts. The reverb cuts only
// apply to the EFF modes and are disabled in the KTV modes.
class Effect : public QWidget
{
    Q_OBJECT

public:
    explicit Effect(QWidget *parent = nullptr);
    ~Effect() override;

    void refreshFromStore();
    void retranslate();

    QPushButton *modeButtonAt(int index) const;
    MyLineEdit *lineEditAt(int index) const;
    HSlider *sliderAt(int index) const;

    Ui_Effect *ui;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

public slots:
    void button_mode_slot(int num);
    void Edit_slot(int num);
    void Slider_slot(int num);

private:
    void showMode(int mode);

    QList<QPushButton *> modeButtons;
    QList<ModeEffectPage *> subPages;
    QStackedLayout *stack;
    QSignalMapper *modeMapper;
    QSignalMapper *editMapper;
    QSignalMapper *sliderMapper;
    std::vector<ValueRow> cuts;
    bool refreshing = false;
};
