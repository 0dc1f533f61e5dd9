/*
 * Answers modal windows by polling: the constructor starts a 5 ms timer, and each tick looks at
 * the application's active modal widget, records a Shown entry for a prompt or a message box and
 * then closes it. Tests read `shown`, or block in waitForShown until enough entries have arrived.
 */
#include "modalanswerer.h"

#include "promptdialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

char *toString(const Shown &s)
{
    // All three fields are joined with " | ", so a failed comparison prints each of them.
    return QTest::toString(QStringList{s.title, s.text, s.icon}.join(" | "));
}

ModalAnswerer::ModalAnswerer()
{
    connect(&timer, &QTimer::timeout, this, &ModalAnswerer::answer);
    timer.start(5);
}

bool ModalAnswerer::waitForShown(int count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return shown.size() >= count; }, timeoutMs);
}

void ModalAnswerer::answer()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (auto *prompt = qobject_cast<PromptDialog *>(modal)) {
        shown.append({prompt->windowTitle(), prompt->findChild<QLabel *>("label")->text(),
                      prompt->findChild<QPushButton *>("pushButton")->styleSheet()});
        prompt->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        shown.append({box->windowTitle(), box->text(), messageBox});
        // With boxAnswer empty, the OK button is picked before the loop and the loop keeps it.
        // Otherwise the first button whose text equals boxAnswer is taken.
        QAbstractButton *choice = boxAnswer.isEmpty() ? box->button(QMessageBox::Ok) : nullptr;
        for (QAbstractButton *b : box->buttons()) {
            if (!choice && b->text() == boxAnswer)
                choice = b;
        }
        // A box without the answer asked for must not hold the test up.
        if (choice)
            choice->click();
        else
            box->done(-1);
    } else if (auto *files = qobject_cast<QFileDialog *>(modal)) {
        if (onFileDialog)
            onFileDialog(files);
        else
            files->reject();
    }
}
