/*
 * Checks the 260-byte preset image that serializePreset builds from the parameter store and
 * parsePreset loads back, and the helpers that save and recall preset files and read and write INI
 * settings. The first 200 bytes hold four bytes per band, at (channel * WireBands + band) * 4:
 * gain in tenths, Q in tenths, then the frequency as a big-endian word. Bytes 200 to 259 hold the
 * channel and system settings. initTestCase keeps the default image as startupPreset, and init
 * resets the store before each test. The file tests use relative paths in the current directory.
 */
#include "debuglines.h"
#include "frames.h"
#include "parameterblocks.h"
#include "parameterstore.h"
#include "presetfile.h"
#include "storeimage.h"
#include "storereset.h"

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Lets QTest data columns hold int pointers, which takesValuesAsTheUnitReportsThem uses to name
// the store variable each row checks.
Q_DECLARE_METATYPE(int *)

namespace {

// Raw bytes of channelEq, so refusesBadFiles can see whether a refused load changed any of them.
QByteArray eqImage()
{
    return QByteArray(reinterpret_cast<const char *>(channelEq), sizeof channelEq);
}

} // namespace


class PresetFileTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every band of every save and load writes a debug line.
        QLoggingCategory::setFilterRules("default.debug=false");
        // startupPreset is taken once, after initDefaults, and serves as the known-good file that
        // refusesBadFiles_data, everyBandByteOfAFileGoesOutAsSaved and
        // takesValuesAsTheUnitReportsThem change one or two bytes of.
        initDefaults();
        startupPreset = serializePreset();
    }

    // Every test starts from a reset store, so values one test sets do not carry into the next.
    void init() { resetStore(); }

    void savedDefaults();
    void everyValueHasItsOwnBytes_data();
    void everyValueHasItsOwnBytes();
    void roundTrip();
    void gainAndQAreRoundedToTenths();
    void saveAndLoadWriteADebugLineABand();
    void savedGainIsTheGainTheUnitHolds_data();
    void savedGainIsTheGainTheUnitHolds();
    void everyBandByteOfAFileGoesOutAsSaved();
    void refusesBadFiles_data();
    void refusesBadFiles();
    void takesValuesAsTheUnitReportsThem_data();
    void takesValuesAsTheUnitReportsThem();

    void saveReplacesFileWhole();
    void failedSaveKeepsOldFile();
    void recallNeverCreatesAFile();
    void recallReadsWriteProtectedFile();
    void recallOpensOnlyPlainFiles();
    void openPresetFileModes();

    void iniReadAndWrite();
    void iniWriteFailureIsReported();

private:
    QByteArray startupPreset;
};

void PresetFileTest::savedDefaults()
{
    const QByteArray p = serializePreset();
    QCOMPARE(p.size(), 260);
    // Band 0 of the music channel: gain byte 0, Q byte 0x0a (1.0), frequency word 0x0039, which is
    // 57, the frequency the debug lines further down print.
    QCOMPARE(p.left(4).toHex(), QByteArray("000a0039"));
    QCOMPARE(p.at(200), char(1));
    QCOMPARE(p.at(201), char(5));
    QCOMPARE(uint8_t(p.at(245)), uint8_t(0xFF));
    // The three maximum-volume bytes at 252 to 254 default to 80.
    QCOMPARE(p.mid(252, 3), QByteArray(3, char(80)));
    // Subwoofer band 0 at (4 * 10 + 0) * 4: 63 Hz.
    QCOMPARE(p.mid(160, 4).toHex(), QByteArray("000a003f"));
}

