#pragma once

#include "outgoing.h"
#include "promptdialog.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

// The states of the control strip's connect indicator, in the strip's order.
enum LinkIndicator {
    LinkIndicator_NotConnected,
    LinkIndicator_Waiting,
    LinkIndicator_Connected,
    LinkIndicator_Disconnected,
};

// Turns what the link worker reports (matched replies and status codes) into
// the system's state: the connect sequence, the parameter store, refreshes,
// the connect indicator and prompts. It reaches the rest of the program only
// through the operations it is given.
class ReplyHandler : public QObject
{
    Q_OBJECT

public:
    struct Operations {
        std::function<void(const Outgoing &)> send;
        std::function<void()> closeLink;
        // Every channel tab, then the control strip.
        std::function<void()> refreshAll;
        std::function<void(int channel)> refreshTab;
        // Modal: returns when the operator has closed the prompt.
        std::function<void(const QString &title, const QString &text, PromptKind kind)> prompt;
        std::function<void(LinkIndicator)> showLinkState;
        std::function<int()> linkType;
    };

    explicit ReplyHandler(Operations operations, QObject *parent = nullptr);

    // Whether the program has asked the unit for link off and not yet seen
    // it answered or given up.
    bool linkOffPending() const { return linkOffAsked; }

public slots:
    void CommunicationData(QByteArray reply);
    void CommunicationCheckout(int num);
    // Every frame another sender emits passes here, so that a link off that
    // the unit never answers can still end the link.
    void frameSent(QByteArray flag, QByteArray data);

private:
    void linkAcknowledged(int y);
    void blockAnswered(int block);
    void linkClosed(LinkIndicator state);
    void requestBlock(int block);

    Operations ops;
    bool linkOffAsked = false;
};

// A prompt as the tab view shows it: modal, waiting for the operator. One
// raised while the dialog is already open only changes its message. Inline,
// so that the handler itself builds and runs without any widget.
inline void showPrompt(PromptDialog &dialog, const QString &title, const QString &text, PromptKind kind)
{
    dialog.setMessage(title, text, kind);
    if (dialog.isVisible())
        return;
    dialog.setModal(true);
    dialog.exec();
}

// The whole parameter block (10, n, data) that `reply` holds, or 0: a block
// counts only at its full length.
int wholeBlockNumber(const QByteArray &reply);

// Position of the first link acknowledgement (35 82 01 y) in `reply`, or -1
// when there is none with its last byte present. The worker hands on the
// whole poll once its pattern is anywhere in it, so noise holding 35 82, or a
// late acknowledgement of an earlier write, may come first.
int linkAcknowledgementAt(const QByteArray &reply);
