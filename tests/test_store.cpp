/*
 * Tests the decoder that turns parameter reply blocks into the global store of channel EQs and
 * scalar settings, and the reset of one channel's EQ. init runs initDefaults before every test, so
 * each test starts from the defaults. A test builds a reply with blockOf or distinctBlock, passes
 * it to decodeParameterBlock and reads the globals back. snapshot and sameStore capture everything
 * the decoder may write, which shows that refused replies and bad resets change nothing.
 * everyFieldHasItsOwnBytes uses BlockRows to describe where each field sits and how its byte is
 * read, and checks the decoded value against expectedValue's own reading of that byte.
 */
#include "conversions.h"
#include "debuglines.h"
#include "frames.h"
#include "parameterblocks.h"
#include "parameterstore.h"

#include <QtTest>

#include <cstring>
#include <functional>

namespace {

// Builds an all-zero reply of the length the decoder expects for the block, with the header 0x10
// in byte 0 and the block number in byte 1; fields start at byte 2.
QByteArray blockOf(int block)
{
    QByteArray reply(dataBlockLength(block), '\0');
    reply[0] = char(0x10);
    reply[1] = char(block);
    return reply;
}

// A byte-for-byte copy of everything the decoder may write.
struct StoreImage {
    // The raw bytes of the whole channelEq array, so a change to any gain, Q, frequency, flag or
    // count of any channel shows up.
    QByteArray eq;
    // Every scalar the decoder writes, then the ten pairs of mode effect values, in a fixed order
    // so two images compare element by element.
    QVector<int> ints;
};

StoreImage snapshot()
{
    StoreImage s;
    s.eq = QByteArray(reinterpret_cast<const char *>(channelEq), sizeof channelEq);
    s.ints = {musicVolume, musicMode, musicMaxVolume, musicPowerOnVolume, musicPowerOnMode,
              micVolume, micMode, micMaxVolume, micPowerOnVolume, micPowerOnMode, effectVolume,
              effectMode, effectMaxVolume, effectPowerOnVolume, effectPowerOnMode, systemMute,
              panelLock, micFeedback, musicInput, musicExciter, musicKey, musicOutLimit,
              micLowCut, micHCurve, reverbLowCut, reverbHighCut, echoLowCut, echoHighCut,
              centreMusicVolume, centreMicVolume, centreEffectIn, subLowCut, subHighCut,
              subMicOnVolume, subVolume, subInvert};
    // Interleaves the two effect arrays; the order only has to be the same in every snapshot.
    for (int i = 0; i < 10; ++i)
        s.ints << modeEffect1Values[i] << modeEffect2Values[i];
    return s;
}

bool sameStore(const StoreImage &a, const StoreImage &b)
{
    return a.eq == b.eq && a.ints == b.ints;
}

// How a block byte becomes a stored value.
enum Reading { Gain, Q, Frequency, Signed, Unsigned, Word };

// What a field holds once decoded, as a double for one comparison of all kinds.
using Stored = std::function<double()>;

// A block whose every byte differs from its neighbours, so that a field read
// from the byte before or after its own gets another value. With `high` set
// the top bit of every byte is flipped, so that each field also sees a byte
// that reads differently signed and unsigned.
QByteArray distinctBlock(int block, bool high)
{
    QByteArray reply = blockOf(block);
    // Byte at becomes at * 3 + 0x11 cut to eight bits, so neighbours always differ by 3 modulo
    // 256: byte 2 is 0x17 and byte 3 is 0x1A, or 0x97 and 0x9A with high set.
    for (int at = 2; at < reply.size(); ++at)
        reply[at] = char((at * 3 + 0x11) ^ (high ? 0x80 : 0x00));
    return reply;
}

double expectedValue(const QByteArray &reply, int at, Reading reading)
{
    const int byte = uint8_t(reply.at(at));
    // Frequencies and words are big-endian pairs from at and at + 1: 0x01 then 0xD7 gives 471.
    const int word = reading == Frequency || reading == Word ? byte * 256 + uint8_t(reply.at(at + 1)) : 0;
    switch (reading) {
    // Gain is the byte in tenths of a dB, offset by 12 and rounded to float as the store holds it:
    // 0x78 (120) gives 0.0, 0xF0 (240) gives +12.0, 0x00 gives -12.0.
    case Gain: return double(float(byte / 10.0 - 12.0));
    // Q is the byte in tenths, computed in float: 0x0A gives 1.0 and 150 gives 15.0.
    case Q: return double(float(byte) / 10.0f);
    // The pair is an index that freqIndexToHz turns into hertz, not a frequency in itself.
    case Frequency: return double(float(freqIndexToHz(word)));
    // Signed and Unsigned read the same byte two ways: 0xFF is -1 signed and 255 unsigned, which
    // is why distinctBlock also runs with the top bit flipped.
    case Signed: return int8_t(byte);
    case Unsigned: return byte;
    // Word keeps the big-endian pair as it is: 0x03 then 0xE8 gives 1000.
    case Word: return word;
    }
    return 0;
}

// Adds QTest data rows for the fields of one block. Each field becomes two rows, without and with
// top bits flipped, that carry the block, the byte position, the reading and a getter for the
// stored value.
class BlockRows
{
public:
    explicit BlockRows(int block) : block(block) {}

