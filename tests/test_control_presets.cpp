/*
 * Covers saving and recalling preset files through the control strip's two buttons, with a
 * SerialUnit brought up and the link up. Each test runs in its own temporary folder as the current
 * directory, with the store reset to its start-up values. Strip swaps the strip's static file-name
 * choosers for ones that return the paths a test sets. It also records the frames the strip sends
 * and the prompts it shows. Tests compare the serialized store, the files, those frames and those
 * prompts. The held-value tests read serializeHeldPreset's bytes at fixed offsets. cleanup
 * restores the choosers and requires the busy flag to be released.
 */
#include "communicationthread.h"
#include "frames.h"
#include "maincontrol.h"
#include "modalanswerer.h"
#include "mylineedit.h"
#include "outgoing.h"
#include "pagetest.h"
#include "parameterblocks.h"
#include "parameterstore.h"
#include "presetfile.h"
#include "promptdialog.h"
#include "storereset.h"
#include "storevalues.h"
#include "systemcontrol.h"

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

// A strip with its frames recorded, its prompts answered, and the file names
// it asks for handed out by the test.
struct Strip {
    // Answers each modal prompt and records it in shown, so tests can compare title, text and
    // icon.
    ModalAnswerer answerer;
    MainControl strip;
    // Records every frame the strip sends. Refused or stopped operations must leave it empty.
    FrameRecorder frames{&strip};
    QSignalSpy refreshes{&strip, &MainControl::refreshData};
    QString savePath;
    QString openPath;
    // Counts how often each chooser was called. Zero proves that no dialog would have opened.
    int saveAsked = 0;
    int openAsked = 0;
    // Runs inside the open chooser before it returns, to make things happen while the dialog is
    // up.
    std::function<void()> whileOpenDialog;

    Strip()
    {
        // The choosers are static and capture this. cleanup puts the defaults back so that no
        // chooser outlives its Strip.
        MainControl::chooseSaveFileName = [this](QWidget *, const QString &, const QString &, const QString &) {
            ++saveAsked;
            return savePath;
        };
        MainControl::chooseOpenFileName = [this](QWidget *, const QString &, const QString &, const QString &) {
            ++openAsked;
            if (whileOpenDialog)
                whileOpenDialog();
            return openPath;
        };
        // The tab view's answer to refreshData.
        QObject::connect(&strip, &MainControl::refreshData, &strip, &MainControl::refreshFromStore);
    }

    // Clicks the buttons by object name, as an operator would, so the strip's own checks run.
    void save() { QTest::mouseClick(strip.findChild<QPushButton *>("pushButton_save"), Qt::LeftButton); }
    void recall() { QTest::mouseClick(strip.findChild<QPushButton *>("pushButton_outDevice"), Qt::LeftButton); }
};

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only if the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What the strip and its settings dialog show: every field and slider.
QStringList fieldTexts(const MainControl &strip)
{
    // Collects both the strip and its settings dialog, line edits and then sliders, as
    // "name=value". Two states can then be compared as plain string lists.
    QStringList out;
    const QWidget *const windows[] = {&strip, strip.systemControl()};
    for (const QWidget *window : windows) {
        for (const QLineEdit *edit : window->findChildren<QLineEdit *>())
            out << edit->objectName() + "=" + edit->text();
        for (const QSlider *slider : window->findChildren<QSlider *>())
            out << slider->objectName() + "=" + QString::number(slider->value());
    }
    return out;
}

// Prompt titles and the link-down message, compared with what the answerer recorded.
const QString saveTitle = QStringLiteral("保存数据");
const QString recallTitle = QStringLiteral("从电脑调用");
const QString onlineOnly = QStringLiteral("此功能在联机状态下才可使用！");

} // namespace

// Lets a QTest data column carry pointers to the store's fields.
Q_DECLARE_METATYPE(int *)

