#pragma once

#include "chartmath.h"

#include <QByteArray>
#include <QWidget>

class CentreOut;
class Effect;
class Form1;
class Microphone;
class Music;
class QStackedLayout;
class SubwooferOut;
class Ui_MainForm;
struct Outgoing;

// Tabs built so far; a tab built without a channel takes the next one.
extern int channelTabCount;

// One channel tab: the channel's page, its band table and its curve view.
// Curve edits are stored, shown in the band table or the page and sent here;
// EQ reset and bypass act on the tab's own channel.
class MainForm : public QWidget
{
    Q_OBJECT

public:
    // The channel comes from channelTabCount, counted modulo the five
    // channels, so that a second tab view numbers its tabs afresh.
    explicit MainForm(QWidget *parent = nullptr);
    MainForm(int channel, QWidget *parent);
    ~MainForm() override;

    void refreshFromStore();
    void retranslate();

    int channelIndex() const { return channel; }
    QWidget *page() const;

    Ui_MainForm *ui;
    QStackedLayout *pageLayout = nullptr;
    QStackedLayout *bandTableLayout = nullptr;
    Music *music = nullptr;
    Microphone *microphone = nullptr;
    Effect *effect = nullptr;
    CentreOut *centreOut = nullptr;
    SubwooferOut *subwooferOut = nullptr;
    Form1 *form1 = nullptr;

signals:
    void EQ_ViewSizeChange();
    void CommunicationWrite(QByteArray flag, QByteArray data);

public slots:
    void selectChang(int num);
    void EQ_ValueChange(GEQ_Param Param);
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    void build();
    void send(const Outgoing &out);
    void storeBandFromChart(int band, const GEQ_Param &param);
    void storeCutFromChart(int handle, int hz);
    void showEqType();

    int channel = 0;
    int selectedHandle = -1;
};