    // The row name holds the block, the byte and the field, so a failure names the field; the
    // reading travels as int to match its column.
    void field(const QString &name, int at, Reading reading, const Stored &stored)
    {
        for (bool high : {false, true})
            QTest::addRow("block %d byte %d %s%s", block, at, qPrintable(name), high ? ", top bit set" : "")
                << block << high << at << int(reading) << stored;
    }
    // For plain int globals; the pointer is only read when the test calls the getter, after
    // decoding.
    void field(const char *name, int at, Reading reading, const int *value)
    {
        field(QString::fromLatin1(name), at, reading, [value] { return double(*value); });
    }
    // Gain bytes, Q bytes, then frequency pairs of `count` bands from `at` on.
    void bands(const char *channelName, int channel, int at, int count)
    {
        // A reference into the global array, captured by the getters, so each one reads the
        // channel after the decoder has written it.
        ChannelEq &eq = channelEq[channel];
        for (int i = 0; i < count; ++i)
            field(QString("%1 band %2 gain").arg(channelName).arg(i), at + i, Gain,
                  [&eq, i] { return double(eq.gain[i]); });
        for (int i = 0; i < count; ++i)
            field(QString("%1 band %2 Q").arg(channelName).arg(i), at + count + i, Q,
                  [&eq, i] { return double(eq.q[i]); });
        // Frequency pairs follow all gains and Qs: with 10 bands from byte 2, gains fill bytes 2
        // to 11, Qs 12 to 21 and frequencies 22 to 41; with 3 bands from byte 59, frequencies
        // start at 65.
        for (int i = 0; i < count; ++i)
            field(QString("%1 band %2 frequency").arg(channelName).arg(i), at + 2 * count + 2 * i, Frequency,
                  [&eq, i] { return double(eq.freq[i]); });
    }

private:
    int block;
};

} // namespace

// Lets a std::function travel in a QTest data column and through QFETCH.
Q_DECLARE_METATYPE(Stored)

class StoreTest : public QObject
{
    Q_OBJECT

private slots:
    // Values written by one test must never reach the next.
    void init() { initDefaults(); }

    void defaults();
    void resetOneChannel();
    void resetCurrentChannel();
    void resetIgnoresBadChannel();

    void musicBlock();
    void microphoneBlock();
    void effectBlock();
    void systemBlock_data();
    void systemBlock();
    void shortOrUnknownBlockChangesNothing_data();
    void shortOrUnknownBlockChangesNothing();
    void everyFieldHasItsOwnBytes_data();
    void everyFieldHasItsOwnBytes();
    void decodingWritesItsDebugLines_data();
    void decodingWritesItsDebugLines();
};

void StoreTest::defaults()
{
    QCOMPARE(channelEq[1].freq[4], 2500.0f);
    QCOMPARE(channelEq[2].freq[4], 629.0f);
    QCOMPARE(channelEq[4].freq[0], 63.0f);
    QCOMPARE(channelEq[3].bandCount, 3);
    QCOMPARE(channelEq[0].bandCount, 7);
    // Slots beyond the bands in use still hold defaults: slot 10 is 200 Hz and slot 30 is 20000
    // Hz.
    QCOMPARE(channelEq[0].freq[10], 200.0f);
    QCOMPARE(channelEq[0].freq[30], 20000.0f);
    QCOMPARE(channelEq[4].channel, 4);
    QCOMPARE(channelEq[2].eqType, 127);
    QCOMPARE(channelEq[2].hpFreq, 50.0f);
    QCOMPARE(channelEq[2].lpFreq, 20000.0f);
    QCOMPARE(int(channelEq[2].chartFlags[3]), 1);
    QCOMPARE(musicInput, 1);
    QCOMPARE(musicKey, 5);
    QCOMPARE(subHighCut, 255);
    QCOMPARE(micLowCut, 10);
}

