/*
 * Converts between the parameter store and a 260-byte preset image, and moves such images to and
 * from disk. Bytes 0..199 hold five channels of ten bands at four bytes each: gain in tenths as a
 * signed byte, Q in tenths, then frequency as big-endian Hz. settingFields maps every other
 * setting offset to its store variable and range, and bytes 220..239 carry the two mode-effect
 * arrays. serializePreset and parsePreset walk that layout in opposite directions, with
 * presetLooksValid gating parsePreset so a refused buffer changes nothing.
 */
#include "presetfile.h"

#include "conversions.h"
#include "parameterstore.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// NaN and magnitudes above 1e9 become 0, keeping the float-to-int conversion inside int's range,
// where it is defined.
int toInt(double value)
{
    if (std::isnan(value) || std::fabs(value) > 1e9)
        return 0;
    return int(value);
}

// One preset setting: its byte offset, the store variable it mirrors, and the inclusive range that
// presetLooksValid and serializeHeldPreset apply.
struct SettingField {
    int offset;
    int *value;
    int size; // 1 or 2 bytes, high byte first
    int minimum;
    int maximum;
};

// Every setting of the preset file with the range the store allows. A field
// that counts any nonzero value as on takes any byte.
const SettingField settingFields[] = {
    {200, &musicInput, 1, 1, 5},
    {201, &musicKey, 1, 0, 10},
    {202, &musicOutLimit, 1, 0, 6},
    {203, &musicExciter, 1, 0, 255},
    {204, &musicMode, 1, 0, 5},
    {205, &musicVolume, 1, 0, 80},
    {206, &micLowCut, 1, 0, 155},
    {207, &micHCurve, 1, 0, 3},
    {208, &micMode, 1, 0, 5},
    {209, &micFeedback, 1, 0, 3},
    {210, &micVolume, 1, 0, 80},
    {211, &reverbLowCut, 2, 0, 472},
    {213, &reverbHighCut, 2, 0, 1400},
    {215, &echoLowCut, 2, 0, 472},
    {217, &echoHighCut, 2, 0, 1400},
    {219, &effectMode, 1, 0, 7},
    {240, &effectVolume, 1, 0, 80},
    {241, &centreMusicVolume, 1, 0, 80},
    {242, &centreMicVolume, 1, 0, 80},
    {243, &centreEffectIn, 1, 0, 255},
    {244, &subLowCut, 1, 0, 255},
    {245, &subHighCut, 1, 0, 255},
    {246, &subMicOnVolume, 1, 0, 80},
    {247, &subVolume, 1, 0, 80},
    {248, &subInvert, 1, 0, 255},
    {249, &musicPowerOnVolume, 1, 0, 80},
    {250, &micPowerOnVolume, 1, 0, 80},
    {251, &effectPowerOnVolume, 1, 0, 80},
    {252, &musicMaxVolume, 1, 0, 80},
    {253, &micMaxVolume, 1, 0, 80},
    {254, &effectMaxVolume, 1, 0, 80},
    {255, &musicPowerOnMode, 1, 0, 5},
    {256, &micPowerOnMode, 1, 0, 5},
    {257, &effectPowerOnMode, 1, 0, 7},
    {258, &systemMute, 1, 0, 255},
    {259, &panelLock, 1, 0, 255},
};

int unsignedAt(const QByteArray &bytes, int offset)
{
    return uint8_t(bytes.at(offset));
}

int settingAt(const QByteArray &bytes, const SettingField &field)
{
    // Two-byte fields are high byte first: bytes 05 78 read as 5 * 256 + 120 = 1400.
    if (field.size == 2)
        return unsignedAt(bytes, field.offset) * 256 + unsignedAt(bytes, field.offset + 1);
    return unsignedAt(bytes, field.offset);
}

void putSetting(QByteArray &out, const SettingField &field, int value)
{
    // Only the low 8 or 16 bits are kept, so a value of -1 in a one-byte field is written as FF.
    if (field.size == 2) {
        out[field.offset] = char((value >> 8) & 0xFF);
        out[field.offset + 1] = char(value & 0xFF);
    } else {
        out[field.offset] = char(value & 0xFF);
    }
}

// Opening a pipe or a device (a serial port typed into the open dialog)
// blocks until something writes to it; a preset is always a plain file.
bool isPlainFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

bool reject(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}

} // namespace

