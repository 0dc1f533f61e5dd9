#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class PromptDialog;
}

// Which icon a prompt shows. Kept a plain int: any other value leaves the
// icon as the previous message set it.
using PromptKind = int;
enum : PromptKind {
    PromptKind_Error = 0,
    PromptKind_Info = 1,
};

// The label's pixel size for a screen of the given logical DPI: 11 points,
// truncated, so that the text keeps its size whatever font the form names.
int promptLabelPixelSize(qreal logicalDpi);

// The small modal message window: an icon, one or two lines of blue text
// and an OK button. Its owners create one and reuse it for every message.
class PromptDialog : public QDialog
{
    Q_OBJECT

public:
    PromptDialog(const QString &title, const QString &text, PromptKind kind, QWidget *parent = nullptr);
    ~PromptDialog() override;

    void setMessage(const QString &title, const QString &text, PromptKind kind);

private:
    Ui::PromptDialog *ui;
};
