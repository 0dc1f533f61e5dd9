/*
 * Qt Test cases for the device protocol code: the frequency index scale, gain and Q codes, command
 * frames, expected-reply patterns and the full parameter block built from the store. Frames are
 * compared as hex text so a failure prints readable bytes. init() runs resetStore() before each
 * test, so slots that write the store (setDistinctiveStore, channelEq edits, placement rows) start
 * from defaults. Placement slots describe each stored value with its byte offset and hand the
 * block builder to checkPlacement.
 */
#include "conversions.h"
#include "debuglines.h"
#include "frames.h"
#include "parameterstore.h"
#include "storeimage.h"
#include "storereset.h"
#include "storevalues.h"

#include <QtTest>

namespace {

// Builds bytes from hex text so expected frames read as the bytes on the wire.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

QByteArray header()
{
    // The six header bytes that prefix each expected command frame built with h below.
    return QByteArray(frameHeader, 6);
}

// Nine digits tell every float apart; QCOMPARE on floats would let a last
// bit pass.
QByteArray exactly(float value)
{
    // The double conversion is exact, so the nine digits describe the float itself.
    return QByteArray::number(double(value), 'g', 9);
}

} // namespace

class ProtocolTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt calls init() before each test function, once per data row, so every row sees the default
    // store.
    void init() { resetStore(); }

    void frequencyScale_data();
    void frequencyScale();
    void frequencyScaleIsInverse();
    void gainCodes_data();
    void gainCodes();
    void byteToGainIsTheNearestFloat();
    void gainToByteIsRoundedOnce_data();
    void gainToByteIsRoundedOnce();
    void codesStayInsideTheirRange_data();
    void codesStayInsideTheirRange();

    void frames_data();
    void frames();
    void frameLengthAbove127IsRefused();
    void patterns_data();
    void patterns();

    void fullBlockAtDefaults();
    void fullBlockWritesItsLengths();
    void fullBlockCarriesStoreValues();
    void fullBlockPlacesEveryValue_data();
    void fullBlockPlacesEveryValue();
};

void ProtocolTest::frequencyScale_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("hz");
    // The scale is piecewise linear: 20 Hz plus 1 Hz per index to 150 Hz at 130, then 2 Hz steps
    // to 500 at 305, 3 Hz to 1400 at 605, 4 Hz to 4000 at 1255 and 10 Hz to 20000 at 2855.
    QTest::newRow("bottom") << 0 << 20;
    QTest::newRow("end of 1 Hz steps") << 130 << 150;
    QTest::newRow("start of 2 Hz steps") << 131 << 152;
    QTest::newRow("mic cut limit") << 155 << 200;
    QTest::newRow("sub cut limit") << 255 << 400;
    QTest::newRow("end of 2 Hz steps") << 305 << 500;
    QTest::newRow("start of 3 Hz steps") << 306 << 503;
    // No index lands on 1000 Hz: the 3 Hz steps from 500 give 998 at 471 and 1001 at 472.
    QTest::newRow("998 Hz") << 471 << 998;
    QTest::newRow("1001 Hz") << 472 << 1001;
    QTest::newRow("end of 3 Hz steps") << 605 << 1400;
    QTest::newRow("start of 4 Hz steps") << 606 << 1404;
    QTest::newRow("end of 4 Hz steps") << 1255 << 4000;
    QTest::newRow("start of 10 Hz steps") << 1256 << 4010;
    QTest::newRow("top") << 2855 << 20000;
    // Indices outside the scale extend the end slopes: -10 continues the 1 Hz slope to 10 Hz, and
    // 3000 gives 20000 + 145 × 10 = 21450.
    QTest::newRow("below the scale") << -10 << 10;
    QTest::newRow("above the scale") << 3000 << 21450;
}

void ProtocolTest::frequencyScale()
{
    QFETCH(int, index);
    QFETCH(int, hz);
    QCOMPARE(freqIndexToHz(index), hz);
    // Each row is checked both ways, so these points are exact in both directions.
    QCOMPARE(freqHzToIndex(hz), index);
}