void PresetFileTest::everyValueHasItsOwnBytes_data()
{
    addPlacementColumns();
    // Entries of four bytes: gain -7.3 dB as a signed byte, Q 2.4, 12345 Hz.
    addBandRows(-7.3f, 2.4f, 12345.0f, {QByteArray::fromHex("b7"), QByteArray::fromHex("18"), QByteArray::fromHex("3039")},
                [](int channel, int band, int part) { return (channel * WireBands + band) * 4 + part; });
    // Two-byte settings are big-endian and take two offsets: reverbLowCut 467 = 0x01d3 fills 211
    // and 212, so reverbHighCut starts at 213. A one-byte 255 is written as ff.
    addSettingRows({
        {"musicInput", &musicInput, 4, 200, "04"},
        {"musicKey", &musicKey, 10, 201, "0a"},
        {"musicOutLimit", &musicOutLimit, 6, 202, "06"},
        {"musicExciter", &musicExciter, 255, 203, "ff"},
        {"musicMode", &musicMode, 5, 204, "05"},
        {"musicVolume", &musicVolume, 80, 205, "50"},
        {"micLowCut", &micLowCut, 155, 206, "9b"},
        {"micHCurve", &micHCurve, 3, 207, "03"},
        {"micMode", &micMode, 4, 208, "04"},
        {"micFeedback", &micFeedback, 2, 209, "02"},
        {"micVolume", &micVolume, 33, 210, "21"},
        {"reverbLowCut", &reverbLowCut, 467, 211, "01d3"},
        {"reverbHighCut", &reverbHighCut, 1400, 213, "0578"},
        {"echoLowCut", &echoLowCut, 300, 215, "012c"},
        {"echoHighCut", &echoHighCut, 1001, 217, "03e9"},
        {"effectMode", &effectMode, 7, 219, "07"},
        {"effectVolume", &effectVolume, 12, 240, "0c"},
        {"centreMusicVolume", &centreMusicVolume, 13, 241, "0d"},
        {"centreMicVolume", &centreMicVolume, 14, 242, "0e"},
        {"centreEffectIn", &centreEffectIn, 71, 243, "47"},
        {"subLowCut", &subLowCut, 100, 244, "64"},
        {"subHighCut", &subHighCut, 101, 245, "65"},
        {"subMicOnVolume", &subMicOnVolume, 15, 246, "0f"},
        {"subVolume", &subVolume, 16, 247, "10"},
        {"subInvert", &subInvert, 255, 248, "ff"},
        {"musicPowerOnVolume", &musicPowerOnVolume, 17, 249, "11"},
        {"micPowerOnVolume", &micPowerOnVolume, 18, 250, "12"},
        {"effectPowerOnVolume", &effectPowerOnVolume, 19, 251, "13"},
        {"musicMaxVolume", &musicMaxVolume, 70, 252, "46"},
        {"micMaxVolume", &micMaxVolume, 71, 253, "47"},
        {"effectMaxVolume", &effectMaxVolume, 72, 254, "48"},
        {"musicPowerOnMode", &musicPowerOnMode, 3, 255, "03"},
        {"micPowerOnMode", &micPowerOnMode, 4, 256, "04"},
        {"effectPowerOnMode", &effectPowerOnMode, 6, 257, "06"},
        {"systemMute", &systemMute, 255, 258, "ff"},
        {"panelLock", &panelLock, 255, 259, "ff"},
    });
    addEffectTableRows(220, 230);
}

// Each value lands in its own bytes and no others, and reads back into the
// same place.
void PresetFileTest::everyValueHasItsOwnBytes()
{
    const QByteArray saved = checkPlacement(serializePreset);
    // checkPlacement reports its failures through QTest; stopping here keeps a wrong layout from
    // adding a second, less telling failure from the round trip below.
    if (QTest::currentTestFailed())
        return;
    // After the reset, the reserialised bytes can only match if parsePreset put every value back
    // where it came from.
    resetStore();
    presetBuffer = saved;
    QVERIFY(parsePreset());
    QCOMPARE(serializePreset().toHex(' '), saved.toHex(' '));
}