QByteArray serializePreset()
{
    // All 260 bytes are written below: bands fill 0..199, the settings table covers 200..219 and
    // 240..259, and the mode-effect arrays fill 220..239.
    QByteArray out(PresetFileSize, '\0');
    for (int ch = 0; ch < ChannelCount; ++ch) {
        const ChannelEq &eq = channelEq[ch];
        for (int band = 0; band < WireBands; ++band) {
            // Each channel holds 40 bytes; channel 2 band 3 starts at (2 * 10 + 3) * 4 = 92, and a
            // frequency of 1000 Hz there is stored as 03 E8.
            const int at = (ch * WireBands + band) * 4;
            // Gain and Q as tenths, rounded as the frames round them; the
            // frequency as whole Hz, truncated.
            const int freq = toInt(eq.freq[band]) & 0xFFFF;
            out[at] = char(roundToTenths(eq.gain[band]) & 0xFF);
            out[at + 1] = char(roundToTenths(eq.q[band]) & 0xFF);
            out[at + 2] = char(freq >> 8);
            out[at + 3] = char(freq & 0xFF);
            qDebug("G: %f         Q: %f          F: %f", double(eq.gain[band]) * 10.0,
                   double(eq.q[band]), double(eq.freq[band]));
        }
    }
    // No range is applied here; an out-of-range store value keeps only its low bits.
    for (const SettingField &field : settingFields)
        putSetting(out, field, *field.value);
    for (int i = 0; i < 10; ++i) {
        out[220 + i] = char(modeEffect1Values[i] & 0xFF);
        out[230 + i] = char(modeEffect2Values[i] & 0xFF);
    }
    qDebug("size: %d", out.size());
    return out;
}

namespace {

int heldValue(int value, int minimum, int maximum, const char *field, int where)
{
    // Logs only when clamping changed the value, so the debug output lists just the fields that
    // were held.
    const int held = std::clamp(value, minimum, maximum);
    if (held != value)
        qDebug("preset: %s %d held from %d to %d", field, where, value, held);
    return held;
}

} // namespace

QByteArray serializeHeldPreset()
{
    // Starting from serializePreset keeps the mode-effect bytes 220..239, which are written
    // unchanged; the band and setting bytes are then overwritten with held values.
    QByteArray out = serializePreset();
    for (int ch = 0; ch < ChannelCount; ++ch) {
        const ChannelEq &eq = channelEq[ch];
        for (int band = 0; band < WireBands; ++band) {
            const int entry = ch * WireBands + band;
            const int at = entry * 4;
            // A gain whose tenths come to -250 is held to -120 and stored as 88; these ranges are
            // the ones presetLooksValid checks.
            const int gain = heldValue(roundToTenths(eq.gain[band]), -120, 120, "gain x 10 of band entry", entry);
            const int q = heldValue(roundToTenths(eq.q[band]), 3, 150, "Q x 10 of band entry", entry);
            const int freq = heldValue(toInt(eq.freq[band]), 20, 20000, "frequency of band entry", entry);
            out[at] = char(gain & 0xFF);
            out[at + 1] = char(q & 0xFF);
            out[at + 2] = char(freq >> 8);
            out[at + 3] = char(freq & 0xFF);
        }
    }

    for (const SettingField &field : settingFields) {
        const int value = *field.value;
        const int byte = value & 0xFF;
        // A signed byte from the unit (an exciter or a mute of -1) is saved
        // as the unit's own byte when recall takes that byte.
        const int held = field.size == 1 && value >= -128 && value < 0 && byte >= field.minimum && byte <= field.maximum
            ? byte
            : heldValue(value, field.minimum, field.maximum, "setting at offset", field.offset);
        putSetting(out, field, held);
    }
    return out;
}

bool presetLooksValid(const QByteArray &bytes, QString *reason)
{
    // The size must match exactly; readPresetFile reads one extra byte so that an overlong file
    // fails here.
    if (bytes.size() != PresetFileSize)
        return reject(reason, QStringLiteral("size %1, not %2 bytes").arg(bytes.size()).arg(PresetFileSize));
    for (int entry = 0; entry < ChannelCount * WireBands; ++entry) {
        const int at = entry * 4;
        // The gain byte is read signed, so F1 gives -15; Q and frequency are unsigned.
        const int gain = int8_t(uint8_t(bytes.at(at)));
        const int q = unsignedAt(bytes, at + 1);
        const int freq = unsignedAt(bytes, at + 2) * 256 + unsignedAt(bytes, at + 3);
        if (gain < -120 || gain > 120)
            return reject(reason, QStringLiteral("band gain out of range at offset %1").arg(at));
        if (q < 3 || q > 150)
            return reject(reason, QStringLiteral("band Q out of range at offset %1").arg(at + 1));
        if (freq < 20 || freq > 20000)
            return reject(reason, QStringLiteral("band frequency out of range at offset %1").arg(at + 2));
    }
    // The mode-effect bytes 220..239 are not checked; any byte value passes.
    for (const SettingField &field : settingFields) {
        const int v = settingAt(bytes, field);
        if (v < field.minimum || v > field.maximum)
            return reject(reason, QStringLiteral("setting out of range at offset %1").arg(field.offset));
    }
    return true;
}