void StoreTest::resetOneChannel()
{
    channelEq[2].gain[5] = 4.0f;
    channelEq[2].gain[1] = 3.0f;
    channelEq[2].q[0] = 9.0f;
    resetChannelEq(2);
    // Gain slot 5 keeps its value while gain slot 1 and Q slot 0 go back to flat; the frequencies
    // come from the reset's own scale, 630 Hz in slot 4 where initDefaults put 629.
    QCOMPARE(channelEq[2].gain[5], 4.0f);
    QCOMPARE(channelEq[2].gain[1], 0.0f);
    QCOMPARE(channelEq[2].q[0], 1.0f);
    QCOMPARE(channelEq[2].freq[4], 630.0f);
    QCOMPARE(channelEq[2].freq[5], 1000.0f);
}

void StoreTest::resetCurrentChannel()
{
    // A channel of -1 resets currentChannel; the band count is raised to 10 so slots up to 9 must
    // be reset too.
    currentChannel = 4;
    channelEq[4].freq[0] = 99.0f;
    channelEq[4].bandCount = 10;
    resetChannelEq(-1);
    currentChannel = 0;
    QCOMPARE(channelEq[4].freq[0], 63.0f);
    QCOMPARE(channelEq[4].freq[7], 6300.0f);
    QCOMPARE(channelEq[4].freq[9], 16000.0f);
}

void StoreTest::resetIgnoresBadChannel()
{
    // Neither an index outside the channels nor a current channel outside them may write anything.
    const StoreImage before = snapshot();
    resetChannelEq(5);
    resetChannelEq(-2);
    currentChannel = 7;
    resetChannelEq(-1);
    currentChannel = 0;
    channelEq[1].bandCount = 99;
    resetChannelEq(1); // a band count past the slots resets the slots there are
    QCOMPARE(channelEq[1].q[30], 1.0f);
    // The band count goes back so that the final comparison holds only if the reset wrote exactly
    // the default values into channel 1.
    channelEq[1].bandCount = 7;
    QVERIFY(sameStore(before, snapshot()));
}

void StoreTest::musicBlock()
{
    QByteArray b = blockOf(1);
    b[2] = char(0x78);                     // gain 0 dB
    b[11] = char(0xF0);                    // band 9 gain +12 dB
    b[12] = char(0x0A);                    // Q 1.0
    b[22] = char(0x01); b[23] = char(0xD7); // 998 Hz
    b[42] = char(0xFF);                    // signed: -1
    // Centre music, mic and effect volumes, read signed.
    b[56] = 30; b[57] = 31; b[58] = 71;
    b[59] = 0;                             // centre gain -12
    b[62] = char(150);                     // centre Q 15
    b[69] = char(0x00); b[70] = char(0xFF); // centre band 2: 400 Hz
    b[71] = char(0xFF);                    // unsigned: 255
    // Sub low cut is byte 71 (0xFF, read unsigned as 255); this is sub high cut, 128.
    b[72] = char(0x80);
    b[73] = char(0x76);                    // sub gain -0.2
    // Sub volume, mic-on volume and invert; 0xFF reads as -1.
    b[85] = 50; b[86] = 51; b[87] = char(0xFF);
    QVERIFY(decodeParameterBlock(b));
    QCOMPARE(channelEq[0].gain[0], 0.0f);
    QCOMPARE(channelEq[0].gain[9], 12.0f);
    QCOMPARE(channelEq[0].q[0], 1.0f);
    QCOMPARE(channelEq[0].freq[0], 998.0f);
    // Band 1's frequency bytes stay zero, and index 0 gives 20 Hz.
    QCOMPARE(channelEq[0].freq[1], 20.0f);
    QCOMPARE(musicOutLimit, -1);
    QCOMPARE(centreMusicVolume, 30);
    QCOMPARE(centreMicVolume, 31);
    QCOMPARE(centreEffectIn, 71);
    QCOMPARE(channelEq[3].gain[0], -12.0f);
    QCOMPARE(channelEq[3].q[0], 15.0f);
    QCOMPARE(channelEq[3].freq[2], 400.0f);
    QCOMPARE(subLowCut, 255);
    QCOMPARE(subHighCut, 128);
    // 0x76 is 118 tenths, and 11.8 - 12 gives -0.2; float arithmetic need not land on -0.2f
    // exactly.
    QVERIFY(qAbs(channelEq[4].gain[0] - -0.2f) < 1e-6f);
    QCOMPARE(subVolume, 50);
    QCOMPARE(subMicOnVolume, 51);
    QCOMPARE(subInvert, -1);
    QCOMPARE(channelEq[0].freq[10], 200.0f); // bands past 9 never travel
}