void PresetFileTest::roundTrip()
{
    for (int ch = 0; ch < ChannelCount; ++ch)
        for (int band = 0; band < WireBands; ++band) {
            // With i = ch * 10 + band, gains run from -12 dB (i = 0) up to 7.6 dB (i = 49), Q from
            // 0.3 to 3.0 and frequencies from 20 Hz to 19620 Hz, all within what a file may hold.
            channelEq[ch].gain[band] = -12.0f + 0.1f * float(ch * 10 + band) * 4.0f;
            channelEq[ch].q[band] = 0.3f + 0.3f * float(band);
            channelEq[ch].freq[band] = float(20 + 400 * (ch * 10 + band));
        }
    musicExciter = -1; // as the unit reports FF
    const QByteArray first = serializePreset();

    // initDefaults puts band 10 of channel 0 back at its 200 Hz default, which the last check
    // expects the load to leave alone.
    initDefaults();
    presetBuffer = first;
    QVERIFY(parsePreset());
    QCOMPARE(serializePreset(), first);
    QCOMPARE(musicExciter, 255);
    for (int ch = 0; ch < ChannelCount; ++ch)
        for (int band = 0; band < WireBands; ++band)
            QCOMPARE(channelEq[ch].freq[band], float(20 + 400 * (ch * 10 + band)));
    // Channel 2, band 3 is i = 23: -12 + 9.2 = -2.8 dB, compared after rounding to tenths, as the
    // file stores it.
    QCOMPARE(channelEq[2].gain[3], float(qRound((-12.0f + 0.1f * 23 * 4) * 10)) / 10.0f);
    QCOMPARE(channelEq[0].freq[10], 200.0f); // bands past 9 are not in the file
}

void PresetFileTest::gainAndQAreRoundedToTenths()
{
    channelEq[0].gain[0] = -3.5f;
    channelEq[0].gain[1] = 0.7f;
    channelEq[0].q[1] = 0.7f;
    channelEq[0].gain[2] = -0.2f;
    const QByteArray p = serializePreset();
    // -3.5 dB is -35 tenths, 0xDD as an unsigned byte. 0.7 gives 7 for both band 0's gain at byte
    // 4 and its Q at byte 5, and -0.2 gives -2 in band 2's gain byte at 8.
    QCOMPARE(uint8_t(p.at(0)), uint8_t(0xDD));
    QCOMPARE(p.at(4), char(7));
    QCOMPARE(p.at(5), char(7));
    QCOMPARE(p.at(8), char(-2));
    presetBuffer = p;
    QVERIFY(parsePreset());
    // Loading divides the tenths by ten, so the same floats come back.
    QCOMPARE(channelEq[0].gain[0], -3.5f);
    QCOMPARE(channelEq[0].gain[1], 0.7f);
    QCOMPARE(channelEq[0].q[1], 0.7f);
}

// Saving gives the gain in tenths, loading in dB; fifty bands each way.
void PresetFileTest::saveAndLoadWriteADebugLineABand()
{
    channelEq[Channel_Music].gain[0] = -3.5f;
    channelEq[Channel_Music].q[0] = 2.5f;
    channelEq[Channel_Subwoofer].freq[9] = 16000.0f;
    QByteArray saved;
    const QStringList saving = debugLinesOf([&] { saved = serializePreset(); });
    // Fifty band lines and one closing line: the size when saving, a fixed line when loading.
    QCOMPARE(saving.size(), 51);
    QCOMPARE(saving.first(), QStringLiteral("G: -35.000000         Q: 2.500000          F: 57.000000"));
    // Entry 49 is band 9 of the subwoofer channel, index 4 * 10 + 9, where the 16000 Hz was set.
    QCOMPARE(saving.at(49), QStringLiteral("G: 0.000000         Q: 1.000000          F: 16000.000000"));
    QCOMPARE(saving.last(), QStringLiteral("size: 260"));

    presetBuffer = saved;
    const QStringList loading = debugLinesOf([] { QVERIFY(parsePreset()); });
    QCOMPARE(loading.size(), 51);
    QCOMPARE(loading.first(), QStringLiteral("G: -3.500000         Q: 2.500000          F: 57.000000"));
    QCOMPARE(loading.at(49), QStringLiteral("G: 0.000000         Q: 1.000000          F: 16000.000000"));
    QCOMPARE(loading.last(), QStringLiteral("qq"));
}

