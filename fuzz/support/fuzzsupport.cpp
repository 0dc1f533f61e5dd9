/*
 * Holds the shared support for the fuzz targets: the globals the store code refers to, silencing
 * of Qt's logging before any input runs, the abort on a failed check, and snapshots of the
 * parameter store. takeStore copies every device parameter through the deviceParameters pointer
 * table, both effect tables, every channel's EQ record and the two operation flags into one
 * StoreImage, and putStore writes the same fields back. sameStore compares two images byte for
 * byte, and storeDifference walks the same fields in the same order to name the first one that
 * differs.
 */
#include "fuzzsupport.h"

#include <QFont>
#include <QLoggingCategory>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The program's static initialisation defines these along with the widgets'
// helpers; the fuzz targets carry only the store.
QFont iconFont;
QString defaultHostAddress = QStringLiteral("127.0.0.1");
QString defaultHostPort = QStringLiteral("8080");
QByteArray presetBuffer;
QString normalButtonStyle;
QString selectedButtonStyle;

// Indexed in step with deviceParameters, so storeDifference labels a mismatch at entry i with name
// i.
const char *const deviceParameterNames[DeviceParameterCount] = {
    "musicVolume",    "musicMode",     "musicMaxVolume",  "musicPowerOnVolume", "musicPowerOnMode",
    "micVolume",      "micMode",       "micMaxVolume",    "micPowerOnVolume",   "micPowerOnMode",
    "effectVolume",   "effectMode",    "effectMaxVolume", "effectPowerOnVolume", "effectPowerOnMode",
    "systemMute",     "panelLock",     "micFeedback",     "musicInput",         "musicExciter",
    "musicKey",       "musicOutLimit", "micLowCut",       "micHCurve",          "reverbLowCut",
    "reverbHighCut",  "echoLowCut",    "echoHighCut",     "centreMusicVolume",  "centreMicVolume",
    "centreEffectIn", "subLowCut",     "subHighCut",      "subMicOnVolume",     "subVolume",
    "subInvert",
};

namespace {

void dropMessage(QtMsgType, const QMessageLogContext &, const QString &)
{
}

} // namespace

// Filtering debug output and installing a handler that discards everything leaves the fuzzer's own
// output readable.
void quiet()
{
    // Disabled debug output is dropped before it is formatted.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    qInstallMessageHandler(dropMessage);
}

// libFuzzer calls this once before the first input.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    quiet();
    return 0;
}

void fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "fuzz check failed: %s %s\n", what, qPrintable(detail));
    // Aborting makes the fuzzer record the input as a crash and keep it.
    std::abort();
}

StoreImage takeStore()
{
    StoreImage image;
    // Zeroing the whole image first also zeroes padding bytes, so the memcmp in sameStore compares
    // only field values.
    std::memset(&image, 0, sizeof image);
    for (int i = 0; i < DeviceParameterCount; ++i)
        image.params[size_t(i)] = *deviceParameters[i];
    std::memcpy(image.effect1, modeEffect1Values, sizeof image.effect1);
    std::memcpy(image.effect2, modeEffect2Values, sizeof image.effect2);
    // Copied as raw bytes, so bands beyond the ones a preset carries are captured too.
    std::memcpy(image.eq, channelEq, sizeof image.eq);
    image.busy = operationBusy;
    image.sequence = connectSequenceActive;
    return image;
}

void putStore(const StoreImage &image)
{
    for (int i = 0; i < DeviceParameterCount; ++i)
        *deviceParameters[i] = image.params[size_t(i)];
    std::memcpy(modeEffect1Values, image.effect1, sizeof image.effect1);
    std::memcpy(modeEffect2Values, image.effect2, sizeof image.effect2);
    std::memcpy(channelEq, image.eq, sizeof image.eq);
    operationBusy = image.busy;
    connectSequenceActive = image.sequence;
}

bool sameStore(const StoreImage &a, const StoreImage &b)
{
    // Floats compare by bit pattern: a NaN equals the same NaN, while 0.0 and -0.0 differ.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

int parameterIndex(const int *field)
{
    // Matches by pointer identity; a pointer outside the table ends in fail.
    for (int i = 0; i < DeviceParameterCount; ++i)
        if (deviceParameters[i] == field)
            return i;
    fail("parameterIndex: not a device parameter");
}

QString storeDifference(const StoreImage &a, const StoreImage &b)
{
    for (int i = 0; i < DeviceParameterCount; ++i)
        if (a.params[size_t(i)] != b.params[size_t(i)])
            return QStringLiteral("%1: %2 / %3").arg(deviceParameterNames[i]).arg(a.params[size_t(i)]).arg(b.params[size_t(i)]);
    // Ten entries of each effect table are compared, alternating between the two tables.
    for (int i = 0; i < 10; ++i) {
        if (a.effect1[i] != b.effect1[i])
            return QStringLiteral("modeEffect1Values[%1]").arg(i);
        if (a.effect2[i] != b.effect2[i])
            return QStringLiteral("modeEffect2Values[%1]").arg(i);
    }
    for (int ch = 0; ch < ChannelCount; ++ch) {
        const ChannelEq &x = a.eq[ch];
        const ChannelEq &y = b.eq[ch];
        for (int band = 0; band < BandSlots; ++band) {
            // Bitwise, as in sameStore, so a NaN with the same bits counts as equal.
            if (std::memcmp(&x.gain[band], &y.gain[band], sizeof(float)))
                return QStringLiteral("channel %1 band %2 gain: %3 / %4").arg(ch).arg(band).arg(x.gain[band]).arg(y.gain[band]);
            if (std::memcmp(&x.q[band], &y.q[band], sizeof(float)))
                return QStringLiteral("channel %1 band %2 Q: %3 / %4").arg(ch).arg(band).arg(x.q[band]).arg(y.q[band]);
            if (std::memcmp(&x.freq[band], &y.freq[band], sizeof(float)))
                return QStringLiteral("channel %1 band %2 freq: %3 / %4").arg(ch).arg(band).arg(x.freq[band]).arg(y.freq[band]);
        }
        // A record-wide check after the bands catches any other ChannelEq member.
        if (std::memcmp(&x, &y, sizeof x))
            return QStringLiteral("channel %1 record").arg(ch);
    }
    if (a.busy != b.busy)
        return QStringLiteral("operationBusy");
    if (a.sequence != b.sequence)
        return QStringLiteral("connectSequenceActive");
    // Empty only when every field compared here matches.
    return QString();
}
