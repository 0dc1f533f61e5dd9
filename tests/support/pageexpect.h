#pragma once

#include "outgoing.h"
#include "pagetest.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QTest>

class LinkClient;
class QPushButton;

// What the page tests expect, spelt the way the unit sees it.

// A frame as it goes on the wire: header, length, payload.
Outgoing wireFrame(const QByteArray &flag, const QByteArray &payload);
// A write the unit acknowledges: its reply pattern and its payload, in hex.
Outgoing acknowledgedFrame(const char *flagHex, const char *payloadHex);
// A mode recall: the unit answers with parameter block `block`, whose
// pattern is 10, block and `ones` bytes 01.
Outgoing recallFrame(int group, int mode, int block, int ones);

// The text of the one button of a row shown selected; empty when none is,
// "many" when more than one is.
QString selectedButtonText(const QList<QPushButton *> &row);

// Waits for the unit's answer carrying parameter block `block` among the
// client's replies from index `from` on; empty if none came.
QByteArray waitForBlock(const LinkClient &client, int from, int block);

// A page at its form size in an active window (focus moves only there),
// refreshed as its tab refreshes it, with a recorder of what it sends from
// then on.
template <typename Page>
struct ShownPage {
    Page page;
    FrameRecorder sent{&page};
    bool active = false;

    explicit ShownPage(QSize size = QSize(885, 190))
    {
        page.resize(size);
        page.show();
        active = QTest::qWaitForWindowActive(&page);
        page.refreshFromStore();
        sent.clear();
    }
};