void PresetFileTest::savedGainIsTheGainTheUnitHolds_data()
{
    QTest::addColumn<float>("gain");
    QTest::addColumn<QString>("shown"); // the band table's field
    // Gains halfway between two tenths round away from zero in the field's one-decimal text, -0.25
    // to -0.3. The unit and a recalled file must both hold that same tenth.
    QTest::newRow("-0.25 dB") << -0.25f << "-0.3";
    QTest::newRow("+0.25 dB") << 0.25f << "0.3";
    QTest::newRow("-1.25 dB") << -1.25f << "-1.3";
    QTest::newRow("-11.75 dB") << -11.75f << "-11.8";
    QTest::newRow("-0.05 dB") << -0.05f << "-0.1";
    QTest::newRow("-0.2 dB") << -0.2f << "-0.2";
    QTest::newRow("0.7 dB") << 0.7f << "0.7";
    QTest::newRow("-3.5 dB") << -3.5f << "-3.5";
    QTest::newRow("-12 dB") << -12.0f << "-12.0";
    QTest::newRow("+12 dB") << 12.0f << "12.0";
}

// A typed gain between two tenths: sending it and reading the unit back
// gives the same gain as saving it and recalling the file, and both are the
// gain its field showed.
void PresetFileTest::savedGainIsTheGainTheUnitHolds()
{
    QFETCH(float, gain);
    QFETCH(QString, shown);
    // First confirms that the expected text is what QString::number prints for the gain.
    QCOMPARE(QString::number(double(gain), 'f', 1), shown);

    // The band frame carries the gain at byte 11, as tenths plus 120, so -0.25 dB shown as -0.3
    // goes out as 117.
    const QByteArray frame = makeCommandFrame(CommandKind_EqBand, 2, 0, 1.0f, gain, 1000);
    // A music block as decodeParameterBlock reads it: byte 0 is 0x10, byte 1 the block number,
    // byte 2 the gain byte the frame carried, and every other byte 0x0a.
    QByteArray block(dataBlockLength(DataBlock_Music), char(0x0A));
    block[0] = char(0x10);
    block[1] = char(DataBlock_Music);
    block[2] = frame.at(11); // the unit keeps the gain byte it was sent
    QVERIFY(decodeParameterBlock(block));
    const float readBack = channelEq[Channel_Music].gain[0];

    resetStore();
    channelEq[Channel_Music].gain[0] = gain;
    // The full block frame carries band 0's gain at byte 8 and the band frame at byte 11; the two
    // must agree.
    QCOMPARE(makeFullBlockFrame().mid(8, 1).toHex(), frame.mid(11, 1).toHex()); // a recall sends the same
    presetBuffer = serializePreset();
    QVERIFY(parsePreset());
    const float recalled = channelEq[Channel_Music].gain[0];

    // To the last bit: QCOMPARE on floats would let a last bit pass.
    const auto exactly = [](float value) { return QByteArray::number(double(value), 'g', 9); };
    // Nine significant digits print any float uniquely, so equal strings mean equal bits.
    QCOMPARE(exactly(recalled), exactly(readBack));
    QCOMPARE(exactly(readBack), exactly(shown.toFloat()));
}

// A file saved before gains and Q were held and rounded alike loads as it
// did, and a recall sends what was saved: every gain byte a file may hold
// (-12..12 dB) and every Q byte (0.3..15) goes out unchanged, in the full
// block and in a band frame.
void PresetFileTest::everyBandByteOfAFileGoesOutAsSaved()
{
    // Every gain byte from -120 to 120 with every Q byte from 3 to 150: 241 times 148 is 35668
    // loads, each from the default file with only bytes 0 and 1 changed.
    for (int gainByte = -120; gainByte <= 120; ++gainByte) {
        for (int qByte = 3; qByte <= 150; ++qByte) {
            presetBuffer = startupPreset;
            presetBuffer[0] = char(gainByte);
            presetBuffer[1] = char(qByte);
            QVERIFY(parsePreset());
            const ChannelEq &eq = channelEq[Channel_Music];
            QCOMPARE(eq.gain[0], float(gainByte) / 10.0f);
            QCOMPARE(eq.q[0], float(qByte) / 10.0f);

            const QByteArray block = makeFullBlockFrame();
            const QByteArray band = makeCommandFrame(CommandKind_EqBand, 2, 0, eq.q[0], eq.gain[0], 1000);
            const QString at = QString("file gain byte %1, Q byte %2").arg(gainByte).arg(qByte);
            // Gain goes out as tenths plus 120, so -120 tenths (-12 dB) is byte 0 and 120 is 240.
            // Q goes out as its tenths unchanged, at byte 18 of the full block and byte 10 of the
            // band frame.
            QVERIFY2(uint8_t(block[8]) == gainByte + 120 && uint8_t(band[11]) == gainByte + 120, qPrintable(at));
            QVERIFY2(uint8_t(block[18]) == qByte && uint8_t(band[10]) == qByte, qPrintable(at));
        }
    }
}

