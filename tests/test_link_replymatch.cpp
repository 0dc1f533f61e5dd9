// What the link worker takes for an answer of the unit, without a link.

#include "frames.h"
#include "outgoing.h"
#include "replymatch.h"

#include <QtTest>

namespace {

// Builds a four-byte acknowledgement: the bytes 35 82, then x and y as one byte each. The rows
// below expect ack(2, 6) to answer byteWrite(2, 6, 9), so the ack names the write's first two
// arguments.
QByteArray ack(int x, int y)
{
    return QByteArray::fromHex("3582") + char(x) + char(y);
}

} // namespace

class TestLinkReplyMatch : public QObject
{
    Q_OBJECT

private slots:
    void replies_data()
    {
        QTest::addColumn<QByteArray>("poll");
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<bool>("matches");
        const QByteArray volume = byteWrite(2, 6, 9).flag;
        const QByteArray block1 = blockRead(1).flag;
        // A 90-byte poll: the header 10 01 followed by 88 filler bytes. The "one byte short" row
        // cuts it to 89 bytes, which shows that block 1's full answer is 90 bytes.
        const QByteArray data1 = QByteArray::fromHex("1001") + QByteArray(88, '\x07');
        QTest::newRow("acknowledgement alone") << ack(2, 6) << volume << true;
        // An acknowledgement still matches when junk surrounds it on both sides.
        QTest::newRow("acknowledgement among junk")
            << QByteArray("\x01zz", 3) + ack(2, 6) + QByteArray("\xff\x10", 2) << volume << true;
        QTest::newRow("acknowledgement of another parameter") << ack(2, 7) << volume << false;
        QTest::newRow("half an acknowledgement") << ack(2, 6).left(3) << volume << false;
        QTest::newRow("nothing read") << QByteArray() << volume << false;
        QTest::newRow("empty pattern") << ack(2, 6) << QByteArray() << false;
        QTest::newRow("whole block") << data1 << block1 << true;
        QTest::newRow("block with more after it") << data1 + ack(2, 6) << block1 << true;
        QTest::newRow("block one byte short") << data1.left(89) << block1 << false;
        // Unlike an acknowledgement, a data block must start at the first byte read, so a single
        // leading byte is enough to reject it.
        QTest::newRow("block after junk") << "x" + data1 << block1 << false;
        QTest::newRow("another block") << QByteArray::fromHex("1002") + QByteArray(88, '\x07')
                                       << block1 << false;
        // Only the five blocks' own lengths count as data block patterns.
        QTest::newRow("pattern 10 01 of the wrong length")
            << data1 << QByteArray::fromHex("1001") + QByteArray(10, '\x00') << false;
        // The header 10 06 is outside blocks 1 to 5. A poll that agrees with this pattern only in
        // its header and length is therefore not taken as an answer.
        QTest::newRow("pattern 10 06") << QByteArray::fromHex("1006") + QByteArray(88, '\x00')
                                       << QByteArray::fromHex("1006") + QByteArray(88, '\x01')
                                       << false;
        // Each block's read pattern must have that block's own length. A poll with the same
        // two-byte header matches whatever its payload is, and it fails once its last byte is
        // dropped.
        for (int n = 1; n <= 5; ++n) {
            const QByteArray pattern = blockRead(n).flag;
            QCOMPARE(pattern.size(), dataBlockLength(n));
            QByteArray data = pattern.left(2) + QByteArray(pattern.size() - 2, '\x5a');
            QTest::addRow("block %d", n) << data << pattern << true;
            QTest::addRow("block %d short", n) << data.chopped(1) << pattern << false;
        }
    }
    void replies()
    {
        QFETCH(QByteArray, poll);
        QFETCH(QByteArray, pattern);
        QFETCH(bool, matches);
        QCOMPARE(replyMatches(poll, pattern), matches);
    }

    // A greeting must begin with exactly "R:", upper case, and anything may follow. A leading byte
    // or a bare "R" is rejected.
    void greeting_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("isGreeting");
        QTest::newRow("R:") << QByteArray("R:") << true;
        QTest::newRow("R: and more") << QByteArray("R:1.04\r\n") << true;
        QTest::newRow("R alone") << QByteArray("R") << false;
        QTest::newRow("junk first") << QByteArray("?R:") << false;
        QTest::newRow("lower case") << QByteArray("r:") << false;
        QTest::newRow("nothing") << QByteArray() << false;
    }
    void greeting()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, isGreeting);
        QCOMPARE(isUnitGreeting(answer), isGreeting);
    }
};

QTEST_GUILESS_MAIN(TestLinkReplyMatch)
#include "test_link_replymatch.moc"