class TestControlPresets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules("default.debug=false");
        initDefaults();
        // The store serialized at start-up values, the base the refused-file rows corrupt.
        startupPreset = serializePreset();
        // The real choosers, kept so cleanup and theFileDialogsOfferPresetFiles can restore them.
        defaultSave = MainControl::chooseSaveFileName;
        defaultOpen = MainControl::chooseOpenFileName;
        unit = std::make_unique<SerialUnit>();
        QVERIFY(unit->bringUp());
    }

    void cleanupTestCase() { unit.reset(); }

    // A folder of its own, the store at its start-up values, the link up.
    void init()
    {
        // A new folder as the current directory, so relative names such as "preset.ov" land in it
        // and vanish with it.
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir::setCurrent(folder->path()));
        resetStore();
        // A previous test may have closed the link, so it is brought up again before settling.
        if (!CommunicationThread::instance()->linkUp)
            QVERIFY(unit->bringUp());
        QVERIFY(unit->settle());
    }

    void cleanup()
    {
        // Leaves the folder before it is deleted.
        QDir::setCurrent(QDir::tempPath());
        folder.reset();
        MainControl::chooseSaveFileName = defaultSave;
        MainControl::chooseOpenFileName = defaultOpen;
        // Every test must release the busy flag. It is cleared regardless, so that one failure
        // does not block the buttons for the rest.
        QVERIFY(!operationBusy);
        operationBusy = false;
    }

    void saveThenRecallTheSameFile()
    {
        setDistinctiveStore();
        const QByteArray saved = serializePreset();
        Strip s;
        s.savePath = "preset.ov";
        s.save();
        QCOMPARE(s.answerer.shown, (QList<Shown>{{saveTitle, "数据保存完成", infoIcon}}));
        // The file holds exactly the serialized store: one prompt, no other output.
        QCOMPARE(fileContents("preset.ov"), saved);

        // A reset stands in for the operator changing values before the recall.
        resetStore(); // the operator changes everything meanwhile
        s.openPath = "preset.ov";
        int shownAtRefresh = -1;
        // Records how many prompts had been shown when refreshData fired. The expected 1 means the
        // pages refreshed before the completion prompt.
        connect(&s.strip, &MainControl::refreshData, [&] { shownAtRefresh = s.answerer.shown.size(); });
        s.recall();
        QCOMPARE(serializePreset(), saved);
        // A recall sends one full-block write, and no per-parameter frames.
        QCOMPARE(s.frames.frames(), QList<Outgoing>{fullBlockWrite()});
        QCOMPARE(s.frames.last().data, makeFullBlockFrame());
        QCOMPARE(s.frames.last().flag, QByteArray::fromHex("358213d7"));
        QCOMPARE(s.answerer.shown.last(), (Shown{recallTitle, "参数导入完成！", infoIcon}));
        QCOMPARE(shownAtRefresh, 1); // the pages showed the file before the prompt
        QCOMPARE(s.strip.lineEditAt(2)->text(), QStringLiteral("66"));

        // The unit holds what the full block carries.
        const QByteArray frame = makeFullBlockFrame();
        QVERIFY(unit->settle());
        // The unit's blocks 1 to 3 must hold the matching slices of the full-block frame, and
        // parameter 0x1A of block 4 must read 66, the value the field shows.
        QCOMPARE(unit->unit.block(1).mid(2, 88), frame.mid(8, 88));
        QCOMPARE(unit->unit.block(2).mid(2, 42), frame.mid(96, 42));
        QCOMPARE(unit->unit.block(3).mid(3, 40), frame.mid(138, 40));
        QCOMPARE(unit->unit.parameter(4, 0x1A), 66);
    }

    void savingOverALongerFileLeavesAPreset()
    {
        // An older 300-byte file; after the save, the file must equal the preset with no old tail
        // left.
        QVERIFY(writeFile("preset.ov", QByteArray(300, 'x')));
        Strip s;
        s.savePath = "preset.ov";
        s.save();
        QCOMPARE(fileContents("preset.ov"), serializePreset());
    }

    // What the unit reports may lie outside what a file may hold; the saved
    // file holds it within, and recall takes it.
    void aSnapshotOfTheUnitIsRecalled()
    {
        QByteArray music = unit->unit.block(1);
        music[2] = char(0xFF);  // gain byte of band 0: +13.5 dB
        music[12] = char(0xFF); // Q byte of band 0: 25.5
        music[24] = char(3000 >> 8); // frequency index of band 1 above 20 kHz
        music[25] = char(3000 & 0xFF);
        QByteArray system = unit->unit.block(5);
        system[2] = char(0xFF);  // music volume -1
        system[21] = char(0xFF); // music exciter -1
        system[17] = char(0xFF); // system mute -1
        // decodeParameterBlock takes the edited blocks as if the unit had sent them; the volume
        // reads -1 from the signed byte.
        QVERIFY(decodeParameterBlock(music));
        QVERIFY(decodeParameterBlock(system));
        QCOMPARE(musicVolume, -1);

        Strip s;
        s.savePath = s.openPath = "unit.ov";
        s.save();
        s.recall();
        QCOMPARE(s.answerer.shown.last(), (Shown{recallTitle, "参数导入完成！", infoIcon}));
        // After save and recall: gain 12, Q 15, frequency 20000 and volume 0. The exciter and mute
        // keep 255, and a single frame is sent.
        QCOMPARE(channelEq[Channel_Music].gain[0], 12.0f);
        QCOMPARE(channelEq[Channel_Music].q[0], 15.0f);
        QCOMPARE(channelEq[Channel_Music].freq[1], 20000.0f);
        QCOMPARE(musicVolume, 0);
        QCOMPARE(musicExciter, 255);
        QCOMPARE(systemMute, 255);
        QCOMPARE(s.frames.count(), 1);
    }

    // The unit reports volumes above their maxima and a subwoofer low cut
    // above its high cut. Saved, the file holds them as reported; recalled,
    // they are shown and kept by the same rules as when the unit sent them.
    void valuesAboveTheirLimitsComeBackAsTheUnitReportedThem()
    {
        Strip s;
        QByteArray music = unit->unit.block(1);
        music[71] = char(200); // subwoofer low cut
        music[72] = char(100); // subwoofer high cut
        QByteArray system = unit->unit.block(5);
        system[2] = char(70);  // music volume
        system[4] = char(60);  // music maximum volume
        system[9] = char(40);  // microphone maximum volume
        system[10] = char(50); // microphone power-on volume
        QVERIFY(decodeParameterBlock(music));
        QVERIFY(decodeParameterBlock(system));
        const QByteArray asReported = serializePreset();
        s.savePath = s.openPath = "unit.ov";
        s.save();
        QCOMPARE(fileContents("unit.ov"), asReported);

        // Refreshing first shows the unit's values, which are then captured as fields and bytes. A
        // reset and a second refresh mean that the recall has to bring them all back.
        s.strip.refreshFromStore();
        const QStringList shownFromTheUnit = fieldTexts(s.strip);
        const QByteArray keptFromTheUnit = serializePreset();
        resetStore();
        s.strip.refreshFromStore();
        s.recall();
        QCOMPARE(s.answerer.shown.last(), (Shown{recallTitle, "参数导入完成！", infoIcon}));
        QCOMPARE(fieldTexts(s.strip), shownFromTheUnit);
        QCOMPARE(serializePreset(), keptFromTheUnit);
        // The settings dialog holds a power-on volume within its maximum, as
        // it did for the unit's block; the rest stays as reported.
        QCOMPARE((QList<int>{musicVolume, musicMaxVolume, micPowerOnVolume, micMaxVolume, subLowCut, subHighCut}),
                 (QList<int>{70, 60, 40, 40, 200, 100}));
        QCOMPARE(s.frames.frames(), QList<Outgoing>{fullBlockWrite()});
    }

    void heldSettings_data()
    {
        QTest::addColumn<int *>("field");
        QTest::addColumn<int>("value");
        QTest::addColumn<int *>("limit"); // null: none
        QTest::addColumn<int>("limitValue");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("saved");
        int *none = nullptr;
        // offset and size locate the field's saved value in the held preset, one byte or two
        // big-endian. saved is the value expected there, and limit, if set, is assigned first.
        QTest::newRow("volume -1 from a signed byte") << &musicVolume << -1 << none << 0 << 205 << 1 << 0;
        // The unit may report these: they are saved as they stand.
        QTest::newRow("volume above its maximum") << &micVolume << 70 << &micMaxVolume << 60 << 210 << 1 << 70;
        QTest::newRow("power-on volume above its maximum") << &effectPowerOnVolume << 50 << &effectMaxVolume << 40 << 251 << 1 << 50;
        QTest::newRow("maximum -1") << &musicMaxVolume << -1 << none << 0 << 252 << 1 << 0;
        // Out-of-range choices are moved into range: power-on mode 9 saves as 7, music input 0 as
        // 1, and a reverb high cut of 2000 as 1400.
        QTest::newRow("power-on mode 9") << &effectPowerOnMode << 9 << none << 0 << 257 << 1 << 7;
        QTest::newRow("music input 0") << &musicInput << 0 << none << 0 << 200 << 1 << 1;
        QTest::newRow("reverb high cut above its range") << &reverbHighCut << 2000 << none << 0 << 213 << 2 << 1400;
        QTest::newRow("subwoofer low cut above its high cut") << &subLowCut << 200 << &subHighCut << 100 << 244 << 1 << 200;
        // Any byte is a valid on or off: the unit's own byte is kept.
        QTest::newRow("exciter -1 stays FF") << &musicExciter << -1 << none << 0 << 203 << 1 << 255;
        QTest::newRow("mute -1 stays on") << &systemMute << -1 << none << 0 << 258 << 1 << 255;
    }

    void heldSettings()
    {
        QFETCH(int *, field);
        QFETCH(int, value);
        QFETCH(int *, limit);
        QFETCH(int, limitValue);
        QFETCH(int, offset);
        QFETCH(int, size);
        QFETCH(int, saved);
        *field = value;
        if (limit)
            *limit = limitValue;
        const QByteArray bytes = serializeHeldPreset();
        QString reason;
        // The held bytes must pass presetLooksValid; on failure it gives the reason.
        QVERIFY2(presetLooksValid(bytes, &reason), qPrintable(reason));
        // Two-byte values are read high byte first.
        const int at = size == 2 ? uint8_t(bytes[offset]) * 256 + uint8_t(bytes[offset + 1]) : uint8_t(bytes[offset]);
        QCOMPARE(at, saved);
        QCOMPARE(*field, value); // saving leaves the store alone
    }

    void heldBands_data()
    {
        QTest::addColumn<int>("part"); // 0 gain, 1 Q, 2 frequency
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("saved"); // gain and Q in tenths, frequency in Hz
        // Gain is saved in tenths of a dB within ±12: 13.5 gives 120 and -15 gives -120. Q is in
        // tenths within 0.3..15: 25.5 gives 150 and 0 gives 3. Frequency is held to 20..20000 Hz.
        QTest::newRow("gain byte FF from the unit") << 0 << 13.5f << 120;
        QTest::newRow("gain below -12 dB") << 0 << -15.0f << -120;
        QTest::newRow("Q byte FF from the unit") << 1 << 25.5f << 150;
        QTest::newRow("Q of 0") << 1 << 0.0f << 3;
        QTest::newRow("frequency above 20 kHz") << 2 << 21450.0f << 20000;
        QTest::newRow("frequency of 0") << 2 << 0.0f << 20;
    }

    void heldBands()
    {
        QFETCH(int, part);
        QFETCH(float, value);
        QFETCH(int, saved);
        ChannelEq &eq = channelEq[Channel_Microphone];
        float *const parts[] = {&eq.gain[4], &eq.q[4], &eq.freq[4]};
        *parts[part] = value;
        const QByteArray bytes = serializeHeldPreset();
        QString reason;
        QVERIFY2(presetLooksValid(bytes, &reason), qPrintable(reason));
        // Each band takes four bytes: signed gain, Q, and a two-byte frequency. Records go channel
        // by channel with WireBands bands each; this is band 4 of the microphone channel.
        const int at = (Channel_Microphone * WireBands + 4) * 4;
        const int shown[] = {int8_t(bytes[at]), uint8_t(bytes[at + 1]), uint8_t(bytes[at + 2]) * 256 + uint8_t(bytes[at + 3])};
        QCOMPARE(shown[part], saved);
    }

    // Whatever recall already takes is saved exactly as before.
    void valuesWithinRangeAreSavedUnchanged()
    {
        // Both at start-up values and at the distinctive values, the held and plain serializations
        // must match byte for byte.
        QCOMPARE(serializeHeldPreset(), serializePreset());
        setDistinctiveStore();
        QCOMPARE(serializeHeldPreset(), serializePreset());
    }

    void refusedFilesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("exists");
        // Byte 205 holds the music volume, as in heldSettings; 81 is above the 80 the row names.
        // Byte 1 is the Q byte of the first band record.
        QByteArray volumeTooHigh = startupPreset;
        volumeTooHigh[205] = char(81);
        QByteArray noQ = startupPreset;
        noQ[1] = 0;
        // Since the preset is 260 bytes, one byte short or one byte over must both be refused.
        QTest::newRow("259 bytes") << startupPreset.left(259) << true;
        QTest::newRow("261 bytes") << startupPreset + '\0' << true;
        QTest::newRow("5000 bytes") << startupPreset.repeated(20).left(5000) << true;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("a volume above 80") << volumeTooHigh << true;
        QTest::newRow("a Q of 0") << noQ << true;
        QTest::newRow("no such file") << QByteArray() << false;
    }

    void refusedFilesChangeNothing()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, exists);
        if (exists)
            QVERIFY(writeFile("bad.ov", contents));
        setDistinctiveStore();
        const QByteArray before = serializePreset();
        Strip s;
        s.openPath = "bad.ov";
        s.recall();
        // One error prompt with an empty title. The store, frames and refreshes are untouched and
        // presetBuffer is empty. The file is neither removed nor changed.
        QCOMPARE(s.answerer.shown, (QList<Shown>{{QString(), "数据错误，请核对数据!", messageBox}}));
        QCOMPARE(serializePreset(), before);
        QCOMPARE(s.frames.count(), 0);
        QCOMPARE(s.refreshes.count(), 0);
        QVERIFY(presetBuffer.isEmpty());
        QCOMPARE(QFile::exists("bad.ov"), exists);
        if (exists)
            QCOMPARE(fileContents("bad.ov"), contents);
    }

    void aWriteProtectedPresetIsRecalled()
    {
        setDistinctiveStore();
        const QByteArray saved = serializePreset();
        QVERIFY(writeFile("locked.ov", saved));
        // The file is left readable only; a recall must succeed with that.
        QVERIFY(QFile::setPermissions("locked.ov", QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        resetStore();
        Strip s;
        s.openPath = "locked.ov";
        s.recall();
        QCOMPARE(s.answerer.shown, (QList<Shown>{{recallTitle, "参数导入完成！", infoIcon}}));
        QCOMPARE(serializePreset(), saved);
    }

    void aSaveThatCannotBeWrittenKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("no room for the file") << "preset.ov" << true;
        QTest::newRow("a folder of that name") << "folder.ov" << false;
        QTest::newRow("in a folder that does not exist") << "missing/preset.ov" << false;
    }

    void aSaveThatCannotBeWrittenKeepsTheOldFile()
    {
        QFETCH(QString, path);
        QFETCH(bool, fullDisk);
        const QByteArray old(300, 'o');
        QVERIFY(writeFile("preset.ov", old));
        QVERIFY(QDir().mkdir("folder.ov"));
        QVERIFY(writeFile("folder.ov/inside", old));
        Strip s;
        s.savePath = path;
        // A file size limit fails the write itself, for root too, as a full disk would.
        struct rlimit saved;
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        struct rlimit small = saved;
        small.rlim_cur = 100;
        // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignoring it
        // makes the write fail with an error instead.
        const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
        if (fullDisk)
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        s.save();
        // The limit and the handler are restored before any check, since a failed QCOMPARE returns
        // at once.
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, oldHandler);
        QCOMPARE(s.answerer.shown, (QList<Shown>{{QString(), "数据保存中，出现未知错误!", messageBox}}));
        QCOMPARE(fileContents("preset.ov"), old);
        QCOMPARE(fileContents("folder.ov/inside"), old);
        // Beyond the unchanged files, the folder must hold nothing new: no partial or temporary
        // file is left behind.
        QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{"folder.ov", "preset.ov"}));
        QVERIFY(QDir("folder.ov").removeRecursively());
    }

    void linkDownPromptsAndOpensNoDialog_data()
    {
        QTest::addColumn<bool>("saving");
        QTest::addColumn<QString>("title");
        QTest::newRow("save") << true << "存储到电脑";
        QTest::newRow("recall") << false << recallTitle;
    }

    void linkDownPromptsAndOpensNoDialog()
    {
        QFETCH(bool, saving);
        QFETCH(QString, title);
        unit->client.close();
        // Syncing with the worker makes linkUp reflect the closed client before the button is
        // clicked.
        LinkClient::syncWithWorker();
        QVERIFY(!CommunicationThread::instance()->linkUp);
        Strip s;
        s.savePath = s.openPath = "preset.ov";
        saving ? s.save() : s.recall();
        QCOMPARE(s.answerer.shown, (QList<Shown>{{title, onlineOnly, errorIcon}}));
        // Neither chooser is called: the link check comes before any dialog.
        QCOMPARE(s.saveAsked + s.openAsked, 0);
        QVERIFY(!QFile::exists("preset.ov"));
    }

    // The link drops while the operator picks a file: nothing is loaded or sent.
    void aLinkLostDuringTheOpenDialogStopsTheRecall()
    {
        setDistinctiveStore();
        QVERIFY(writeFile("preset.ov", serializePreset()));
        resetStore();
        const QByteArray before = serializePreset();
        Strip s;
        s.openPath = "preset.ov";
        // The link drops from inside the open chooser, after the check made before the dialog has
        // already passed.
        s.whileOpenDialog = [this] {
            unit->client.close();
            LinkClient::syncWithWorker();
        };
        s.recall();
        QCOMPARE(s.answerer.shown, (QList<Shown>{{recallTitle, onlineOnly, errorIcon}}));
        QCOMPARE(serializePreset(), before);
        QCOMPARE(s.frames.count(), 0);
    }

    void whileBusyBothButtonsDoNothing()
    {
        // Set before the clicks; neither button may ask for a file, prompt, or clear the flag.
        operationBusy = true;
        Strip s;
        s.savePath = s.openPath = "preset.ov";
        s.save();
        s.recall();
        QVERIFY(operationBusy);
        QCOMPARE(s.saveAsked + s.openAsked, 0);
        QVERIFY(s.answerer.shown.isEmpty());
        operationBusy = false;
    }

    void cancellingReleasesTheBusyFlag_data()
    {
        QTest::addColumn<bool>("saving");
        QTest::newRow("save") << true;
        QTest::newRow("recall") << false;
    }

    void cancellingReleasesTheBusyFlag()
    {
        QFETCH(bool, saving);
        Strip s;
        // No path is set, so the chooser returns an empty name, as a cancelled dialog would. The
        // second click must ask again.
        saving ? s.save() : s.recall();
        QVERIFY(!operationBusy);
        saving ? s.save() : s.recall();
        QCOMPARE(saving ? s.saveAsked : s.openAsked, 2);
        QVERIFY(s.answerer.shown.isEmpty());
        QCOMPARE(s.frames.count(), 0);
    }

    // The real dialogs: save proposes "data" here and adds ".ov", so that the
    // recall dialog's filter shows the file.
    void theFileDialogsOfferPresetFiles()
    {
        Strip s;
        // The real choosers again. The answerer's onFileDialog inspects each dialog and accepts
        // it.
        MainControl::chooseSaveFileName = defaultSave;
        MainControl::chooseOpenFileName = defaultOpen;
        struct Seen {
            QString title;
            QStringList filters;
            QString suffix;
            QString directory;
            QString name;
            QFileDialog::AcceptMode mode;
        } seen;
        const auto look = [&](QFileDialog *dialog) {
            seen = {dialog->windowTitle(), dialog->nameFilters(), dialog->defaultSuffix(),
                    dialog->directory().absolutePath(), dialog->findChild<QLineEdit *>("fileNameEdit")->text(),
                    dialog->acceptMode()};
        };
        s.answerer.onFileDialog = [&](QFileDialog *dialog) {
            look(dialog);
            // Accepting without typing takes the proposed "data". The ".ov" suffix comes from the
            // default suffix, so the folder ends up with data.ov.
            static_cast<QDialog *>(dialog)->accept();
        };
        s.save();
        QCOMPARE(seen.title, saveTitle);
        QCOMPARE(seen.filters, QStringList{"Orvane Files(*.ov)"});
        QCOMPARE(seen.suffix, QStringLiteral("ov"));
        QCOMPARE(seen.directory, QDir::currentPath());
        QCOMPARE(seen.name, QStringLiteral("data"));
        QCOMPARE(seen.mode, QFileDialog::AcceptSave);
        QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{"data.ov"});
        // The pattern inside the filter's parentheses must match the saved name and not a name
        // without the suffix.
        const QString patterns = QRegularExpression("\\((.*)\\)").match(seen.filters.first()).captured(1);
        QCOMPARE(patterns, QStringLiteral("*.ov"));
        QVERIFY(QDir::match(patterns, "data.ov"));
        QVERIFY(!QDir::match(patterns, "data")); // what a save without the suffix would have left

        s.answerer.onFileDialog = [&](QFileDialog *dialog) {
            look(dialog);
            // Recall picks the file just saved and must complete with the usual prompt.
            dialog->selectFile("data.ov");
            static_cast<QDialog *>(dialog)->accept();
        };
        s.recall();
        QCOMPARE(seen.title, QStringLiteral("打开数据"));
        QCOMPARE(seen.filters, QStringList{"Orvane Files(*.ov)"});
        QCOMPARE(seen.mode, QFileDialog::AcceptOpen);
        QCOMPARE(s.answerer.shown.last(), (Shown{recallTitle, "参数导入完成！", infoIcon}));
    }

private:
    // Owns the current test's folder; resetting it deletes the folder.
    std::unique_ptr<QTemporaryDir> folder;
    QByteArray startupPreset;
    MainControl::FileNameChooser defaultSave;
    MainControl::FileNameChooser defaultOpen;
    // The unit the link talks to, brought up once in initTestCase and again in init whenever a
    // test has dropped the link.
    std::unique_ptr<SerialUnit> unit;
};

QTEST_MAIN(TestControlPresets)
#include "test_control_presets.moc"
