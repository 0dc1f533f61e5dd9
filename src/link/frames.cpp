/*
 * Builds the byte frames sent to the unit and the byte patterns its answers are matched against. A
 * command frame is frameHeader, one length byte and the payload, and most writes end the payload
 * with a checksum byte. makeCommandFrame picks a payload layout by kind, and makeExpectedReply,
 * given the same kind, builds the answer pattern. Float arguments go through truncateToInt or
 * truncate16 first, so NaN and huge values still give defined bytes.
 */
#include "frames.h"

#include "conversions.h"

#include <cmath>
#include <cstdint>
#include <limits>

const char frameHeader[6] = {char(0xA5), 'k', '4', '7', '0', '2'};

namespace {

char lowByte(int value)
{
    return char(uint8_t(value & 0xFF));
}

// The 16-bit truncation of a float argument, as the unit's value bytes take it.
int truncate16(float value)
{
    return int(int16_t(uint16_t(truncateToInt(value) & 0xFFFF)));
}

QByteArray withChecksum(QByteArray payload)
{
    // The checksum is the low byte of the unsigned sum of the payload bytes: sums of 0x1B and
    // 0x11B both append 0x1B.
    int sum = 0;
    for (char byte : payload)
        sum += uint8_t(byte);
    payload.append(lowByte(sum));
    return payload;
}

QByteArray frameOf(const QByteArray &payload)
{
    return makeFrame(payload.size(), payload.constData());
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    out.reserve(int(values.size()));
    // Each value is cut to its low byte, so a -1 default argument goes out as 0xFF.
    for (int v : values)
        out.append(lowByte(v));
    return out;
}

QByteArray acknowledgement(int x, int y)
{
    return bytes({0x35, 0x82, x, y});
}

QByteArray blockPattern(int type, int runLength)
{
    QByteArray out = bytes({0x10, type});
    out.append(QByteArray(runLength, char(0x01)));
    return out;
}

} // namespace