void PresetFileTest::refusesBadFiles_data()
{
    const QByteArray good = startupPreset;
    QTest::addColumn<QByteArray>("file");
    // Copies the default file with one byte replaced, so each row differs from an accepted file in
    // a single field.
    auto with = [&good](int offset, int value) {
        QByteArray b = good;
        b[offset] = char(value);
        return b;
    };
    QTest::newRow("empty") << QByteArray();
    // A file must be exactly 260 bytes; 259 and 261 are both refused.
    QTest::newRow("one short") << good.left(259);
    QTest::newRow("one long") << good + QByteArray(1, '\0');
    // Each row lies one step past an accepted value: gain ±121 tenths against -120..120, Q 2 and
    // 151 against 3..150, and frequency 0 or 0x4E21 = 20001 in subwoofer band 9's word at 198 and
    // 199.
    QTest::newRow("gain above 12 dB") << with(0, 121);
    QTest::newRow("gain below -12 dB") << with(4, -121);
    QTest::newRow("Q 0.2") << with(1, 2);
    QTest::newRow("Q 15.1") << with(1, 151);
    QTest::newRow("frequency 0 Hz") << with(2, 0).replace(3, 1, QByteArray(1, '\0'));
    QTest::newRow("frequency above 20 kHz") << with(198, 0x4E).replace(199, 1, QByteArray(1, char(0x21)));
    QTest::newRow("music input 0") << with(200, 0);
    QTest::newRow("music key 11") << with(201, 11);
    QTest::newRow("volume 81") << with(205, 81);
    QTest::newRow("mic low cut 156") << with(206, 156);
    // 0x0579 is 1401, one above the 1400 accepted for reverbHighCut.
    QTest::newRow("reverb high cut 1401") << with(213, 0x05).replace(214, 1, QByteArray(1, char(0x79)));
    QTest::newRow("effect mode 8") << with(219, 8);
}

void PresetFileTest::refusesBadFiles()
{
    QFETCH(QByteArray, file);
    // Values differing from the defaults are set before the load, so a refused file that still
    // wrote part of the store would show up as a change.
    channelEq[1].gain[3] = 5.0f;
    musicVolume = 9;
    const QByteArray before = eqImage();
    presetBuffer = file;
    QVERIFY(!parsePreset());
    QCOMPARE(eqImage(), before);
    QCOMPARE(musicVolume, 9);
    // presetLooksValid must refuse the same bytes without loading them.
    QVERIFY(!presetLooksValid(file));
}

// Each field within its own range is a file the unit's own values make, even
// where one value lies above another's limit.
void PresetFileTest::takesValuesAsTheUnitReportsThem_data()
{
    QTest::addColumn<int *>("field");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");
    QTest::addColumn<int *>("limit");
    QTest::addColumn<int>("limitOffset");
    QTest::addColumn<int>("limitValue");
    // Each row puts a value above its limit field: music volume 11 under a maximum of 10,
    // microphone volume 80 under 0, and so on. Each value is valid on its own.
    QTest::newRow("music volume above its maximum") << &musicVolume << 205 << 11 << &musicMaxVolume << 252 << 10;
    QTest::newRow("microphone volume above its maximum") << &micVolume << 210 << 80 << &micMaxVolume << 253 << 0;
    QTest::newRow("effect power-on volume above its maximum")
        << &effectPowerOnVolume << 251 << 50 << &effectMaxVolume << 254 << 40;
    QTest::newRow("subwoofer low cut above its high cut") << &subLowCut << 244 << 200 << &subHighCut << 245 << 199;
}

