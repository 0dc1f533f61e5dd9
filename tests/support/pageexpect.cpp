/*
 * Builds the frames that page tests compare against, and reads back what a page selected or what
 * the unit answered. acknowledgedFrame and recallFrame both end in wireFrame. waitForBlock scans a
 * LinkClient's replies by the two-byte head of a parameter block.
 */
#include "pageexpect.h"

#include "linkclient.h"
#include "parameterstore.h"

#include <QPushButton>
#include <QTest>

Outgoing wireFrame(const QByteArray &flag, const QByteArray &payload)
{
    // A fixed six-byte header, then one length byte, then the payload: a two-byte payload gives a
    // nine-byte frame.
    return {flag, QByteArray("\xA5k4702", 6) + char(payload.size()) + payload};
}

Outgoing acknowledgedFrame(const char *flagHex, const char *payloadHex)
{
    return wireFrame(QByteArray::fromHex(flagHex), QByteArray::fromHex(payloadHex));
}

Outgoing recallFrame(int group, int mode, int block, int ones)
{
    QByteArray payload;
    payload += char(group);
    payload += char(mode);
    payload += '\x10';
    payload += char(block);
    payload += '\x08';
    QByteArray flag;
    flag += '\x10';
    flag += char(block);
    // Example: recallFrame(9, 2, 1, 3) gives payload 09 02 10 01 08 and flag 10 01 01 01 01.
    return wireFrame(flag + QByteArray(ones, '\x01'), payload);
}

QString selectedButtonText(const QList<QPushButton *> &row)
{
    QString found;
    for (QPushButton *button : row) {
        if (button->styleSheet() != selectedButtonStyle)
            continue;
        if (!found.isEmpty())
            return QStringLiteral("many");
        found = button->text();
    }
    return found;
}

QByteArray waitForBlock(const LinkClient &client, int from, int block)
{
    const QByteArray head = QByteArray(1, '\x10') + char(block);
    QByteArray answer;
    const bool arrived = QTest::qWaitFor(
        [&] {
            // Each poll rescans from `from`, so the latest matching reply is the one returned.
            for (int i = from; i < client.replies.size(); ++i) {
                if (client.replies[i].startsWith(head))
                    answer = client.replies[i];
            }
            return !answer.isEmpty();
        },
        10000);
    return arrived ? answer : QByteArray();
}
