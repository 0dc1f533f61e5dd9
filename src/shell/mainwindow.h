#pragma once

#include <QByteArray>
#include <QMainWindow>
#include <QPoint>

class MainView;
class MicrophoneEQDialog;
class MusicEQDialog;
class QStackedLayout;
class QTranslator;

namespace Ui {
class MainWindow;
}

// The program's only top-level window: frameless, driven by its title bar's
// relayed signals. It switches the language, and asks before the program
// ends, ending the unit's link first.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void setTranslator(QTranslator *translator);
    void retranslate();
    MainView *view() const { return mainView; }

    // How long the exit waits for the unit to acknowledge link off.
    static constexpr int exitWaitMs = 1000;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

public slots:
    void windowChange(int way);
    void titlePull(QPoint pos);
    void LanguageChange(int num);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;
    void changeEvent(QEvent *event) override;

private:
    bool confirmExit();
    void endLinkBeforeExit();

    Ui::MainWindow *ui;
    QStackedLayout *stackedLayout = nullptr;
    MainView *mainView = nullptr;
    QTranslator *translator = nullptr;
    MusicEQDialog *musicEqDialog = nullptr;
    MicrophoneEQDialog *microphoneEqDialog = nullptr;
    bool exitWaiting = false;
};