void PresetFileTest::takesValuesAsTheUnitReportsThem()
{
    QFETCH(int *, field);
    QFETCH(int, offset);
    QFETCH(int, value);
    QFETCH(int *, limit);
    QFETCH(int, limitOffset);
    QFETCH(int, limitValue);
    QByteArray file = startupPreset;
    file[offset] = char(value);
    file[limitOffset] = char(limitValue);

    QString reason;
    QVERIFY2(presetLooksValid(file, &reason), qPrintable(reason));
    presetBuffer = file;
    QVERIFY(parsePreset());
    QCOMPARE(*field, value);
    QCOMPARE(*limit, limitValue);
    // Saved back as it stands, not pulled under its limit.
    QCOMPARE(serializeHeldPreset(), file);
    QCOMPARE(serializePreset(), file);
}

void PresetFileTest::saveReplacesFileWhole()
{
    const QString path = QDir::current().filePath("data.ov");
    // A longer file first, 300 bytes, so a save that left old bytes past 260 would make the
    // read-back differ.
    QVERIFY(writePresetFile(path, QByteArray(300, 'x')));
    const QByteArray preset = serializePreset();
    QString error;
    QVERIFY(writePresetFile(path, preset, &error));
    QByteArray back;
    QVERIFY(readPresetFile(path, &back));
    QCOMPARE(back, preset);
}

void PresetFileTest::failedSaveKeepsOldFile()
{
    // A file size limit makes the write itself fail, for root too, as a full
    // disk would.
    const QString path = QDir::current().filePath("data.ov");
    QVERIFY(writePresetFile(path, QByteArray("old")));
    struct rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    // 100 bytes is below the 260 a preset needs, so the write runs over the limit.
    small.rlim_cur = 100;
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default; with the signal
    // ignored, the write just fails.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool written = writePresetFile(path, serializePreset(), &error);
    // The limit and the handler are restored before any check, so a failing QVERIFY returns from
    // the test with neither left in place.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    QVERIFY(!written);
    QVERIFY(!error.isEmpty());
    QByteArray back;
    QVERIFY(readPresetFile(path, &back));
    QCOMPARE(back, QByteArray("old"));
    // Only data.ov remains, so the failed save left no temporary file beside it.
    QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{"data.ov"});
}

void PresetFileTest::recallNeverCreatesAFile()
{
    QByteArray back("stale");
    QString error;
    QVERIFY(!readPresetFile("missing.ov", &back, &error));
    QVERIFY(!QFile::exists("missing.ov"));
    // Recall mode on a missing file yields a device that is not open. The caller still owns it and
    // deletes it, and no file appears.
    QFileDevice *file = openPresetFile("missing.ov", false);
    QVERIFY(!file->isOpen());
    delete file;
    QVERIFY(!QFile::exists("missing.ov"));
}

void PresetFileTest::recallReadsWriteProtectedFile()
{
    const QByteArray preset = serializePreset();
    QVERIFY(writePresetFile("ro.ov", preset));
    // With owner read only, recall can succeed only by opening the file read-only.
    QVERIFY(QFile::setPermissions("ro.ov", QFile::ReadOwner));
    QByteArray back;
    QVERIFY(readPresetFile("ro.ov", &back));
    QCOMPARE(back, preset);
    // A long file reads one byte past the size, enough to be refused.
    QVERIFY(writePresetFile("long.ov", QByteArray(5000, 'x')));
    QVERIFY(readPresetFile("long.ov", &back));
    QCOMPARE(back.size(), 261);
}

