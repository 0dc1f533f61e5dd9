// A preset file is whatever the operator picked. Inputs of exactly 260 bytes
// are files: one that is accepted loads every field it carries and nothing
// else, saves to the very same bytes and loads to the same store again; one
// that is refused changes nothing. Inputs of any other length fill the store
// with arbitrary values (as a unit could report them) and check that what
// Save To PC writes from it is always a file that Recall takes.

#include "fuzzsupport.h"
#include "storereset.h"

#include "presetfile.h"

#include <cstring>

namespace {

void checkFile(const QByteArray &file)
{
    const bool valid = presetLooksValid(file);
    const StoreImage before = takeStore();
    presetBuffer = file;
    const bool loaded = parsePreset();
    const StoreImage after = takeStore();
    FUZZ_CHECK(loaded == valid, QString());
    if (!loaded) {
        FUZZ_CHECK(sameStore(before, after), storeDifference(before, after));
        return;
    }

    // Only what the file carries changed: bands 0..9, the settings and both
    // effect tables; band count, type, bypass, corners and bands 10..30 stay.
    StoreImage expected = after;
    for (int ch = 0; ch < ChannelCount; ++ch) {
        for (int band = WireBands; band < BandSlots; ++band) {
            expected.eq[ch].gain[band] = before.eq[ch].gain[band];
            expected.eq[ch].q[band] = before.eq[ch].q[band];
            expected.eq[ch].freq[band] = before.eq[ch].freq[band];
        }
        ChannelEq record = before.eq[ch];
        std::memcpy(record.gain, expected.eq[ch].gain, sizeof record.gain);
        std::memcpy(record.q, expected.eq[ch].q, sizeof record.q);
        std::memcpy(record.freq, expected.eq[ch].freq, sizeof record.freq);
        expected.eq[ch] = record;
    }
    expected.busy = before.busy;
    expected.sequence = before.sequence;
    FUZZ_CHECK(sameStore(expected, after), storeDifference(expected, after));
    // The volumes the file does not carry are untouched as well: every one of
    // the 36 device parameters lies in the file, so nothing else to compare.

    const QByteArray saved = serializePreset();
    FUZZ_CHECK(saved == file, QStringLiteral("saved differs from the file loaded"));
    FUZZ_CHECK(serializeHeldPreset() == saved, QStringLiteral("a loaded value had to be held"));
    FUZZ_CHECK(presetLooksValid(saved), QString());
    presetBuffer = saved;
    FUZZ_CHECK(parsePreset(), QString());
    const StoreImage again = takeStore();
    FUZZ_CHECK(sameStore(after, again), storeDifference(after, again));
}

float floatFrom(FuzzInput &in)
{
    const uint32_t bits = uint32_t(uint16_t(in.word())) << 16 | uint16_t(in.word());
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The first byte says how wild the values are: raw 32-bit patterns (NaN,
// infinities, huge numbers) or small ones around the ranges' edges.
void fillStore(FuzzInput &in)
{
    const bool raw = in.byte() & 1;
    for (int i = 0; i < DeviceParameterCount; ++i)
        *deviceParameters[i] = raw ? int(uint32_t(uint16_t(in.word())) << 16 | uint16_t(in.word())) : in.word();
    for (int &v : modeEffect1Values)
        v = in.word();
    for (int &v : modeEffect2Values)
        v = in.word();
    for (ChannelEq &eq : channelEq) {
        for (int band = 0; band < WireBands; ++band) {
            eq.gain[band] = raw ? floatFrom(in) : in.word() / 100.0f;
            eq.q[band] = raw ? floatFrom(in) : in.word() / 100.0f;
            eq.freq[band] = raw ? floatFrom(in) : float(in.word());
        }
    }
}

void checkSave(FuzzInput &in)
{
    fillStore(in);
    const StoreImage before = takeStore();
    const QByteArray saved = serializeHeldPreset();
    const StoreImage after = takeStore();
    FUZZ_CHECK(sameStore(before, after), QStringLiteral("saving changed the store: ") + storeDifference(before, after));
    QString reason;
    FUZZ_CHECK(presetLooksValid(saved, &reason), reason);
    // And what was saved loads and saves again to itself.
    checkFile(saved);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    resetStore();
    const QByteArray file(reinterpret_cast<const char *>(data), int(size));
    checkFile(file);
    if (size != size_t(PresetFileSize)) {
        FUZZ_CHECK(!presetLooksValid(file), QString::number(size));
        resetStore();
        FuzzInput in(data, size);
        checkSave(in);
    }
    return 0;
}
