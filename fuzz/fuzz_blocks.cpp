// A parameter block answer is whatever the unit (or a line full of noise)
// sent in the poll that matched. Whatever it holds, the decoder writes only
// the fields of the block it names, within the wire's ranges, and a reply it
// refuses leaves the store as it was.

#include "fuzzsupport.h"
#include "storereset.h"

#include "conversions.h"
#include "frames.h"
#include "parameterblocks.h"

#include <cmath>

namespace {

// The first `count` bands of `channel` may change, so they are copied from `after`. Bands past
// `count` must still match the store before the decode.
void allowBands(StoreImage &expected, const StoreImage &after, int channel, int count)
{
    for (int band = 0; band < count; ++band) {
        expected.eq[channel].gain[band] = after.eq[channel].gain[band];
        expected.eq[channel].q[band] = after.eq[channel].q[band];
        expected.eq[channel].freq[band] = after.eq[channel].freq[band];
    }
}

// Each field pointer is turned into its params slot by parameterIndex, and that slot is taken from
// `after`.
void allow(StoreImage &expected, const StoreImage &after, std::initializer_list<const int *> fields)
{
    for (const int *field : fields) {
        const size_t i = size_t(parameterIndex(field));
        expected.params[i] = after.params[i];
    }
}

// Gain must lie in -12 to 13.5 and q in 0 to 25.5, both finite. Frequency must lie from 20 Hz up
// to what index 65535, the largest 16-bit index, converts to. A NaN frequency fails too, since
// both comparisons are then false.
void checkBands(const StoreImage &after, int channel, int count)
{
    const float highestHz = float(freqIndexToHz(65535));
    for (int band = 0; band < count; ++band) {
        const ChannelEq &eq = after.eq[channel];
        const QString where = QStringLiteral("channel %1 band %2").arg(channel).arg(band);
        FUZZ_CHECK(std::isfinite(eq.gain[band]) && eq.gain[band] >= -12.0f && eq.gain[band] <= 13.5f, where);
        FUZZ_CHECK(std::isfinite(eq.q[band]) && eq.q[band] >= 0.0f && eq.q[band] <= 25.5f, where);
        FUZZ_CHECK(eq.freq[band] >= 20.0f && eq.freq[band] <= highestHz, where);
    }
}

void checkRange(const int *field, int low, int high)
{
    // The failure names the parameter through deviceParameterNames.
    FUZZ_CHECK(*field >= low && *field <= high, deviceParameterNames[parameterIndex(field)]);
}

// The fields block n may write, copied from `after` into `expected`, and
// their ranges checked.
void allowBlock(int block, StoreImage &expected, const StoreImage &after)
{
    // Each case makes two checks: that the block changed no field outside its own, and that each
    // field it wrote is within range.
    switch (block) {
    case DataBlock_Music:
        allowBands(expected, after, Channel_Music, WireBands);
        allowBands(expected, after, Channel_Centre, 3);
        allowBands(expected, after, Channel_Subwoofer, 3);
        allow(expected, after, {&musicOutLimit, &centreMusicVolume, &centreMicVolume, &centreEffectIn,
                                &subLowCut, &subHighCut, &subVolume, &subMicOnVolume, &subInvert});
        checkBands(after, Channel_Music, WireBands);
        checkBands(after, Channel_Centre, 3);
        checkBands(after, Channel_Subwoofer, 3);
        for (const int *field : {&musicOutLimit, &centreMusicVolume, &centreMicVolume, &centreEffectIn, &subVolume,
                                 &subMicOnVolume, &subInvert})
            checkRange(field, -128, 127);
        checkRange(&subLowCut, 0, 255);
        checkRange(&subHighCut, 0, 255);
        break;
    case DataBlock_Microphone:
        allowBands(expected, after, Channel_Microphone, WireBands);
        allow(expected, after, {&micLowCut, &micHCurve});
        checkBands(after, Channel_Microphone, WireBands);
        checkRange(&micLowCut, 0, 255);
        checkRange(&micHCurve, -128, 127);
        break;
    case DataBlock_Effect:
        allowBands(expected, after, Channel_Effect, 3);
        allow(expected, after, {&effectMode, &echoLowCut, &echoHighCut, &reverbLowCut, &reverbHighCut});
        std::copy(std::begin(after.effect1), std::end(after.effect1), std::begin(expected.effect1));
        std::copy(std::begin(after.effect2), std::end(after.effect2), std::begin(expected.effect2));
        checkBands(after, Channel_Effect, 3);
        checkRange(&effectMode, -128, 127);
        for (const int *field : {&echoLowCut, &echoHighCut, &reverbLowCut, &reverbHighCut})
            checkRange(field, 0, 65535);
        for (int i = 0; i < 10; ++i) {
            FUZZ_CHECK(after.effect1[i] >= -128 && after.effect1[i] <= 127, QString::number(i));
            FUZZ_CHECK(after.effect2[i] >= -128 && after.effect2[i] <= 127, QString::number(i));
        }
        break;
    // eqType is copied for every channel, but every channel must end with channel 0's value.
    case DataBlock_System: {
        const std::initializer_list<const int *> fields = {
            &musicVolume, &musicMode, &musicMaxVolume, &musicPowerOnVolume, &musicPowerOnMode,
            &micVolume, &micMode, &micMaxVolume, &micPowerOnVolume, &micPowerOnMode,
            &effectVolume, &effectMode, &effectMaxVolume, &effectPowerOnVolume, &effectPowerOnMode,
            &systemMute, &panelLock, &micFeedback, &musicInput, &musicExciter, &musicKey};
        allow(expected, after, fields);
        for (const int *field : fields)
            checkRange(field, -128, 127);
        for (int ch = 0; ch < ChannelCount; ++ch) {
            expected.eq[ch].eqType = after.eq[ch].eqType;
            FUZZ_CHECK(after.eq[ch].eqType == after.eq[0].eqType, QString::number(ch));
        }
        FUZZ_CHECK(after.eq[0].eqType >= -128 && after.eq[0].eqType <= 127, QString());
        break;
    }
    // Reaching this means the decoder took a reply whose block is none of the four handled above.
    default:
        fail("a block that names no decoded block was taken", QString::number(block));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Each input starts from the same store, so failures can be replayed.
    resetStore();
    const QByteArray reply(reinterpret_cast<const char *>(data), int(size));
    const StoreImage before = takeStore();

    const bool taken = decodeParameterBlock(reply);
    const StoreImage after = takeStore();

    // The block number is byte 1 when byte 0 is 0x10, and 0 otherwise. A reply must be taken
    // exactly when its block is not the spare one, has a known positive length and is at least
    // that long. Trailing bytes are allowed, but a reply one byte short must be refused.
    const int block = reply.size() >= 2 && uint8_t(reply[0]) == 0x10 ? uint8_t(reply[1]) : 0;
    const bool whole = block != DataBlock_Spare && dataBlockLength(block) > 0 && reply.size() >= dataBlockLength(block);
    FUZZ_CHECK(taken == whole, QStringLiteral("block %1, %2 bytes").arg(block).arg(reply.size()));

    // Starting from `before`, only the named block's fields may differ, so any other change and
    // any change by a refused reply fails the check.
    StoreImage expected = before;
    if (taken)
        allowBlock(block, expected, after);
    FUZZ_CHECK(sameStore(expected, after), storeDifference(expected, after));

    // The same answer again leaves the same store.
    if (taken) {
        // Decoding a taken reply a second time must leave the store unchanged.
        decodeParameterBlock(reply);
        const StoreImage again = takeStore();
        FUZZ_CHECK(sameStore(after, again), storeDifference(after, again));
    }
    return 0;
}
