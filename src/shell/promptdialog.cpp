/*
 * Builds the modal prompt window with a fixed size, wrapped blue label text in a fixed-pixel font,
 * and an icon for the kind; setMessage refreshes the title, text and icon each time the dialog is
 * reused.
 */
#include "promptdialog.h"
#include "ui_promptdialog.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>

namespace {

void showKindIcon(QPushButton *icon, PromptKind kind)
{
    if (kind == PromptKind_Error)
        icon->setStyleSheet(QStringLiteral("border-image: url(:/Image/img/error1.png);"));
    else if (kind == PromptKind_Info)
        icon->setStyleSheet(QStringLiteral("border-image: url(:/Image/img/devices1.png);"));
}

} // namespace

int promptLabelPixelSize(qreal logicalDpi)
{
    // At 96 DPI: 96*11/72 = 14.67, truncated to 14 pixels.
    return static_cast<int>(logicalDpi * 11 / 72);
}

PromptDialog::PromptDialog(const QString &title, const QString &text, PromptKind kind, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::PromptDialog)
{
    ui->setupUi(this);
    setFixedSize(404, 123);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui->label->setWordWrap(true);
    setMessage(title, text, kind);
    ui->label->setStyleSheet(QStringLiteral("color: rgb(2, 124, 255)"));

    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 96 DPI is assumed.
    font.setPixelSize(promptLabelPixelSize(screen ? screen->logicalDotsPerInch() : 96));
    ui->label->setFont(font);
}

PromptDialog::~PromptDialog()
{
    delete ui;
}

void PromptDialog::setMessage(const QString &title, const QString &text, PromptKind kind)
{
    setWindowTitle(title);
    ui->label->setText(text);
    showKindIcon(ui->pushButton, kind);
}
