/*
 * Serialises the stored parameters into the single full-block frame: header, length byte 0xD7,
 * then 0x13 and the images of the parameter blocks in a fixed order. BlockWriter appends bytes and
 * big-endian words, and it writes EQ bands as codes clamped by gainCode and qCode.
 */
#include "frames.h"

#include "conversions.h"
#include "parameterstore.h"

#include <QDebug>

namespace {

class BlockWriter
{
public:
    QByteArray out;

    void byte(int value) { out.append(char(value & 0xFF)); }
    void word(int value)
    {
        // High byte first, matching the word layout of makeCommandFrame.
        byte(value >> 8);
        byte(value);
    }
    void zeros(int count) { out.append(QByteArray(count, '\0')); }

    // Gain bytes, then Q bytes, then frequency pairs of the first `bands` bands.
    void bands(const ChannelEq &eq, int bands)
    {
        for (int i = 0; i < bands; ++i)
            byte(gainCode(eq.gain[i]));
        for (int i = 0; i < bands; ++i)
            byte(qCode(eq.q[i]));
        // Frequencies are truncated to whole hertz before they are mapped onto the index scale.
        for (int i = 0; i < bands; ++i)
            word(freqHzToIndex(truncateToInt(eq.freq[i])));
    }
};

} // namespace

QByteArray makeFullBlockFrame()
{
    BlockWriter w;
    w.out.append(frameHeader, sizeof frameHeader);
    // 0xD7 exceeds makeFrame's limit of 127, so the header and length are written directly.
    w.byte(0xD7);
    w.byte(0x13);

    // The image of parameter block 1: music, centre, subwoofer.
    w.bands(channelEq[Channel_Music], WireBands);
    w.byte(musicOutLimit);
    w.zeros(13);
    w.byte(centreMusicVolume);
    w.byte(centreMicVolume);
    w.byte(centreEffectIn);
    w.bands(channelEq[Channel_Centre], 3);
    w.byte(subLowCut);
    w.byte(subHighCut);
    w.bands(channelEq[Channel_Subwoofer], 3);
    w.byte(subVolume);
    w.byte(subMicOnVolume);
    w.byte(subInvert);
    w.zeros(2);
    // The logged sizes include the seven header and length bytes.
    qDebug("is size 1：%d", w.out.size());

    // Block 2: microphone.
    w.bands(channelEq[Channel_Microphone], WireBands);
    w.byte(micLowCut);
    w.byte(micHCurve);
    qDebug("is size 2：%d", w.out.size());

    // Block 3 without its effect-mode byte, which goes last.
    w.bands(channelEq[Channel_Effect], 3);
    for (int v : modeEffect1Values)
        w.byte(v);
    for (int v : modeEffect2Values)
        w.byte(v);
    w.word(echoLowCut);
    w.word(echoHighCut);
    w.word(reverbLowCut);
    w.word(reverbHighCut);
    qDebug("is size：%d", w.out.size());

    // The zero run puts effectVolume and effectMode at the very end of the frame.
    w.zeros(42);
    w.byte(effectVolume);
    w.byte(effectMode);
    qDebug("is size：%d", w.out.size());
    return w.out;
}