void ProtocolTest::frequencyScaleIsInverse()
{
    // Round trip from -50 to 3099 covers both extended ends as well as the scale.
    for (int i = -50; i < 3100; ++i)
        QCOMPARE(freqHzToIndex(freqIndexToHz(i)), i);
    // A frequency between two points maps to the lower one.
    QCOMPARE(freqHzToIndex(151), 130);
    // 999 and 1000 both fall between 998 (index 471) and 1001 (index 472).
    QCOMPARE(freqHzToIndex(999), 471);
    QCOMPARE(freqHzToIndex(1000), 471);
    // For each whole Hz in the audible range the index found is the floor: its frequency is at
    // most hz and the next index's is above it.
    for (int hz = 20; hz <= 20000; ++hz) {
        const int f = freqIndexToHz(freqHzToIndex(hz));
        QVERIFY(f <= hz);
        QVERIFY(freqIndexToHz(freqHzToIndex(hz) + 1) > hz);
    }
}

void ProtocolTest::gainCodes_data()
{
    QTest::addColumn<float>("gain");
    QTest::addColumn<int>("code");
    // The gain code is round((gain + 12) * 10): -12 dB is 0, 0 dB is 120 and +12 dB is 240; the
    // -0.2 row must give 118 even though truncation could give 117.
    QTest::newRow("-12 dB") << -12.0f << 0;
    QTest::newRow("0 dB") << 0.0f << 120;
    QTest::newRow("+12 dB") << 12.0f << 240;
    QTest::newRow("-0.2 dB rounds, not 117") << -0.2f << 118;
    QTest::newRow("0.7 dB") << 0.7f << 127;
    QTest::newRow("-3.5 dB") << -3.5f << 85;
}

void ProtocolTest::gainCodes()
{
    QFETCH(float, gain);
    QFETCH(int, code);
    QCOMPARE(gainCode(gain), code);
    // Compared with the same float expression, so byteToGain equals code / 10 - 12 bit for bit for
    // these codes.
    QCOMPARE(byteToGain(code), float(code) / 10.0f - 12.0f);
    // gainToByte keeps the unrounded product, so only a tolerance is checked here.
    QVERIFY(qAbs(gainToByte(gain) - float(code)) < 0.01f);
    QVERIFY(qAbs(byteToGain(118) - -0.2f) < 1e-6f);
    // Q codes are tenths: 0.7 gives 7, 15.0 gives 150.
    QCOMPARE(qCode(0.7f), 7);
    QCOMPARE(qCode(15.0f), 150);
}

// What the unit sends back is shown exactly: byteToGain gives the float
// nearest the code's gain, read from its decimal text, in every overload.
void ProtocolTest::byteToGainIsTheNearestFloat()
{
    // The same code passed as int, float and double; each overload must give the float nearest the
    // decimal gain.
    QCOMPARE(exactly(byteToGain(118)), exactly(-0.2f));
    QCOMPARE(exactly(byteToGain(118.0f)), exactly(-0.2f));
    QCOMPARE(exactly(byteToGain(118.0)), exactly(-0.2f));
    for (int code = 0; code <= 255; ++code) {
        // The decimal text is built by hand from tenths so it is exact: code 118 gives tenths -2
        // and text -0.2, code 5 gives -115 and text -11.5.
        const int tenths = code - 120;
        const QString text = QStringLiteral("%1%2.%3")
                                 .arg(tenths < 0 ? "-" : "")
                                 .arg(qAbs(tenths) / 10)
                                 .arg(qAbs(tenths) % 10);
        // toFloat rounds the decimal text once to the nearest float, which serves as the
        // reference.
        const QByteArray nearest = exactly(text.toFloat());
        QCOMPARE(exactly(byteToGain(code)), nearest);
        QCOMPARE(exactly(byteToGain(float(code))), nearest);
        QCOMPARE(exactly(byteToGain(double(code))), nearest);
    }
}