// A pipe (or a serial device) typed into the open dialog would block the
// program until something writes to it; recall never opens one.
void PresetFileTest::recallOpensOnlyPlainFiles()
{
    QCOMPARE(mkfifo("pipe.ov", 0600), 0);
    const QByteArray preset = serializePreset();
    std::atomic<bool> done{false};
    std::atomic<int> readers{0};
    // Whatever opens the pipe for reading gets a whole preset.
    std::thread writer([&] {
        while (!done) {
            // With O_NONBLOCK, a write-only open of a FIFO fails while no reader has it open. So
            // fd >= 0, and the readers count, show that something opened the pipe for reading.
            const int fd = ::open("pipe.ov", O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ++readers;
                const ssize_t written = ::write(fd, preset.constData(), size_t(preset.size()));
                Q_UNUSED(written);
                ::close(fd);
            }
            std::this_thread::yield();
        }
    });
    QByteArray back("stale");
    const bool read = readPresetFile("pipe.ov", &back);
    QFileDevice *file = openPresetFile("pipe.ov", false);
    const bool opened = file->isOpen();
    delete file;
    // The writer is stopped and joined before any check, so a failed QVERIFY cannot return while
    // the thread is still joinable.
    done = true;
    writer.join();
    QVERIFY(!read);
    QCOMPARE(back, QByteArray("stale"));
    QVERIFY(!opened);
    QCOMPARE(int(readers), 0);

    // /dev/null is a device, not a plain file, and is refused as well.
    QVERIFY(!readPresetFile("/dev/null", &back));
    // The link is made before its target exists; once preset.ov is written, recall follows the
    // link to the plain file.
    QVERIFY(QFile::link("preset.ov", "link.ov"));
    QVERIFY(writePresetFile("preset.ov", preset));
    QVERIFY(readPresetFile("link.ov", &back));
    QCOMPARE(back, preset);
}

void PresetFileTest::openPresetFileModes()
{
    QVERIFY(writePresetFile("old.ov", QByteArray("old")));
    // Save mode returns a QSaveFile, whose writes stay apart from the target until commit.
    QFileDevice *save = openPresetFile("old.ov", true);
    QVERIFY(save->isWritable());
    save->write("new");
    // Until the save is committed the old file stays as it was.
    QByteArray back;
    QVERIFY(readPresetFile("old.ov", &back));
    QCOMPARE(back, QByteArray("old"));
    QVERIFY(static_cast<QSaveFile *>(save)->commit());
    delete save;
    QVERIFY(readPresetFile("old.ov", &back));
    QCOMPARE(back, QByteArray("new"));

    QFileDevice *recall = openPresetFile("old.ov", false);
    QVERIFY(recall->isReadable());
    QVERIFY(!recall->isWritable());
    QCOMPARE(recall->readAll(), QByteArray("new"));
    delete recall;
}

void PresetFileTest::iniReadAndWrite()
{
    const QString file = "./translations/user.ini";
    QString value = "stale";
    QVERIFY(readIni(file, "language", value));
    // A missing file reads as success with an empty value, which clears the stale one.
    QVERIFY(value.isEmpty());
    QVERIFY(!readIni(file, "", value));
    QVERIFY(!readIni("", "language", value));
    QVERIFY(!writeIni(file, "", "1"));

    QVERIFY(writeIni(file, "language", "1"));
    QVERIFY(readIni(file, "language", value));
    QCOMPARE(value, QString("1"));
    QSettings raw(file, QSettings::IniFormat);
    // Values are stored in the config group, which the file holds as language=1 under [config].
    QCOMPARE(raw.childGroups(), QStringList{"config"});
    QCOMPARE(raw.value("config/language").toString(), QString("1"));

    QFile text(file);
    QVERIFY(text.open(QIODevice::ReadOnly));
    const QByteArray content = text.readAll();
    QVERIFY(content.contains("[config]"));
    QVERIFY(content.contains("language=1"));
}

void PresetFileTest::iniWriteFailureIsReported()
{
    // A directory where the file should be cannot be written, even by root.
    QDir().mkpath("blocked/user.ini");
    QVERIFY(!writeIni("blocked/user.ini", "language", "1"));
}

QTEST_GUILESS_MAIN(PresetFileTest)
#include "test_presetfile.moc"