bool parsePreset()
{
    QString reason;
    // Validation comes first so that a refused buffer leaves every store value as it was; the
    // loops below cannot fail.
    if (!presetLooksValid(presetBuffer, &reason)) {
        qDebug() << "preset refused:" << reason;
        return false;
    }
    const QByteArray &bytes = presetBuffer;
    for (int ch = 0; ch < ChannelCount; ++ch) {
        ChannelEq &eq = channelEq[ch];
        for (int band = 0; band < WireBands; ++band) {
            const int at = (ch * WireBands + band) * 4;
            // Only bands 0..9 are loaded; slots 10..30 and the other ChannelEq fields keep their
            // current values.
            eq.gain[band] = float(int8_t(uint8_t(bytes.at(at)))) / 10.0f;
            eq.q[band] = float(unsignedAt(bytes, at + 1)) / 10.0f;
            eq.freq[band] = float(unsignedAt(bytes, at + 2) * 256 + unsignedAt(bytes, at + 3));
            qDebug("G: %f         Q: %f          F: %f", double(eq.gain[band]),
                   double(eq.q[band]), double(eq.freq[band]));
        }
    }
    for (const SettingField &field : settingFields)
        *field.value = settingAt(bytes, field);
    for (int i = 0; i < 10; ++i) {
        modeEffect1Values[i] = unsignedAt(bytes, 220 + i);
        modeEffect2Values[i] = unsignedAt(bytes, 230 + i);
    }
    qDebug("qq");
    return true;
}

QFileDevice *openPresetFile(const QString &path, bool truncate)
{
    // Whether open() succeeded is not reported here; the caller learns it from isOpen() on the
    // returned object.
    if (truncate) {
        auto *file = new QSaveFile(path);
        file->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        return file;
    }
    auto *file = new QFile(path);
    // A path that is not an existing plain file yields an unopened QFile rather than null.
    if (isPlainFile(path))
        file->open(QIODevice::ReadOnly);
    return file;
}

bool writePresetFile(const QString &path, const QByteArray &bytes, QString *error)
{
    // Unbuffered, so that a short write (a full disk) shows in write()'s count:
    // a buffered QSaveFile can commit a truncated file and report success.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = QStringLiteral("could not write all %1 bytes").arg(bytes.size());
        // Without a commit, destroying the QSaveFile discards its temporary file, leaving any old
        // preset on disk intact.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool readPresetFile(const QString &path, QByteArray *bytes, QString *error)
{
    QFile file(path);
    QString failure;
    // The checks run in order, so a missing path reports not found before any type or permission
    // problem.
    if (!file.exists())
        failure = QStringLiteral("file not found");
    else if (!isPlainFile(path))
        failure = QStringLiteral("not a plain file");
    else if (!file.open(QIODevice::ReadOnly))
        failure = file.errorString();
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return false;
    }
    // One byte more than a preset is enough to tell a file that is too long.
    *bytes = file.read(PresetFileSize + 1);
    // A file shorter than 260 bytes still returns true; presetLooksValid then rejects it by size.
    return true;
}

bool readIni(const QString &file, const QString &key, QString &value)
{
    // Cleared first so the value is empty on every failing return.
    value.clear();
    if (file.isEmpty() || key.isEmpty())
        return false;
    QSettings settings(file, QSettings::IniFormat);
    // Keys live under the config group; a missing key still returns true, with an empty value.
    value = settings.value(QStringLiteral("config/") + key).toString();
    return true;
}

bool writeIni(const QString &file, const QString &key, const QString &value)
{
    if (file.isEmpty() || key.isEmpty())
        return false;
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(QStringLiteral("config/") + key, value);
    // sync() writes at once, and status() then reports whether that write or the file's format
    // failed.
    settings.sync();
    return settings.status() == QSettings::NoError;
}