void ProtocolTest::gainToByteIsRoundedOnce_data()
{
    QTest::addColumn<float>("gain");
    QTest::newRow("-0.2 dB") << -0.2f;
    QTest::newRow("0.7 dB") << 0.7f;
    // Where single-precision steps lose the last digit: 132.299988, 97.7999954
    // and 120.100006 for 132.3, 97.8 and 120.1.
    QTest::newRow("1.23 dB") << 1.23f;
    QTest::newRow("-2.22 dB") << -2.22f;
    QTest::newRow("0.01 dB") << 0.01f;
}

void ProtocolTest::gainToByteIsRoundedOnce()
{
    QFETCH(float, gain);
    // The reference computes in double and rounds to float once at the end; rounding after both
    // the addition and the multiply can land one float step away.
    QCOMPARE(exactly(gainToByte(gain)), exactly(float((12.0 + double(gain)) * 10.0)));
}

void ProtocolTest::codesStayInsideTheirRange_data()
{
    QTest::addColumn<float>("gain");
    QTest::addColumn<float>("q");
    QTest::addColumn<int>("gainByte");
    QTest::addColumn<int>("qByte");
    QTest::newRow("in range") << -3.5f << 2.5f << 85 << 25;
    // Codes clamp instead of wrapping: -12.06 dB would round to code -1, whose byte 255 reads back
    // as 25.5 - 12 = 13.5 dB, so it must give 0.
    QTest::newRow("-12.06 dB is -12 dB, not +13.5") << -12.06f << 1.0f << 0x00 << 10;
    QTest::newRow("-15 dB") << -15.0f << 1.0f << 0x00 << 10;
    QTest::newRow("+12.06 dB") << 12.06f << 1.0f << 240 << 10;
    QTest::newRow("+13.5 dB, the unit's FF") << 13.5f << 1.0f << 240 << 10;
    QTest::newRow("far below") << -1e30f << 1.0f << 0x00 << 10;
    // Q codes clamp to 3 at the bottom: 0.2, 0 and negative Q all give 3.
    QTest::newRow("Q 0.2") << 0.0f << 0.2f << 120 << 3;
    QTest::newRow("Q 0") << 0.0f << 0.0f << 120 << 3;
    QTest::newRow("negative Q") << 0.0f << -1.0f << 120 << 3;
    QTest::newRow("Q 15.06") << 0.0f << 15.06f << 120 << 150;
    QTest::newRow("Q 25.5, the unit's FF") << 0.0f << 25.5f << 120 << 150;
    // Q clamps to 150 at the top: 30 would be code 300, whose low byte is 0x2C.
    QTest::newRow("Q 30 would wrap to 2C") << 0.0f << 30.0f << 120 << 150;
}

// A band frame and the full block carry the same held codes, whatever the
// store holds: no value wraps to the other end of its range.
void ProtocolTest::codesStayInsideTheirRange()
{
    QFETCH(float, gain);
    QFETCH(float, q);
    QFETCH(int, gainByte);
    QFETCH(int, qByte);
    QCOMPARE(gainCode(gain), gainByte);
    QCOMPARE(qCode(q), qByte);
    // Kind 3 is the eq band frame of the rows below; bytes 10 and 11 hold the Q code then the gain
    // code.
    const QByteArray band = makeCommandFrame(3, 2, 0, q, gain, 1000);
    QCOMPARE(band.mid(10, 2).toHex(), QByteArray(1, char(qByte)).toHex() + QByteArray(1, char(gainByte)).toHex());
    // Band 2 of the subwoofer: its gain lands at 81 = 79 + 2 and its Q at 84 = 79 + 3 bands + 2,
    // matching the placement formula below.
    channelEq[Channel_Subwoofer].gain[2] = gain;
    channelEq[Channel_Subwoofer].q[2] = q;
    const QByteArray block = makeFullBlockFrame();
    QCOMPARE(uint8_t(block.at(81)), uint8_t(gainByte));
    QCOMPARE(uint8_t(block.at(84)), uint8_t(qByte));
}