void StoreTest::microphoneBlock()
{
    QByteArray b = blockOf(2);
    // 130 tenths minus 12 gives +1 dB.
    b[2] = char(0x82);
    b[41] = char(0x25); // band 9 frequency low byte: 57 Hz
    // Low cut is read unsigned from the byte after the last frequency pair: 200.
    b[42] = char(0xC8);
    // The H curve is read signed: -1.
    b[43] = char(0xFF);
    QVERIFY(decodeParameterBlock(b));
    QCOMPARE(channelEq[1].gain[0], 1.0f);
    QCOMPARE(channelEq[1].freq[9], 57.0f);
    QCOMPARE(micLowCut, 200);
    QCOMPARE(micHCurve, -1);
}

void StoreTest::effectBlock()
{
    QByteArray b = blockOf(3);
    // Mode at byte 2, then three bands from byte 3: gains in bytes 3 to 5, Qs in 6 to 8, frequency
    // pairs in 9 to 14.
    b[2] = 6;
    // 110 tenths gives -1 dB for band 0.
    b[3] = char(0x6E);
    // Q of band 2: 20 tenths gives 2.0.
    b[8] = char(0x14);
    // The frequency pair of band 2 is index 472, which the scale turns into 1001 Hz.
    b[13] = 0x01; b[14] = char(0xD8);
    // Mode effect 1 values start at byte 15 and mode effect 2 values at byte 25, so 0xFE at byte
    // 24 is the tenth effect 1 value, -2.
    b[15] = 9;
    b[24] = char(0xFE);
    b[34] = 3;
    // The cut words stay raw, so the same pair 0x01D8 that gave 1001 Hz above gives 472 here.
    b[35] = 0x01; b[36] = char(0xD8);
    b[37] = 0x03; b[38] = char(0xE8);
    b[39] = 0x01; b[40] = 0x2C;
    b[41] = 0x05; b[42] = 0x78;
    QVERIFY(decodeParameterBlock(b));
    QCOMPARE(effectMode, 6);
    QCOMPARE(channelEq[2].gain[0], -1.0f);
    QCOMPARE(channelEq[2].q[2], 2.0f);
    QCOMPARE(channelEq[2].freq[2], 1001.0f);
    QCOMPARE(modeEffect1Values[0], 9);
    QCOMPARE(modeEffect1Values[9], -2);
    QCOMPARE(modeEffect2Values[9], 3);
    QCOMPARE(echoLowCut, 472);
    QCOMPARE(echoHighCut, 1000);
    QCOMPARE(reverbLowCut, 300);
    QCOMPARE(reverbHighCut, 1400);
}

void StoreTest::systemBlock_data()
{
    QTest::addColumn<int>("eqByte");
    QTest::addColumn<int>("eqType");
    QTest::newRow("graphic") << 0x00 << 0;
    QTest::newRow("parametric") << 0x7F << 127;
}