int truncateToInt(double value)
{
    // NaN and values beyond int's range are undefined behaviour in a plain cast, so they are
    // mapped to 0 and to the limits first.
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

int dataBlockLength(int block)
{
    switch (block) {
    case DataBlock_Music: return 90;
    case DataBlock_Microphone: return 44;
    case DataBlock_Effect: return 43;
    case DataBlock_Spare: return 44;
    case DataBlock_System: return 29;
    default: return 0;
    }
}

int channelGroup(int channel)
{
    // Example: channel 2 gives group 4 and channel 3 gives group 6, so group 5 never comes out.
    return channel + 2 + (channel >= 3 ? 1 : 0);
}

QByteArray makeFrame(int len, const char *payload)
{
    // The length byte counts only the payload. The full block frame is longer than 127 and is
    // built without this function.
    if (len < 0 || len > 127)
        return QByteArray();
    QByteArray frame(frameHeader, sizeof frameHeader);
    frame.append(char(len));
    if (len > 0)
        frame.append(payload, len);
    return frame;
}

QByteArray makeBlockRequest(int n)
{
    return frameOf(bytes({0x00, 0x00, 0x10, n, 0x08}));
}

QByteArray makeSubBlockRequest(int x, int y, int z)
{
    return frameOf(bytes({x, y, 0x10, z, 0x08}));
}

QByteArray makeCommandFrame(int kind, int a, int b, float c, float d, int e, int f, int g, int h)
{
    switch (kind) {
    case CommandKind_SubBlockRead:
        return makeSubBlockRequest(0x11, b, a);
    case CommandKind_BlockRead:
        return makeBlockRequest(a);
    case CommandKind_LinkControl:
        return frameOf(bytes({a, b}));
    // These kinds carry the kind number itself as the second payload byte.
    case 1: case 2: case 5: case 6: case 8: case 9: case 10: case 11: case 13: case 14:
        return frameOf(withChecksum(bytes({a, kind, b})));
    case CommandKind_SecondByteWrite:
        return frameOf(withChecksum(bytes({a, 0x02, b})));
    case CommandKind_EqBand: {
        // Example: 1000 Hz is index 471, which goes out as 0x01 0xD7 after the Q and gain codes.
        const int index = freqHzToIndex(e);
        return frameOf(withChecksum(
            bytes({a, 0x01, b, qCode(c), gainCode(d), index >> 8, index})));
    }
    case CommandKind_FreqWrite4: case CommandKind_FreqWrite7: {
        const int index = freqHzToIndex(b);
        return frameOf(withChecksum(bytes({a, kind, index >> 8, index})));
    }
    case CommandKind_TripleWrite:
        return frameOf(withChecksum(bytes({a, 0x0C, f, 0x00, g, h})));
    case CommandKind_ShortCommand:
        return frameOf(bytes({0x15, b}));
    case CommandKind_FullBlock:
        return makeFullBlockFrame();
    case CommandKind_EnableWrite:
        return frameOf(withChecksum(bytes({a, 0x0F, 0x7F})));
    case CommandKind_SetByte: case CommandKind_SetByteWithBlock:
        // Only the low byte of the value is sent, so 300 goes out as 0x2C.
        return frameOf(withChecksum(bytes({a, b, truncate16(c)})));
    case CommandKind_SetWord: {
        const int v = truncateToInt(c);
        // The word is sent high byte first: 300 goes out as 0x01 0x2C.
        return frameOf(withChecksum(bytes({a, b, v >> 8, v})));
    }
    case CommandKind_PairWrite:
        return frameOf(withChecksum(bytes({a, b, truncate16(c), truncate16(d), e, f})));
    case CommandKind_ModeRecall:
        return frameOf(bytes({a, b, 0x10, truncate16(c), 0x08}));
    default:
        // An unknown kind yields an empty frame, which Write refuses.
        return QByteArray();
    }
}

QByteArray makeExpectedReply(int type, int kind, int a, int b)
{
    type &= 0xFF;
    a &= 0xFF;
    b &= 0xFF;
    // The kind is read as a signed byte, so 0xFD arrives here as -3, a sub-block read.
    const int k = int8_t(uint8_t(kind & 0xFF));
    if (k == CommandKind_SubBlockRead) {
        switch (type) {
        case 1: return blockPattern(type, 27);
        case 2: return blockPattern(type, 40);
        case 3: return blockPattern(type, 17);
        case 4: return blockPattern(type, 177);
        default: return blockPattern(type, 0);
        }
    }
    if (k == CommandKind_BlockRead || k == CommandKind_ModeRecall) {
        const int length = dataBlockLength(type);
        // dataBlockLength counts 0x10 and the block number as well, so the run of 0x01 is two
        // shorter. The music block, 90, gives 0x10 0x01 followed by 88 bytes of 0x01.
        return blockPattern(type, length > 0 ? length - 2 : 0);
    }
    switch (k) {
    case CommandKind_LinkControl: return acknowledgement(type, a);
    case 1: return acknowledgement(type, 0x01);
    case 2: case CommandKind_SecondByteWrite: return acknowledgement(type, 0x02);
    case CommandKind_EqBand: return acknowledgement(a, 0x01);
    case CommandKind_ShortCommand: return acknowledgement(0x15, a);
    case CommandKind_FullBlock: return acknowledgement(0x13, 0xD7);
    case CommandKind_EnableWrite: return acknowledgement(type, 0x0F);
    case CommandKind_SetByte: case CommandKind_PairWrite: return acknowledgement(a, b);
    case CommandKind_SetByteWithBlock: {
        QByteArray out = acknowledgement(a, b);
        const int run = b == 1 ? 27 : b == 2 ? 40 : b == 3 ? 17 : 0;
        out.append(QByteArray(run, char(0x01)));
        return out;
    }
    default:
        // The remaining kinds from 4 to 14 are acknowledged with the kind number in place of the
        // parameter.
        if (k >= 4 && k <= 14)
            return acknowledgement(type, k);
        return QByteArray();
    }
}

QByteArray makeKeepAliveFrame()
{
    // Written out byte by byte because its first byte is 0xA8 where frameHeader has 0xA5, so it
    // does not start with frameHeader.
    QByteArray frame = bytes({0xA8, 'k', '6', '7', '0', '2', 0x04});
    frame.append(bytes({0x07, 0x01, 0x00, 0x08}));
    return frame;
}

QByteArray makeKeepAlivePattern()
{
    return acknowledgement(0x07, 0x01);
}