void ProtocolTest::frames_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray h = header();
    // In the set-byte rows the header is followed by a count of the bytes after it, the body and a
    // check byte: for volume 80 that is 04, then 02 06 50, and 02 + 06 + 50 = 58.
    QTest::newRow("set byte volume 80") << makeCommandFrame(19, 2, 6, 80.0f) << h + hex("0402065058");
    QTest::newRow("set byte music input 3") << makeCommandFrame(19, 8, 0x0B, 3.0f) << h + hex("04080b0316");
    // Values go out as their low byte: 256 becomes 00 and -1 becomes FF, and the check byte keeps
    // only the low byte of the sum.
    QTest::newRow("set byte 256 keeps low bits") << makeCommandFrame(19, 2, 6, 256.0f) << h + hex("0402060008");
    QTest::newRow("set byte -1 is FF") << makeCommandFrame(19, 2, 6, -1.0f) << h + hex("040206ff07");
    // Word values go out high byte first: 1400 is 05 78.
    QTest::newRow("set word 1400") << makeCommandFrame(20, 4, 3, 1400.0f) << h + hex("050403057884");
    QTest::newRow("eq band 1 kHz") << makeCommandFrame(3, 2, 0, 1.0f, 0.0f, 1000) << h + hex("08020100" "0a7801d7" "5d");
    // The check byte is summed in code here; gain -0.2 must go out as code 118 (0x76) and 57 Hz as
    // index 37 (0x25).
    QTest::newRow("eq band Q 0.7 gain -0.2 rounded")
        << makeCommandFrame(3, 3, 4, 0.7f, -0.2f, 57)
        << h + hex("0803010407760025") + QByteArray(1, char(0x03 + 0x01 + 0x04 + 0x07 + 0x76 + 0x00 + 0x25));
    QTest::newRow("block read 5") << makeCommandFrame(-2, 5) << h + hex("050000100508");
    QTest::newRow("block request 1") << makeBlockRequest(1) << h + hex("050000100108");
    QTest::newRow("sub block read") << makeCommandFrame(-3, 2, 7) << h + hex("051107100208");
    QTest::newRow("link on") << makeCommandFrame(-1, 1, 0x7F) << h + hex("02017f");
    QTest::newRow("link off") << makeCommandFrame(-1, 1, 0) << h + hex("020100");
    QTest::newRow("mode recall effect") << makeCommandFrame(23, 11, 7, 3.0f) << h + hex("050b07100308");
    QTest::newRow("kind 5") << makeCommandFrame(5, 2, 9) << h + hex("0402050910");
    // Some kinds are aliases: 18 builds what 2 builds, and 21 builds what 19 builds.
    QTest::newRow("kind 18 is kind 2") << makeCommandFrame(18, 2, 9) << makeCommandFrame(2, 2, 9);
    QTest::newRow("kind 4 frequency") << makeCommandFrame(4, 3, 1000) << h + hex("05030401d7" "df");
    QTest::newRow("kind 12") << makeCommandFrame(12, 1, -1, -1, -1, -1, 2, 3, 4) << h + hex("07010c020003041" "6");
    QTest::newRow("kind 15") << makeCommandFrame(15, 0, 9) << h + hex("021509");
    QTest::newRow("kind 17") << makeCommandFrame(17, 2) << h + hex("04020f7f90");
    QTest::newRow("kind 21 as 19") << makeCommandFrame(21, 2, 6, 80.0f) << makeCommandFrame(19, 2, 6, 80.0f);
    QTest::newRow("kind 22") << makeCommandFrame(22, 1, 2, 3.0f, 4.0f, 5, 6) << h + hex("0701020304050615");
    // Kinds outside the handled set give an empty array rather than a partial frame.
    QTest::newRow("kind 0 empty") << makeCommandFrame(0) << QByteArray();
    QTest::newRow("kind 24 empty") << makeCommandFrame(24) << QByteArray();
    QTest::newRow("kind -4 empty") << makeCommandFrame(-4) << QByteArray();
    // The keep-alive frame is compared whole as a fixed 11-byte literal instead of being built
    // from header().
    QTest::newRow("keep-alive") << makeKeepAliveFrame() << QByteArray("\xA8k6702\x04\x07\x01\x00\x08", 11);
}