void StoreTest::systemBlock()
{
    QFETCH(int, eqByte);
    QFETCH(int, eqType);
    QByteArray b = blockOf(5);
    // Bytes 2 to 20 carry their own index, so each of the 19 fields shows which byte it came from.
    for (int i = 2; i <= 20; ++i)
        b[i] = char(i);
    // Exciter, read signed.
    b[21] = char(0xFF);
    // One EQ type byte is copied into every channel.
    b[22] = char(eqByte);
    b[23] = 7;
    QVERIFY(decodeParameterBlock(b));
    const int decoded[] = {musicVolume, musicMode, musicMaxVolume, musicPowerOnVolume,
                           musicPowerOnMode, micVolume, micMode, micMaxVolume, micPowerOnVolume,
                           micPowerOnMode, effectVolume, effectMode, effectMaxVolume,
                           effectPowerOnVolume, effectPowerOnMode, systemMute, panelLock,
                           micFeedback, musicInput};
    for (int i = 0; i < 19; ++i)
        QCOMPARE(decoded[i], i + 2);
    QCOMPARE(musicExciter, -1);
    for (const ChannelEq &eq : channelEq)
        QCOMPARE(eq.eqType, eqType);
    QCOMPARE(musicKey, 7);
}

void StoreTest::shortOrUnknownBlockChangesNothing_data()
{
    QTest::addColumn<QByteArray>("reply");
    // Every known block one byte short, filled with 0x33, so a decoder that read it anyway would
    // change the store.
    for (int block : {1, 2, 3, 5}) {
        QByteArray b = blockOf(block);
        b.fill(char(0x33));
        b[0] = char(0x10);
        b[1] = char(block);
        QTest::newRow(qPrintable(QStringLiteral("block %1 one byte short").arg(block)))
            << b.left(b.size() - 1);
    }
    // Block 4 is refused even at full length.
    QByteArray spare = blockOf(4);
    spare.fill(char(0x44));
    spare[0] = char(0x10);
    spare[1] = char(4);
    QTest::newRow("block 4") << spare;
    // An unknown block number, a header with no fields, no bytes at all, and a reply whose first
    // byte is not 0x10.
    QTest::newRow("block 6") << (QByteArray::fromHex("1006") + QByteArray(90, 0x22));
    QTest::newRow("only the header") << QByteArray::fromHex("1001");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a block") << (QByteArray::fromHex("3582") + QByteArray(90, 0x22));
}

void StoreTest::shortOrUnknownBlockChangesNothing()
{
    QFETCH(QByteArray, reply);
    const StoreImage before = snapshot();
    // A refused reply must return false and leave every byte of the store as snapshot saw it.
    QVERIFY(!decodeParameterBlock(reply));
    QVERIFY(sameStore(before, snapshot()));
}

