#pragma once

#include "pagerows.h"

#include <QByteArray>
#include <QWidget>

#include <optional>
#include <vector>

class HSlider;
class MyLineEdit;
class QSignalMapper;
class Ui_CentreOut;

// The centre output page: the music and microphone levels fed to the centre
// output and the switch that feeds the effect into it. Every operator change
// is stored and sent as one byte write of the centre group.
class CentreOut : public QWidget
{
    Q_OBJECT

public:
    explicit CentreOut(QWidget *parent = nullptr);
    ~CentreOut() override;

    // Shows the store; sends nothing.
    void refreshFromStore();
    // The page has no translated text.
    void retranslate();

    // 0 music, 1 microphone; null for any other index.
    MyLineEdit *lineEditAt(int index) const;
    HSlider *sliderAt(int index) const;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

public slots:
    void Edit_slot(int num);
    void Slider_slot(int num);
    void OnOffCheckedChanged_slot(bool checked);

private:
    Ui_CentreOut *ui;
    QSignalMapper *sliderMapper;
    QSignalMapper *editMapper;
    bool refreshing = false;
    std::vector<ValueRow> rows;
    std::optional<SwitchRow> effectIn;
};