void ProtocolTest::frames()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, expected);
    // Hex text makes QCOMPARE print the differing frames readably on failure.
    QCOMPARE(frame.toHex(), expected.toHex());
}

void ProtocolTest::frameLengthAbove127IsRefused()
{
    const QByteArray payload(200, 'x');
    // The length must lie in 0..127: 127 gives the payload plus 7 framing bytes, while 128 and -1
    // give an empty array.
    QCOMPARE(makeFrame(127, payload.constData()).size(), 7 + 127);
    QVERIFY(makeFrame(128, payload.constData()).isEmpty());
    QVERIFY(makeFrame(-1, payload.constData()).isEmpty());
    // A float that no int holds still makes a defined frame.
    QCOMPARE(makeCommandFrame(20, 4, 3, std::numeric_limits<float>::quiet_NaN()).size(), 12);
}

void ProtocolTest::patterns_data()
{
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QByteArray>("expected");
    // Acknowledgement patterns are four bytes: a fixed two-byte prefix, then two bytes taken from
    // the arguments.
    QTest::newRow("link on") << makeExpectedReply(1, -1, 0x7F) << hex("3582017f");
    QTest::newRow("link off") << makeExpectedReply(1, -1, 0) << hex("35820100");
    QTest::newRow("write ack") << makeExpectedReply(1, 19, 8, 0x0B) << hex("3582080b");
    QTest::newRow("eq band ack") << makeExpectedReply(1, 19, 2, 1) << hex("35820201");
    QTest::newRow("full block") << makeExpectedReply(0, 16) << hex("358213d7");
    // Block reads expect 10 and the block number, then a run of 1 bytes whose length depends on
    // the block: 88 for block 1 and none for block 6.
    QTest::newRow("block 1") << makeExpectedReply(1, -2) << hex("1001") + QByteArray(88, 1);
    QTest::newRow("block 2") << makeExpectedReply(2, -2) << hex("1002") + QByteArray(42, 1);
    QTest::newRow("block 3 by mode recall") << makeExpectedReply(3, 23) << hex("1003") + QByteArray(41, 1);
    QTest::newRow("block 4") << makeExpectedReply(4, -2) << hex("1004") + QByteArray(42, 1);
    QTest::newRow("block 5") << makeExpectedReply(5, -2) << hex("1005") + QByteArray(27, 1);
    QTest::newRow("no block 6") << makeExpectedReply(6, -2) << hex("1006");
    QTest::newRow("sub block 4") << makeExpectedReply(4, -3) << hex("1004") + QByteArray(177, 1);
    QTest::newRow("kind 0 empty") << makeExpectedReply(1, 0) << QByteArray();
    QTest::newRow("kind 20 empty") << makeExpectedReply(1, 20, 4, 3) << QByteArray();
    QTest::newRow("kind 1") << makeExpectedReply(7, 1) << hex("35820701");
    QTest::newRow("kind 18") << makeExpectedReply(7, 18) << hex("35820702");
    QTest::newRow("kind 3") << makeExpectedReply(7, 3, 6) << hex("35820601");
    QTest::newRow("kind 9") << makeExpectedReply(7, 9) << hex("35820709");
    QTest::newRow("kind 15") << makeExpectedReply(7, 15, 4) << hex("35821504");
    QTest::newRow("kind 17") << makeExpectedReply(7, 17) << hex("3582070f");
    QTest::newRow("kind 21 run") << makeExpectedReply(1, 21, 8, 3) << hex("35820803") + QByteArray(17, 1);
    // Kind and arguments are taken as signed bytes: 0x1FF acts as -1 and 0x17F as 0x7F, matching
    // the link-on row.
    QTest::newRow("kind as signed byte") << makeExpectedReply(1, 0x1FF, 0x17F) << hex("3582017f");
    QTest::newRow("keep-alive") << makeKeepAlivePattern() << hex("35820701");
}