void StoreTest::everyFieldHasItsOwnBytes_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<bool>("high");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("reading");
    QTest::addColumn<Stored>("stored");

    // Byte positions and readings of each field, block by block, matching the bytes that
    // musicBlock and the other tests fill by hand.
    BlockRows music(DataBlock_Music);
    music.bands("music", Channel_Music, 2, 10);
    music.field("musicOutLimit", 42, Signed, &musicOutLimit);
    music.field("centreMusicVolume", 56, Signed, &centreMusicVolume);
    music.field("centreMicVolume", 57, Signed, &centreMicVolume);
    music.field("centreEffectIn", 58, Signed, &centreEffectIn);
    music.bands("centre", Channel_Centre, 59, 3);
    music.field("subLowCut", 71, Unsigned, &subLowCut);
    music.field("subHighCut", 72, Unsigned, &subHighCut);
    music.bands("subwoofer", Channel_Subwoofer, 73, 3);
    music.field("subVolume", 85, Signed, &subVolume);
    music.field("subMicOnVolume", 86, Signed, &subMicOnVolume);
    music.field("subInvert", 87, Signed, &subInvert);

    BlockRows microphone(DataBlock_Microphone);
    microphone.bands("microphone", Channel_Microphone, 2, 10);
    microphone.field("micLowCut", 42, Unsigned, &micLowCut);
    microphone.field("micHCurve", 43, Signed, &micHCurve);

    BlockRows effect(DataBlock_Effect);
    // effectMode is decoded here from byte 2 and again from the system block, where positions run
    // from 2 in the order of systemFields and put it at byte 13.
    effect.field("effectMode", 2, Signed, &effectMode);
    effect.bands("effect", Channel_Effect, 3, 3);
    for (int i = 0; i < 10; ++i) {
        effect.field(QString("modeEffect1Values[%1]").arg(i), 15 + i, Signed, [i] { return double(modeEffect1Values[i]); });
        effect.field(QString("modeEffect2Values[%1]").arg(i), 25 + i, Signed, [i] { return double(modeEffect2Values[i]); });
    }
    effect.field("echoLowCut", 35, Word, &echoLowCut);
    effect.field("echoHighCut", 37, Word, &echoHighCut);
    effect.field("reverbLowCut", 39, Word, &reverbLowCut);
    effect.field("reverbHighCut", 41, Word, &reverbHighCut);

    BlockRows system(DataBlock_System);
    const std::pair<const char *, int *> systemFields[] = {
        {"musicVolume", &musicVolume},
        {"musicMode", &musicMode},
        {"musicMaxVolume", &musicMaxVolume},
        {"musicPowerOnVolume", &musicPowerOnVolume},
        {"musicPowerOnMode", &musicPowerOnMode},
        {"micVolume", &micVolume},
        {"micMode", &micMode},
        {"micMaxVolume", &micMaxVolume},
        {"micPowerOnVolume", &micPowerOnVolume},
        {"micPowerOnMode", &micPowerOnMode},
        {"effectVolume", &effectVolume},
        {"effectMode", &effectMode},
        {"effectMaxVolume", &effectMaxVolume},
        {"effectPowerOnVolume", &effectPowerOnVolume},
        {"effectPowerOnMode", &effectPowerOnMode},
        {"systemMute", &systemMute},
        {"panelLock", &panelLock},
        {"micFeedback", &micFeedback},
        {"musicInput", &musicInput},
        {"musicExciter", &musicExciter},
    };
    int at = 2;
    for (const auto &field : systemFields)
        system.field(field.first, at++, Signed, field.second);
    // Byte 22 feeds the eqType of every channel, so each channel gets its own row.
    for (int ch = 0; ch < ChannelCount; ++ch)
        system.field(QString("eqType of channel %1").arg(ch), 22, Signed, [ch] { return double(channelEq[ch].eqType); });
    system.field("musicKey", 23, Signed, &musicKey);
}

// Each field of a block is read from its own bytes, in its own way.
void StoreTest::everyFieldHasItsOwnBytes()
{
    QFETCH(int, block);
    QFETCH(bool, high);
    QFETCH(int, at);
    QFETCH(int, reading);
    QFETCH(Stored, stored);
    // With distinct bytes, a field read from a neighbour's byte differs from the expected value;
    // in the top-bit rows, so does a field read signed instead of unsigned.
    const QByteArray reply = distinctBlock(block, high);
    QVERIFY(decodeParameterBlock(reply));
    // To the last bit: QCOMPARE on doubles is fuzzy.
    QCOMPARE(QByteArray::number(stored(), 'g', 17), QByteArray::number(expectedValue(reply, at, Reading(reading)), 'g', 17));
}

void StoreTest::decodingWritesItsDebugLines_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("lines");
    // Only the bytes of interest are set; the rest stay zero.
    QByteArray music = blockOf(DataBlock_Music);
    music[72] = char(200); // subHighCut
    QByteArray system = blockOf(DataBlock_System);
    system[22] = char(0x7F); // EQ type
    system[23] = char(0xF9); // key -7
    QByteArray graphic = blockOf(DataBlock_System);
    graphic[23] = 3;
    // A music block writes one line, the subwoofer high cut padded after the colon.
    QTest::newRow("block 1: the subwoofer high cut") << music << QStringList{"get data :    200"};
    QTest::newRow("block 2: none") << blockOf(DataBlock_Microphone) << QStringList();
    QTest::newRow("block 3: none") << blockOf(DataBlock_Effect) << QStringList();
    QTest::newRow("block 4: none") << blockOf(DataBlock_Spare) << QStringList();
    // A system block writes the EQ type, then the key read signed.
    QTest::newRow("block 5: EQ type, then key") << system << QStringList{"paem 127", "-7"};
    QTest::newRow("block 5, graphic") << graphic << QStringList{"paem 0", "3"};
}

void StoreTest::decodingWritesItsDebugLines()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, lines);
    // debugLinesOf runs the decoder and returns the lines it wrote; the decoder's own return value
    // is not used here.
    QCOMPARE(debugLinesOf([&] { decodeParameterBlock(reply); }), lines);
}

QTEST_GUILESS_MAIN(StoreTest)
#include "test_store.moc"
