/*
 * Decodes one parameter block reply into the program-wide parameter store. decodeParameterBlock
 * checks the header byte, the block number and the reply's full length, then wraps the reply in a
 * BlockReader and passes it to that block's decoder. Each decoder reads fixed byte offsets and
 * writes the shared globals and per-channel EQ entries directly, so the offsets are the wire
 * layout and must match the unit's block.
 */
#include "parameterblocks.h"

#include "conversions.h"
#include "frames.h"
#include "parameterstore.h"

#include <QDebug>

#include <cstdint>

namespace {

// Keeps a reference to the reply, so the reply must outlive the reader.
class BlockReader
{
public:
    explicit BlockReader(const QByteArray &reply) : bytes(reply) {}

    int unsignedAt(int at) const { return uint8_t(bytes.at(at)); }
    // Byte FF reads as -1 here and as 255 from unsignedAt.
    int signedAt(int at) const { return int8_t(uint8_t(bytes.at(at))); }
    // Big-endian pair: bytes 01 2C give 1*256+44 = 300.
    int wordAt(int at) const { return unsignedAt(at) * 256 + unsignedAt(at + 1); }

    // Gain bytes, Q bytes and frequency pairs of `count` bands from `at` on.
    void bands(int at, ChannelEq &eq, int count) const
    {
        for (int i = 0; i < count; ++i)
            eq.gain[i] = byteToGain(unsignedAt(at + i));
        for (int i = 0; i < count; ++i)
            eq.q[i] = float(unsignedAt(at + count + i)) / 10.0f;
        for (int i = 0; i < count; ++i)
            eq.freq[i] = float(freqIndexToHz(wordAt(at + 2 * count + 2 * i)));
    }

private:
    const QByteArray &bytes;
};

void decodeMusicBlock(const BlockReader &r)
{
    r.bands(2, channelEq[Channel_Music], WireBands);
    musicOutLimit = r.signedAt(42);
    centreMusicVolume = r.signedAt(56);
    centreMicVolume = r.signedAt(57);
    centreEffectIn = r.signedAt(58);
    // Three bands from 59 take 3 gains, 3 Qs and 3 two-byte frequencies, bytes 59 to 70, so the
    // next field starts at 71; the same layout puts the subwoofer bands at bytes 73 to 84.
    r.bands(59, channelEq[Channel_Centre], 3);
    subLowCut = r.unsignedAt(71);
    subHighCut = r.unsignedAt(72);
    qDebug("get data :    %d", subHighCut);
    r.bands(73, channelEq[Channel_Subwoofer], 3);
    subVolume = r.signedAt(85);
    subMicOnVolume = r.signedAt(86);
    subInvert = r.signedAt(87);
}

void decodeMicrophoneBlock(const BlockReader &r)
{
    r.bands(2, channelEq[Channel_Microphone], WireBands);
    micLowCut = r.unsignedAt(42);
    micHCurve = r.signedAt(43);
}

void decodeEffectBlock(const BlockReader &r)
{
    effectMode = r.signedAt(2);
    r.bands(3, channelEq[Channel_Effect], 3);
    for (int i = 0; i < 10; ++i)
        modeEffect1Values[i] = r.signedAt(15 + i);
    for (int i = 0; i < 10; ++i)
        modeEffect2Values[i] = r.signedAt(25 + i);
    echoLowCut = r.wordAt(35);
    echoHighCut = r.wordAt(37);
    reverbLowCut = r.wordAt(39);
    reverbHighCut = r.wordAt(41);
}

void decodeSystemBlock(const BlockReader &r)
{
    // Twenty fields are read from consecutive bytes 2 to 21 in this order, so the list order is
    // the wire order. effectMode is also written by the effect block; whichever block is decoded
    // later sets it.
    int *const fields[] = {
        &musicVolume, &musicMode, &musicMaxVolume, &musicPowerOnVolume, &musicPowerOnMode,
        &micVolume, &micMode, &micMaxVolume, &micPowerOnVolume, &micPowerOnMode,
        &effectVolume, &effectMode, &effectMaxVolume, &effectPowerOnVolume, &effectPowerOnMode,
        &systemMute, &panelLock, &micFeedback, &musicInput, &musicExciter,
    };
    int at = 2;
    for (int *field : fields)
        *field = r.signedAt(at++);
    const int eqType = r.signedAt(22);
    // One EQ type byte applies to every channel.
    for (ChannelEq &eq : channelEq)
        eq.eqType = eqType;
    qDebug("paem %d", eqType);
    musicKey = r.signedAt(23);
    qDebug("%d", musicKey);
}

} // namespace

bool decodeParameterBlock(const QByteArray &reply)
{
    if (reply.size() < 2 || uint8_t(reply.at(0)) != 0x10)
        return false;
    const int block = uint8_t(reply.at(1));
    if (block == DataBlock_Spare || dataBlockLength(block) == 0)
        return false;
    // Checked against the whole block so that no decoder reads past the reply.
    if (reply.size() < dataBlockLength(block)) {
        qDebug("block %d too short: %d bytes, not decoded", block, int(reply.size()));
        return false;
    }
    const BlockReader reader(reply);
    switch (block) {
    case DataBlock_Music: decodeMusicBlock(reader); break;
    case DataBlock_Microphone: decodeMicrophoneBlock(reader); break;
    case DataBlock_Effect: decodeEffectBlock(reader); break;
    case DataBlock_System: decodeSystemBlock(reader); break;
    }
    return true;
}