void ProtocolTest::patterns()
{
    QFETCH(QByteArray, pattern);
    QFETCH(QByteArray, expected);
    QCOMPARE(pattern.toHex(), expected.toHex());
}

void ProtocolTest::fullBlockAtDefaults()
{
    // Kind 16 builds the full 222-byte block from the default store, whatever its other arguments.
    const QByteArray frame = makeCommandFrame(16, 1, 1, 1.0f, 1.0f);
    QCOMPARE(frame.size(), 222);
    QCOMPARE(frame.left(8).toHex(), (header() + hex("d713")).toHex());
    // Default gains are code 120 (0 dB) and default Qs are 10 (Q 1.0) for the ten bands of the
    // first channel.
    QCOMPARE(frame.mid(8, 10), QByteArray(10, char(0x78)));
    QCOMPARE(frame.mid(18, 10), QByteArray(10, char(0x0A)));
    // The first band's frequency goes out as scale index 37 (57 Hz), high byte first.
    QCOMPARE(frame.mid(28, 2).toHex(), QByteArray("0025"));
    QCOMPARE(frame.mid(49, 13), QByteArray(13, '\0'));
    QCOMPARE(frame.at(77), char(10));          // subLowCut
    QCOMPARE(uint8_t(frame.at(78)), uint8_t(255)); // subHighCut
    // The last 44 bytes, 178 to 221, are zero at defaults.
    QCOMPARE(frame.mid(178, 44), QByteArray(44, '\0'));
}

// After each block image and at the end; the colon is the full-width one.
void ProtocolTest::fullBlockWritesItsLengths()
{
    // debugLinesOf captures the debug output of one build; 96 and 138 are where later channel
    // images start in the placement table below, and 222 is the final size.
    QCOMPARE(debugLinesOf(makeFullBlockFrame),
             (QStringList{"is size 1：96", "is size 2：138", "is size：178", "is size：222"}));
}

void ProtocolTest::fullBlockCarriesStoreValues()
{
    // setDistinctiveStore changes the store away from the defaults checked above; for example, the
    // first frequency pair becomes index 471 (01d7) instead of 0025.
    setDistinctiveStore();
    const QByteArray frame = makeFullBlockFrame();
    QCOMPARE(frame.size(), 222);
    QCOMPARE(frame.mid(28, 2).toHex(), QByteArray("01d7"));
    QCOMPARE(uint8_t(frame.at(17)), uint8_t(0xF0));
    QCOMPARE(frame.at(19), char(7));
    QCOMPARE(frame.at(48), char(3));
    QCOMPARE(frame.mid(62, 3).toHex(), QByteArray("0b0c47"));
    QCOMPARE(frame.mid(75, 2).toHex(), QByteArray("00ff")); // centre band 2 = 400 Hz = index 255
    QCOMPARE(frame.mid(77, 2).toHex(), QByteArray("14c8"));
    QCOMPARE(frame.at(79), char(118));
    QCOMPARE(frame.mid(91, 3).toHex(), QByteArray("2c2dff"));
    QCOMPARE(frame.at(96), char(0));
    QCOMPARE(frame.mid(136, 2).toHex(), QByteArray("9b02"));
    QCOMPARE(uint8_t(frame.at(143)), uint8_t(150));
    QCOMPARE(frame.at(150), char(5));
    QCOMPARE(uint8_t(frame.at(169)), uint8_t(0xFF));
    // The four effect cut values are written as stored, high byte first: 472, 1000, 300 and 1400.
    QCOMPARE(frame.mid(170, 8).toHex(), QByteArray("01d803e8012c0578"));
    QCOMPARE(frame.mid(220, 2).toHex(), QByteArray("4207"));
}

