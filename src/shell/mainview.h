#pragma once

#include <QByteArray>
#include <QPoint>
#include <QWidget>

class MainControl;
class MainForm;
class PromptDialog;
class ReplyHandler;
class Ui_MainView;

// The whole content of the main window: title bar, control strip and the
// five channel tabs. It routes the link worker's replies and status codes
// into the store and the windows, and fans refresh and retranslation out.
class MainView : public QWidget
{
    Q_OBJECT

public:
    explicit MainView(QWidget *parent = nullptr);
    ~MainView() override;

    void refreshFromStore();
    void retranslate();

    MainForm *channelTab(int channel) const;
    MainControl *controlStrip() const;
    PromptDialog *prompts() const { return promptDialog; }
    // For the exit: the link's replies and status codes change nothing and
    // show nothing from now on.
    void stopHandlingLink() { handlingLink = false; }

    Ui_MainView *ui;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);
    void CommunicationClose();
    void windowChange(int way);
    void titlePull(QPoint pos);
    void ChangeLanguage(int num);

public slots:
    void on_tabWidget_currentChanged(int index);
    void CommunicationData(QByteArray data);
    void CommunicationCheckout(int num);
    void refreshData();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    PromptDialog *promptDialog = nullptr;
    ReplyHandler *replies = nullptr;
    bool handlingLink = true;
};
