/*
 * Two equaliser dialogs, one for music and one for the microphone, each built from its generated
 * form with only a close button and a fixed title. Ctrl+M closes the music dialog and Ctrl+H the
 * microphone one; each owns its form object and deletes it on destruction.
 */
#include "eqdialogs.h"

#include "ui_microphoneeqdialog.h"
#include "ui_musiceqdialog.h"

#include <QKeyEvent>

namespace {

bool isControlKey(const QKeyEvent *event, int key)
{
    // Other modifiers held with Ctrl still match, since only the Control bit is tested.
    return event->key() == key && (event->modifiers() & Qt::ControlModifier);
}

} // namespace

MusicEQDialog::MusicEQDialog(QWidget *parent) : QDialog(parent), ui(new Ui::MusicEQDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Music EQ"));
}

MusicEQDialog::~MusicEQDialog()
{
    delete ui;
}

void MusicEQDialog::keyPressEvent(QKeyEvent *event)
{
    // Other keys go to QWidget's handler rather than QDialog's, which is how Escape and Enter skip
    // the dialog's own closing.
    if (isControlKey(event, Qt::Key_M))
        close();
    else
        QWidget::keyPressEvent(event);
}

MicrophoneEQDialog::MicrophoneEQDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::MicrophoneEQDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Microphone EQ"));
}

MicrophoneEQDialog::~MicrophoneEQDialog()
{
    delete ui;
}

void MicrophoneEQDialog::keyPressEvent(QKeyEvent *event)
{
    if (isControlKey(event, Qt::Key_H))
        close();
    else
        QWidget::keyPressEvent(event);
}
