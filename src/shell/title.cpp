/*
 * Sets up the custom title bar's icon buttons and turns their clicks and mouse drags into signals
 * for the main window. The maximise button keeps its own windowMode to choose both the command and
 * its icon; drags track a last position that moves on only when an offset is emitted.
 */
#include "title.h"
#include "ui_title.h"

#include "communicationthread.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

namespace {

const QSize windowButtonIconSize(20, 15);

} // namespace

Title::Title(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Title)
{
    ui->setupUi(this);
    // The logo button's execClose ends in the same close command as the close button.
    connect(ui->pushButton_Img, &MyButton::execClose, this, &Title::on_pushButton_Close_clicked);
    connect(this, &Title::CommunicationWrite, CommunicationThread::instance(),
            &CommunicationThread::Write);

    minIcon = QIcon(QStringLiteral(":/Image/img/white_min.png"));
    maxIcon = QIcon(QStringLiteral(":/Image/img/white_max.png"));
    closeIcon = QIcon(QStringLiteral(":/Image/img/white_close.png"));
    restoreIcon = QIcon(QStringLiteral(":/Image/img/white_restore.png"));
    logoIcon = QIcon(QStringLiteral(":/Image/img/logo.ico"));

    const std::pair<QPushButton *, const QIcon *> buttons[] = {
        {ui->pushButton_Min, &minIcon},
        {ui->pushButton_Max, &maxIcon},
        {ui->pushButton_Close, &closeIcon},
    };
    for (const auto &[button, icon] : buttons) {
        button->setIcon(*icon);
        button->setIconSize(windowButtonIconSize);
        button->setFlat(true);
    }
    ui->pushButton_Img->setIcon(logoIcon);
    ui->pushButton_Img->setIconSize(QSize(23, 17));
    ui->pushButton_Img->setFlat(true);
}

Title::~Title()
{
    delete ui;
}

void Title::on_pushButton_Min_clicked()
{
    emit windowChange(WindowCommand_Minimise);
}

void Title::on_pushButton_Max_clicked()
{
    // Toggles between maximise and normal; any other windowMode returns without changing the icon.
    if (windowMode == WindowCommand_Normal) {
        emit windowChange(WindowCommand_Maximise);
        windowMode = WindowCommand_Maximise;
        ui->pushButton_Max->setIcon(restoreIcon);
    } else if (windowMode == WindowCommand_Maximise) {
        emit windowChange(WindowCommand_Normal);
        windowMode = WindowCommand_Normal;
        ui->pushButton_Max->setIcon(maxIcon);
    } else {
        return;
    }
    ui->pushButton_Max->setIconSize(windowButtonIconSize);
    ui->pushButton_Max->setFlat(true);
}

void Title::on_pushButton_Close_clicked()
{
    emit windowChange(WindowCommand_Close);
}

void Title::on_pushButton_title1_clicked()
{
    dragging = true;
    lastDragPos = QCursor::pos();
}

void Title::on_pushButton_title1_released()
{
    dragging = false;
}

void Title::mousePressEvent(QMouseEvent *event)
{
    dragging = true;
    // Global positions, so moving the window under the cursor does not change the offset.
    lastDragPos = event->globalPos();
}

void Title::mouseReleaseEvent(QMouseEvent *)
{
    dragging = false;
}

void Title::mouseDoubleClickEvent(QMouseEvent *)
{
    // A double click acts like the maximise button.
    on_pushButton_Max_clicked();
}

void Title::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging)
        return;
    // Example with a drag distance of 10: a move of (3,4) gives 7 and emits nothing; a later one
    // reaching (6,8) gives 14, emits (6,8) and makes that point the new anchor.
    const QPoint offset = event->globalPos() - lastDragPos;
    // Small movements add up until they pass the drag distance.
    if (offset.manhattanLength() <= QApplication::startDragDistance())
        return;
    emit titlePull(offset);
    lastDragPos = event->globalPos();
}
