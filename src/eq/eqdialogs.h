#pragma once

#include <QDialog>

namespace Ui {
class MusicEQDialog;
class MicrophoneEQDialog;
}

// Stand-ins for separate equaliser windows of the music and microphone
// channels; each closes on its own shortcut, and Escape or Enter leave it open.
class MusicEQDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MusicEQDialog(QWidget *parent = nullptr);
    ~MusicEQDialog() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Ui::MusicEQDialog *ui;
};

class MicrophoneEQDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MicrophoneEQDialog(QWidget *parent = nullptr);
    ~MicrophoneEQDialog() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Ui::MicrophoneEQDialog *ui;
};
