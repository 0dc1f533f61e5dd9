#pragma once

#include "pagerows.h"
#include "parameterstore.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class MyLineEdit;
class PromptDialog;
class QPushButton;
class QSignalMapper;
class QSlider;
class SystemControl;
class Ui_MainControl;

// The control strip beside the channel tabs: connect, the three master
// volumes with mute, preset save and recall, the settings dialog and the
// language switch. Every volume lives in the store; the strip only shows it.
class MainControl : public QWidget
{
    Q_OBJECT

public:
    enum ConnectState {
        ConnectState_NotConnected,
        ConnectState_Waiting,
        ConnectState_Connected,
        ConnectState_Disconnected,
    };

    explicit MainControl(QWidget *parent = nullptr);
    ~MainControl() override;

    void refreshFromStore();
    void retranslate();

    // The connect button's image and the link label follow the state; the
    // label is translated again from the state on every language change.
    void setConnectState(ConnectState state);
    ConnectState connectState() const { return linkState; }

    SystemControl *systemControl() const { return settings; }

    QPushButton *muteButtonAt(int index) const;
    QSlider *sliderAt(int index) const;
    MyLineEdit *lineEditAt(int index) const;

    // Where the preset commands get their file names: (parent, caption,
    // directory or proposed name, filter) to a path, empty when cancelled.
    // Tests put their own in place of the file dialogs.
    using FileNameChooser =
        std::function<QString(QWidget *, const QString &, const QString &, const QString &)>;
    static FileNameChooser chooseSaveFileName;
    static FileNameChooser chooseOpenFileName;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);
    void CommunicationStart(int type);
    void refreshData();
    void ChangeLanguage(int num);

public slots:
    void on_pushButton_conn_clicked();
    void on_pushButton_save_clicked();
    void on_pushButton_outDevice_clicked();
    void on_pushButton_systemSet_clicked();
    void button_volume_slot(int num);
    void Slider_slot(int num);
    void Edit_slot(int num);
    void Max_VOL_Change(int num);
    void on_pushButton_ChEn_clicked();
    void setFontSize();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void squareConnectButton();
    void showMuteGlyph(int row, int volume);
    void setActionTexts();
    void prompt(const QString &title, const QString &text, int kind);
    void send(const Outgoing &out);

    Ui_MainControl *ui;
    SystemControl *settings;
    PromptDialog *promptDialog;
    std::vector<ValueRow> volumeRows;
    int *maxima[3] = {&musicMaxVolume, &micMaxVolume, &effectMaxVolume};
    bool refreshing = false;
    // Per channel, the volume kept while muted; 0 means not muted.
    int savedVolume[3] = {0, 0, 0};
    Language currentLanguage = Language_Chinese;
    ConnectState linkState = ConnectState_NotConnected;
};
