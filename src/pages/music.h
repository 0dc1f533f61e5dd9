#pragma once

#include "pagerows.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class QPushButton;
class QSignalMapper;
class Ui_Music;

// The text the output-limit field shows for a slider position; empty for a
// position the unit does not have.
QString musicOutLimitText(int position);
// The key shifts of the picker, b5 .. <> .. #5; the store holds the index.
QStringList musicKeyList();

// The music channel's page: mode recall, input, exciter, key shift and output
// limit. Every operator change is stored and sent as one frame; a mode button
// asks the unit for the mode, whose answer refreshes the page.
class Music : public QWidget
{
    Q_OBJECT

public:
    explicit Music(QWidget *parent = nullptr);
    ~Music() override;

    void refreshFromStore();
    void retranslate();

    QPushButton *modeButtonAt(int index) const;
    QPushButton *inputButtonAt(int index) const;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

public slots:
    void button_mode_slot(int num);
    void button_input_slot(int num);
    void on_horizontalSlider_valueChanged(int value);
    void on_lineEdit_editingFinished();
    void OnOffCheckedChanged_slot(bool checked);
    void widget_Tumbler_changed_slot(int index);

private:
    void send(const Outgoing &out);
    QList<QPushButton *> modeButtons() const;
    QList<QPushButton *> inputButtons() const;

    Ui_Music *ui;
    QSignalMapper *modeMapper;
    QSignalMapper *inputMapper;
    bool refreshing = false;
    std::unique_ptr<ValueRow> limitRow;
    std::unique_ptr<SwitchRow> exciterRow;
};
