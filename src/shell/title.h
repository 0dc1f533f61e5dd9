#pragma once

#include <QByteArray>
#include <QIcon>
#include <QPoint>
#include <QWidget>

namespace Ui {
class Title;
}

// Window command codes of windowChange(int).
enum WindowCommand {
    WindowCommand_Close = 0,
    WindowCommand_Minimise = 1,
    WindowCommand_Maximise = 2,
    WindowCommand_Normal = 3,
};

// The frameless main window's own title bar. It never acts on the window:
// it reports the window buttons as windowChange and drags as titlePull.
class Title : public QWidget
{
    Q_OBJECT

public:
    explicit Title(QWidget *parent = nullptr);
    ~Title() override;

    // Nothing in the form is named for these; they stay outside the slots so
    // that the form's connection by name has nothing to look for.
    void on_pushButton_title1_clicked();
    void on_pushButton_title1_released();

signals:
    void windowChange(int way);
    void titlePull(QPoint pos);
    void CommunicationWrite(QByteArray flag, QByteArray data);

public slots:
    void on_pushButton_Min_clicked();
    void on_pushButton_Max_clicked();
    void on_pushButton_Close_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    Ui::Title *ui;
    bool dragging = false;
    QPoint lastDragPos;
    // As far as the bar knows: only its own toggle changes it.
    int windowMode = WindowCommand_Normal;
    QIcon minIcon;
    QIcon maxIcon;
    QIcon closeIcon;
    QIcon restoreIcon;
    QIcon logoIcon;
};
