#pragma once

#include "pagerows.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QWidget>

#include <vector>

class HSlider;
class QLabel;
class QSignalMapper;
class Ui_mode_effect1;
class Ui_mode_effect2;

// How a sub-page row writes its value label.
enum class EffectValueText {
    Plain,         // the value
    EchoDelay,     // the echo delay table, in ms
    TimesThreeMs,  // value x 3 ms
    Milliseconds,  // the value in ms
    TenthsSecond,  // value / 10 s
};

struct EffectRowEntry {
    int param; // in the effect group
    EffectValueText text;
};

// The label text of a row's value.
QString effectValueText(EffectValueText kind, int value);

// The echo and reverb sub-pages of the effect page: one slider and value
// label per row of a table, over one store array that all sub-pages of a
// class share. Each slider step is stored, shown and sent as a byte write.
class ModeEffectPage : public QWidget
{
    Q_OBJECT

public:
    void refreshFromStore();
    // The sliders no longer move by hand and the values show in orange; a
    // refresh still sets them.
    void setReadOnly();
    void retranslate() {}

    HSlider *sliderAt(int index) const;
    QLabel *valueLabelAt(int index) const;

    // Delay code 0..15 in ms; any other code comes back unchanged.
    static int echoDelayMs(int code);

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

public slots:
    void Slider_slot(int num);

protected:
    explicit ModeEffectPage(QWidget *parent);

    // Row i is the form's horizontalSlider_<i+1> with label_<i+1>, over store[i].
    void buildRows(const EffectRowEntry *entries, int count, int *store);

private:
    QSignalMapper *sliderMapper;
    QList<HSlider *> sliders;
    QList<QLabel *> labels;
    std::vector<ValueRow> rows;
    bool refreshing = false;
};

// The sub-page of the karaoke modes: eight echo rows over modeEffect1Values.
class mode_effect1 : public ModeEffectPage
{
    Q_OBJECT

public:
    explicit mode_effect1(QWidget *parent = nullptr);
    ~mode_effect1() override;

    Ui_mode_effect1 *ui;
};

// The sub-page of the effect modes: ten echo and reverb rows over modeEffect2Values.
class mode_effect2 : public ModeEffectPage
{
    Q_OBJECT

public:
    explicit mode_effect2(QWidget *parent = nullptr);
    ~mode_effect2() override;

    Ui_mode_effect2 *ui;
};
