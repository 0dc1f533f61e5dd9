/*
 * Builds the rows of data-driven QTest tables that check where one store value lands in a byte
 * image, and checks the current row. The add functions fill the columns set, offset and bytes,
 * where set is a lambda that writes a value into the store. checkPlacement fetches the row, builds
 * the image, runs the setter, builds the image again and compares the two byte by byte.
 * addPlacementColumns must run in a _data function before any of the add functions.
 */
#include "storeimage.h"

#include "parameterstore.h"

#include <QStringList>
#include <QTest>

#include <algorithm>

void addPlacementColumns()
{
    QTest::addColumn<Setter>("set");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
}

void addSettingRows(std::initializer_list<PlacedSetting> settings)
{
    // The lambda captures the PlacedSetting by value, so it still holds the field pointer and the
    // value when the row runs, after the initializer list is gone. The expected bytes are given in
    // hexadecimal.
    for (const PlacedSetting &s : settings)
        QTest::newRow(s.name) << Setter([s] { *s.field = s.value; }) << s.offset << QByteArray::fromHex(s.bytes);
}

void addBandRows(float gain, float q, float hz, const QByteArray (&bytes)[3], const BandPlace &place)
{
    const char *const channels[ChannelCount] = {"music", "microphone", "effect", "centre", "subwoofer"};
    const char *const parts[3] = {"gain", "Q", "frequency"};
    const float values[3] = {gain, q, hz};
    for (int ch = 0; ch < ChannelCount; ++ch)
        for (int band = 0; band < WireBands; ++band)
            for (int part = 0; part < 3; ++part) {
                ChannelEq &eq = channelEq[ch];
                // Part 0 selects the gain, 1 the Q and 2 the frequency of that channel and band.
                // The lambda captures this pointer and writes the value through it when the row
                // runs.
                float *const field = part == 0 ? &eq.gain[band] : part == 1 ? &eq.q[band] : &eq.freq[band];
                const float value = values[part];
                QTest::newRow(qPrintable(QString("%1 band %2 %3").arg(channels[ch]).arg(band).arg(parts[part])))
                    << Setter([field, value] { *field = value; }) << place(ch, band, part) << bytes[part];
            }
}

void addEffectTableRows(int first1, int first2)
{
    for (int i = 0; i < 10; ++i) {
        QTest::newRow(qPrintable(QString("modeEffect1Values[%1]").arg(i)))
            << Setter([i] { modeEffect1Values[i] = 200 + i; }) << first1 + i << QByteArray(1, char(200 + i));
        QTest::newRow(qPrintable(QString("modeEffect2Values[%1]").arg(i)))
            << Setter([i] { modeEffect2Values[i] = 17 + i; }) << first2 + i << QByteArray(1, char(17 + i));
    }
}

QByteArray checkPlacement(const std::function<QByteArray()> &build)
{
    QFETCH(Setter, set);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    const QByteArray before = build();
    QByteArray expected = before;
    // With offset -1 the expected image stays equal to the one before, so the row passes only if
    // the setter leaves the image unchanged.
    if (offset >= 0) {
        // If the row's bytes already sit at the offset, the comparison could not show whether the
        // setter had any effect, so the row fails here.
        if (before.mid(offset, bytes.size()) == bytes)
            QTest::qFail("the row's bytes are there before its value", __FILE__, __LINE__);
        expected.replace(offset, bytes.size(), bytes);
    }
    set();
    const QByteArray after = build();
    QStringList wrong;
    // The loop runs to the longer of the two images. Past its end, mid returns an empty array, so
    // an image that grew or shrank is reported at every extra offset.
    for (int i = 0; i < std::max(after.size(), expected.size()); ++i)
        if (after.mid(i, 1) != expected.mid(i, 1))
            wrong << QString("offset %1: %2, not %3")
                         .arg(i)
                         .arg(QString(after.mid(i, 1).toHex()), QString(expected.mid(i, 1).toHex()));
    // Comparing the joined list with an empty string makes the failure message name every offset
    // that differs, not only the first one.
    QTest::qCompare(wrong.join("; "), QString(), "bytes that differ", "none", __FILE__, __LINE__);
    return after;
}
