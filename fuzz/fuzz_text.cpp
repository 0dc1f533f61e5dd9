// What the operator types into the pages' fields and the band table. Every
// parser either refuses the text or returns a value inside its range, and
// the text a field shows for a value it returned reads back as that value.

#include "fuzzsupport.h"

#include "bandtext.h"
#include "conversions.h"
#include "pagerows.h"

#include <QString>

#include <cmath>

namespace {

// Takes every remaining byte. In UTF-16 mode the bytes are read in host order as QChars, and an
// odd last byte is dropped by the halving.
QString textFrom(FuzzInput &in, bool utf16)
{
    const QByteArray bytes = in.rest();
    if (!utf16)
        return QString::fromUtf8(bytes);
    return QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
}

// The ranges the pages and the control strip use.
struct IntField {
    const char *suffix;
    int min;
    int max;
};
// choice % 3 picks a row; the last row pins min and max to 0, so only zero can be accepted there.
const IntField intFields[] = {{"", 0, 80}, {"dB", 0, 3}, {"", 0, 0}};

struct CutField {
    int minHz;
    int maxHz;
};
const CutField cutFields[] = {{20, 1001}, {20, 200}, {20, 400}};

void intField(FuzzInput &in, bool utf16)
{
    const uint8_t choice = in.byte();
    const IntField table = intFields[choice % 3];
    // Beside the real fields, any range at all.
    const bool real = choice & 0x80;
    // An arbitrary range may have min above max; then any accepted value fails the range check
    // below, so the parser has to refuse every text.
    const int min = real ? table.min : in.word() * (choice & 0x40 ? 65536 : 1);
    const int max = real ? table.max : in.word() * (choice & 0x20 ? 65536 : 1);
    static const char *const suffixes[] = {"", "Hz", "dB", "KHz"};
    // Bits 3 and 4 of the choice pick one of the four suffixes.
    const QString suffix = QString::fromLatin1(real ? table.suffix : suffixes[(choice >> 3) & 3]);
    const QString text = textFrom(in, utf16);

    const std::optional<int> value = parseIntWithSuffix(text, suffix, min, max);
    if (!value)
        return;
    FUZZ_CHECK(*value >= min && *value <= max, text);
    // The value's plain digits, and the digits followed by the suffix, each have to read back to
    // the same value.
    FUZZ_CHECK(parseIntWithSuffix(QString::number(*value), suffix, min, max) == value, text);
    FUZZ_CHECK(parseIntWithSuffix(QString::number(*value) + suffix, suffix, min, max) == value, text);
}

void cutField(FuzzInput &in, bool utf16)
{
    const uint8_t choice = in.byte();
    const CutField table = cutFields[choice % 3];
    const bool real = choice & 0x80;
    const int minHz = real ? table.minHz : in.word();
    const int maxHz = real ? table.maxHz : in.word();
    const QString text = textFrom(in, utf16);

    const std::optional<int> index = parseFreqIndex(text, minHz, maxHz);
    if (!index)
        return;
    FUZZ_CHECK(*index >= freqHzToIndex(minHz) && *index <= freqHzToIndex(maxHz), text);
    // Only for the three real ranges is the index held to 0..2855 and its shown text required to
    // read back.
    if (real) {
        FUZZ_CHECK(*index >= 0 && *index <= 2855, text);
        FUZZ_CHECK(parseFreqIndex(freqIndexText(*index), minHz, maxHz) == index, text);
    }
}

void highCutField(FuzzInput &in, bool utf16)
{
    const QString text = textFrom(in, utf16);
    const std::optional<int> code = parseHighCut(text);
    if (!code)
        return;
    FUZZ_CHECK(*code >= 0 && *code <= 1400, text);
    // A code's shown text has to parse back to the same code.
    FUZZ_CHECK(parseHighCut(highCutText(*code)) == code, text);
}

void bandFrequency(FuzzInput &in, bool utf16)
{
    const QString text = textFrom(in, utf16);
    const std::optional<int> hz = bandFrequencyFromText(text);
    if (!hz)
        return;
    FUZZ_CHECK(*hz >= bandFrequencyMinHz && *hz <= bandFrequencyMaxHz, text);
    // Bare digits and digits followed by Hz both have to read back.
    FUZZ_CHECK(bandFrequencyFromText(QString::number(*hz)) == hz, text);
    FUZZ_CHECK(bandFrequencyFromText(QString::number(*hz) + QStringLiteral("Hz")) == hz, text);
}

// Nine significant digits carry a float through its text unchanged.
void bandDecimal(FuzzInput &in, bool utf16, bool gain)
{
    const QString text = textFrom(in, utf16);
    const std::optional<float> value = gain ? bandGainFromText(text) : bandQFromText(text);
    if (!value)
        return;
    const float low = gain ? bandGainMin : bandQMin;
    const float high = gain ? bandGainMax : bandQMax;
    FUZZ_CHECK(std::isfinite(*value) && *value >= low && *value <= high, text);
    // For example, 0.7f is shown as 0.699999988, which has to parse back to exactly 0.7f.
    const QString shown = QString::number(double(*value), 'g', 9);
    FUZZ_CHECK((gain ? bandGainFromText(shown) : bandQFromText(shown)) == value, text);
    if (gain)
        FUZZ_CHECK(bandGainFromText(shown + QStringLiteral("dB")) == value, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t parser = in.byte();
    const bool utf16 = parser & 0x80;
    // The low seven bits modulo 8 pick the parser, with 6 and 7 doing nothing; the top bit selects
    // UTF-16 text.
    switch ((parser & 0x7F) % 8) {
    case 0: intField(in, utf16); break;
    case 1: cutField(in, utf16); break;
    case 2: highCutField(in, utf16); break;
    case 3: bandFrequency(in, utf16); break;
    case 4: bandDecimal(in, utf16, false); break;
    case 5: bandDecimal(in, utf16, true); break;
    }
    return 0;
}