void ProtocolTest::fullBlockPlacesEveryValue_data()
{
    addPlacementColumns();
    // Per channel, where its gain bytes start and how many bands it carries;
    // the Q bytes follow, then the frequency pairs.
    const int start[ChannelCount] = {8, 96, 138, 65, 79};
    const int carried[ChannelCount] = {10, 10, 3, 3, 3};
    // Gain 3.5 dB, Q 2.5, 4000 Hz (index 1255).
    addBandRows(3.5f, 2.5f, 4000.0f, {hex("9b"), hex("19"), hex("04e7")}, [&](int channel, int band, int part) {
        const int bands = carried[channel];
        // Gains sit at start, Qs at start + bands and frequency pairs at start + 2 × bands, two
        // bytes per band: channel 0 band 3 puts its gain at 11, Q at 21 and frequency at 34..35;
        // bands a channel lacks give -1.
        return band >= bands ? -1 : start[channel] + part * bands + (part == 2 ? 2 * band : band);
    });
    // Each row gives a name, the store variable, a value to set, the byte offset where it must
    // appear and its hex; offset -1 with empty hex marks values the block must not carry.
    addSettingRows({
        {"musicOutLimit", &musicOutLimit, 3, 48, "03"},
        {"centreMusicVolume", &centreMusicVolume, 11, 62, "0b"},
        {"centreMicVolume", &centreMicVolume, 12, 63, "0c"},
        {"centreEffectIn", &centreEffectIn, 71, 64, "47"},
        {"subLowCut", &subLowCut, 20, 77, "14"},
        {"subHighCut", &subHighCut, 200, 78, "c8"},
        {"subVolume", &subVolume, 44, 91, "2c"},
        {"subMicOnVolume", &subMicOnVolume, 45, 92, "2d"},
        {"subInvert", &subInvert, 255, 93, "ff"},
        {"micLowCut", &micLowCut, 155, 136, "9b"},
        {"micHCurve", &micHCurve, 2, 137, "02"},
        {"echoLowCut", &echoLowCut, 472, 170, "01d8"},
        {"echoHighCut", &echoHighCut, 1000, 172, "03e8"},
        {"reverbLowCut", &reverbLowCut, 300, 174, "012c"},
        {"reverbHighCut", &reverbHighCut, 1400, 176, "0578"},
        {"effectVolume", &effectVolume, 66, 220, "42"},
        {"effectMode", &effectMode, 7, 221, "07"},
        // Stored and shown, but not part of the block.
        {"musicVolume", &musicVolume, 21, -1, ""},
        {"micVolume", &micVolume, 33, -1, ""},
        {"musicMode", &musicMode, 3, -1, ""},
        {"micMode", &micMode, 4, -1, ""},
        {"musicInput", &musicInput, 4, -1, ""},
        {"musicKey", &musicKey, 7, -1, ""},
        {"musicExciter", &musicExciter, 255, -1, ""},
        {"micFeedback", &micFeedback, 2, -1, ""},
        {"musicMaxVolume", &musicMaxVolume, 70, -1, ""},
        {"effectPowerOnVolume", &effectPowerOnVolume, 9, -1, ""},
        {"effectPowerOnMode", &effectPowerOnMode, 5, -1, ""},
        {"systemMute", &systemMute, 255, -1, ""},
        {"panelLock", &panelLock, 255, -1, ""},
    });
    addEffectTableRows(150, 160);
}

// Each value the block carries lands in its own bytes and no others; the
// rest change nothing.
void ProtocolTest::fullBlockPlacesEveryValue()
{
    checkPlacement(makeFullBlockFrame);
}

// QTEST_GUILESS_MAIN runs with a core application, since nothing here needs widgets.
QTEST_GUILESS_MAIN(ProtocolTest)
#include "test_protocol.moc"
