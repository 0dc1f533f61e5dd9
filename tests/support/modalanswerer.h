#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QFileDialog;

// The icon of a prompt, as its icon button's style sheet names it, and the
// stand-in icon of a standard message box.
inline const QString errorIcon = QStringLiteral("border-image: url(:/Image/img/error1.png);");
inline const QString infoIcon = QStringLiteral("border-image: url(:/Image/img/devices1.png);");
inline const QString messageBox = QStringLiteral("message box");

// One modal window the operator answered: a prompt or a message box.
struct Shown {
    QString title;
    QString text;
    QString icon;
    bool operator==(const Shown &o) const { return title == o.title && text == o.text && icon == o.icon; }
};

Q_DECLARE_METATYPE(Shown)

char *toString(const Shown &s);

// Answers every modal window as it opens, the way the operator does, and
// keeps what each one showed: a prompt with its OK button, a message box
// with the button named `boxAnswer` (its OK button while that is empty).
// File dialogs go to onFileDialog, or are cancelled.
class ModalAnswerer : public QObject
{
public:
    ModalAnswerer();

    // Waits until `count` windows have been answered.
    bool waitForShown(int count, int timeoutMs = 20000) const;

    QList<Shown> shown;
    QString boxAnswer;
    std::function<void(QFileDialog *)> onFileDialog;

private:
    void answer();

    QTimer timer;
};
