/*
 * Qt Test cases drive the settings dialog that a MainControl strip creates, checking what the
 * dialog shows, stores and sends as its controls change. Each test builds a Dialog fixture holding
 * the strip, the dialog and recorders of their frames and of the dialog's Max_VOL_Change signal.
 * The store is a set of shared globals, so a test writes them, refreshes, clears the recorders and
 * only then acts, so that each comparison covers just the action under test. cleanup puts the
 * globals back after every test so values never carry over.
 */
#include "hslider.h"
#include "maincontrol.h"
#include "mylineedit.h"
#include "outgoing.h"
#include "pagetest.h"
#include "parameterstore.h"
#include "switchbutton.h"
#include "systemcontrol.h"
#include "test_control_support.h"
#include "test_widgets_events.h"

#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionSlider>

namespace {

// Links one channel's two store globals to the parameter numbers its maximum and power-on frames
// are expected to carry.
struct VolumePair {
    int *maximum;
    int *powerOn;
    int maximumParam;
    int powerOnParam;
};

// Indexed by channel 0 to 2, the same index used with volumeChannelNames; dialog rows 0 to 2 are
// these maxima and rows 3 to 5 their power-on volumes.
const VolumePair channels[3] = {
    {&musicMaxVolume, &musicPowerOnVolume, 0x02, 0x01},
    {&micMaxVolume, &micPowerOnVolume, 0x04, 0x03},
    {&effectMaxVolume, &effectPowerOnVolume, 0x06, 0x05},
};

// Expected frames, one byteWrite with first argument 8 per pair and in the pair's order; for
// example {{0x02, 79}} gives exactly one frame.
QList<Outgoing> systemFrames(const QList<QPair<int, int>> &writes)
{
    QList<Outgoing> out;
    for (const auto &w : writes)
        out << byteWrite(8, w.first, w.second);
    return out;
}


// Drags the slider's handle from where it is to value, one value per move,
// as a slow hand would.
void drag(QSlider *slider, int value)
{
    // The option copies the slider's own state so that subControlRect returns the handle and
    // groove where the style really draws them for the current value.
    QStyleOptionSlider opt;
    opt.initFrom(slider);
    opt.orientation = slider->orientation();
    opt.minimum = slider->minimum();
    opt.maximum = slider->maximum();
    opt.sliderPosition = opt.sliderValue = slider->value();
    opt.subControls = QStyle::SC_All;
    QStyle *style = slider->style();
    const QRect handle = style->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider);
    const QRect groove = style->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, slider);
    // Grabbing at half the handle's width puts the pointer at the handle's centre, and every later
    // point keeps that same offset.
    const int grab = handle.width() / 2;
    // The handle's left edge travels over the groove width minus the handle width.
    const int span = groove.width() - handle.width();
    // Maps a value to the x of the handle's centre, treating the slider as horizontal; with
    // minimum 0, maximum 100, span 200, groove x 5 and grab 10, value 50 gives 5 + 100 + 10 = 115.
    const auto xFor = [&](int v) {
        return groove.x() + QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), v, span) + grab;
    };
    const int y = handle.center().y();
    // The press lands on the handle itself so the moves that follow drag it.
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, QPoint(handle.x() + grab, y));
    const int step = value < slider->value() ? -1 : 1;
    // v starts one step past the current value and stops after reaching the target; when the
    // target equals the current value the loop never runs, so only the press and the release
    // happen.
    for (int v = slider->value() + step; v != value + step; v += step)
        dragTo(slider, QPoint(xFor(v), y));
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(xFor(value), y));
}


// The dialog as the strip makes it, shown, with what it sends and announces.
struct Dialog {
    // Declaration order matters here: the strip must exist before the reference, the recorders and
    // the spy are bound to its dialog.
    MainControl strip;
    // The dialog belongs to the strip; the fixture only refers to it.
    SystemControl &dialog = *strip.systemControl();
    FrameRecorder frames{&dialog};
    // Kept apart from the dialog's frames so a test can check that the strip itself sent nothing.
    FrameRecorder stripFrames{&strip};
    QSignalSpy announced{&dialog, &SystemControl::Max_VOL_Change};

    // Key and mouse events need a shown window; a failed exposure only warns, and the test carries
    // on.
    Dialog()
    {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            qWarning("dialog not exposed");
    }

    // Writes the store and refreshes through the strip, then clears both recorders so the frames
    // and signals that the refresh may cause are never counted.
    void set(int channel, int maximum, int powerOn)
    {
        *channels[channel].maximum = maximum;
        *channels[channel].powerOn = powerOn;
        strip.refreshFromStore();
        frames.clear();
        announced.clear();
    }

    // The first argument of each Max_VOL_Change, in emission order.
    QList<int> announcements() const
    {
        QList<int> out;
        for (const QList<QVariant> &call : announced)
            out << call.at(0).toInt();
        return out;
    }

    // Store, slider and field of a row tell the same value.
    bool shows(int row, int value) const
    {
        // Row 4, for example, is channel 1's power-on volume, so it reads micPowerOnVolume.
        const int channel = row % 3;
        const int stored = row < 3 ? *channels[channel].maximum : *channels[channel].powerOn;
        return stored == value && dialog.sliderAt(row)->value() == value
            && dialog.lineEditAt(row)->text() == QString::number(value);
    }

    template <typename T>
    T *child(const char *name) const
    {
        // Looks the child up by object name; findChild gives null when no child has that name.
        return dialog.findChild<T *>(name);
    }
};

} // namespace

// Lets data tables hold int* columns that point at the store global under test.
Q_DECLARE_METATYPE(int *)

class TestControlSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Silences debug output from the default logging category during the run.
        QLoggingCategory::setFilterRules("default.debug=false");
        initDefaults();
    }

    // QtTest calls this after every test function and every data row, so each one starts from
    // maxima of 80 and everything else 0.
    void cleanup()
    {
        for (const VolumePair &c : channels) {
            *c.maximum = 80;
            *c.powerOn = 0;
        }
        musicVolume = micVolume = effectVolume = 0;
        musicPowerOnMode = micPowerOnMode = effectPowerOnMode = 0;
        systemMute = panelLock = 0;
    }

    // Each row types text into one volume field; shown is what the store, slider and field must
    // all hold afterwards, and accepted tells whether a frame is expected.
    void partnerRulesWhenTyping_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("maximumRow");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("powerOn");
        QTest::addColumn<bool>("partnerCleared");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("accepted");
        for (int c = 0; c < 3; ++c) {
            // Prefixes each row name with the channel's name and fills in the channel column.
            auto add = [c](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(QString("%1: %2").arg(volumeChannelNames[c], name))) << c;
            };
            // The maximum may not fall below the power-on volume nor the power-on volume rise
            // above the maximum; a refused entry such as 20 against 50 leaves the old 80 shown.
            add("maximum down to the power-on volume") << true << 80 << 50 << false << "50" << 50 << true;
            add("maximum below the power-on volume") << true << 80 << 50 << false << "20" << 80 << false;
            add("power-on volume up to the maximum") << false << 50 << 0 << false << "50" << 50 << true;
            add("power-on volume above the maximum") << false << 50 << 0 << false << "51" << 0 << false;
            // The power-on field was emptied and left so; its stored 50 still holds.
            add("maximum below a power-on volume whose field is empty") << true << 80 << 50 << true << "20" << 80
                                                                      << false;
            // The maximum field is empty, yet the stored 30 still bounds the power-on volume, so
            // 40 is refused and 10 stays.
            add("power-on volume above a maximum whose field is empty") << false << 30 << 10 << true << "40" << 10
                                                                       << false;
        }
    }

    void partnerRulesWhenTyping()
    {
        QFETCH(int, channel);
        QFETCH(bool, maximumRow);
        QFETCH(int, maximum);
        QFETCH(int, powerOn);
        QFETCH(bool, partnerCleared);
        QFETCH(QString, text);
        QFETCH(int, shown);
        QFETCH(bool, accepted);
        Dialog d;
        d.set(channel, maximum, powerOn);
        // For channel 2 with the power-on row, row is 5 and partner is 2.
        const int row = maximumRow ? channel : channel + 3;
        const int partner = maximumRow ? channel + 3 : channel;
        if (partnerCleared) {
            MyLineEdit *other = d.dialog.lineEditAt(partner);
            // Select all, delete, then Return commits the empty text to the partner field.
            QTest::keyClick(other, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(other, Qt::Key_Backspace);
            QTest::keyClick(other, Qt::Key_Return);
            QCOMPARE(other->text(), QString());
        }
        typeInto(d.dialog.lineEditAt(row), text);
        QVERIFY(d.shows(row, shown));
        const VolumePair &c = channels[channel];
        const int param = maximumRow ? c.maximumParam : c.powerOnParam;
        QCOMPARE(d.frames.frames(), accepted ? systemFrames({{param, shown}}) : QList<Outgoing>{});
        // Only accepted maxima are announced, with the channel index as the argument; power-on
        // changes never are.
        QCOMPARE(d.announcements(), accepted && maximumRow ? QList<int>{channel} : QList<int>{});
        // The row that was not typed into keeps the value set() gave it.
        QCOMPARE(*c.powerOn, maximumRow ? powerOn : shown);
        QCOMPARE(*c.maximum, maximumRow ? shown : maximum);
    }

    void slidersWorkAfterARefusedEntry()
    {
        // Checks that a refused entry does not leave the slider unable to send.
        Dialog d;
        d.set(0, 80, 50);
        typeInto(d.dialog.lineEditAt(0), "20");
        // One arrow press lowers the maximum from 80 to 79, still above the power-on 50, so it is
        // sent.
        QTest::keyClick(d.dialog.sliderAt(0), Qt::Key_Left);
        QVERIFY(d.shows(0, 79));
        QCOMPARE(d.frames.frames(), systemFrames({{0x02, 79}}));
    }

    // Only the maxima are sent; the power-on volume follows in the dialog and
    // the store, and the strip lowers its volume to the new maximum.
    void draggingAMaximumDownTakesThePowerOnVolume()
    {
        Dialog d;
        // Set before set() so the strip's refresh takes 60 as its current music volume.
        musicVolume = 60;
        d.set(0, 80, 50);
        drag(d.dialog.sliderAt(0), 30);
        QVERIFY(d.shows(0, 30));
        QVERIFY(d.shows(3, 30));
        QList<QPair<int, int>> steps;
        // The drag passes every value from 79 down to 30, so 50 frames are expected, all for the
        // maximum and none for the power-on volume that follows it below 50.
        for (int v = 79; v >= 30; --v)
            steps << qMakePair(0x02, v);
        QCOMPARE(d.frames.frames(), systemFrames(steps));
        // One announcement of channel 0 per maximum frame.
        QCOMPARE(d.announcements(), QVector<int>(steps.size(), 0).toList());
        // The strip's volume of 60 is lowered to the new maximum of 30 without sending a frame of
        // its own.
        QCOMPARE(musicVolume, 30);
        QCOMPARE(d.strip.sliderAt(0)->value(), 30);
        QCOMPARE(d.strip.lineEditAt(0)->text(), QStringLiteral("30"));
        QCOMPARE(d.stripFrames.count(), 0);
    }

    void aPowerOnVolumeStopsAtItsMaximum()
    {
        Dialog d;
        d.set(0, 40, 30);
        // Dragged toward 60, the power-on volume cannot pass the maximum of 40, and the maximum
        // does not move.
        drag(d.dialog.sliderAt(3), 60);
        QVERIFY(d.shows(3, 40));
        QVERIFY(d.shows(0, 40));
        // Only the last frame is checked: the power-on volume at 40.
        QCOMPARE(d.frames.last(), byteWrite(8, 0x01, 40));
        QCOMPARE(d.announcements(), QList<int>{});
    }

    void refreshTakesTheMaximaThenThePowerOnVolumes_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("powerOn");
        QTest::addColumn<int>("shownPowerOn");
        for (int c = 0; c < 3; ++c) {
            // With a maximum of 30, a power-on volume of 20 is shown as is, while 40 is shown as
            // 30.
            QTest::newRow(qPrintable(QString("%1: within the maximum").arg(volumeChannelNames[c]))) << c << 30 << 20 << 20;
            QTest::newRow(qPrintable(QString("%1: above the maximum").arg(volumeChannelNames[c]))) << c << 30 << 40 << 30;
        }
    }

    // The dialog shows 80 and 50 when the unit reports new values.
    void refreshTakesTheMaximaThenThePowerOnVolumes()
    {
        QFETCH(int, channel);
        QFETCH(int, maximum);
        QFETCH(int, powerOn);
        QFETCH(int, shownPowerOn);
        Dialog d;
        // The store is changed after set() and only the dialog is refreshed, so the maximum must
        // be taken first; otherwise 40 would be checked against the old 80 and shown unclamped.
        d.set(channel, 80, 50);
        *channels[channel].maximum = maximum;
        *channels[channel].powerOn = powerOn;
        d.dialog.refreshFromStore();
        QVERIFY(d.shows(channel, maximum));
        QVERIFY(d.shows(channel + 3, shownPowerOn));
        // A refresh only displays; it sends nothing and announces nothing.
        QCOMPARE(d.frames.count(), 0);
        QCOMPARE(d.announced.count(), 0);
    }

    void modesAreStoredAndSent_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int *>("store");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("item");
        // from is the index before the Down key; music starting at 2 moves to index 3, whose text
        // is Music4.
        QTest::newRow("music") << "comboBox_1" << &musicPowerOnMode << 0x07 << 2 << "Music4";
        QTest::newRow("microphone") << "comboBox_2" << &micPowerOnMode << 0x08 << 0 << "Mic2";
        QTest::newRow("effect EFF2") << "comboBox_3" << &effectPowerOnMode << 0x09 << 4 << "EFF2";
    }

    // The operator steps the box one item down with the keyboard.
    void modesAreStoredAndSent()
    {
        QFETCH(QString, box);
        QFETCH(int *, store);
        QFETCH(int, param);
        QFETCH(int, from);
        QFETCH(QString, item);
        Dialog d;
        *store = from;
        d.strip.refreshFromStore();
        d.frames.clear();
        auto *combo = d.child<QComboBox>(qPrintable(box));
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentText(), item);
        QCOMPARE(*store, from + 1);
        // The frame carries the new item index, not its text.
        QCOMPARE(d.frames.frames(), systemFrames({{param, from + 1}}));
    }

    void aModeTheBoxHasNoItemForKeepsTheUnitsValue()
    {
        Dialog d;
        // The box has no item at index 9, so it shows no selection, while the store keeps 9 and
        // nothing is sent.
        effectPowerOnMode = 9;
        d.dialog.refreshFromStore();
        QCOMPARE(d.child<QComboBox>("comboBox_3")->currentIndex(), -1);
        QCOMPARE(effectPowerOnMode, 9);
        QCOMPARE(d.frames.count(), 0);
    }

    void switchesSendOnAndOff_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int *>("store");
        QTest::addColumn<int>("param");
        // On is stored and sent as 255, off as 0.
        QTest::newRow("mute") << "widget_mute" << &systemMute << 0x0C;
        QTest::newRow("panel lock") << "widget_lock" << &panelLock << 0x0D;
    }

    void switchesSendOnAndOff()
    {
        QFETCH(QString, name);
        QFETCH(int *, store);
        QFETCH(int, param);
        Dialog d;
        auto *button = d.child<SwitchButton>(qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(button->isChecked());
        QCOMPARE(*store, 255);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(*store, 0);
        QCOMPARE(d.frames.frames(), systemFrames({{param, 255}, {param, 0}}));

        *store = 255;
        d.dialog.refreshFromStore();
        QVERIFY(button->isChecked());
        QCOMPARE(d.frames.count(), 2);
    }

    void everyChangeLandsInTheUnit()
    {
        // The changes are read back from the unit's parameters under 8 once it has settled.
        SerialUnit unit;
        QVERIFY(unit.bringUp());
        Dialog d;
        // Microphone power-on starts at 0 under a maximum of 80, so typing 25 into row 4 is
        // accepted.
        d.set(1, 80, 0);
        typeInto(d.dialog.lineEditAt(0), "60");
        typeInto(d.dialog.lineEditAt(4), "25");
        // Row 2 is the effect maximum, and 80 drops to 79.
        QTest::keyClick(d.dialog.sliderAt(2), Qt::Key_Left);
        QTest::mouseClick(d.child<SwitchButton>("widget_mute"), Qt::LeftButton);
        QTest::mouseClick(d.child<SwitchButton>("widget_lock"), Qt::LeftButton);
        // End picks the last effect mode, index 7, so 7 is expected.
        QTest::keyClick(d.child<QComboBox>("comboBox_3"), Qt::Key_End);
        QVERIFY(unit.settle());
        const QList<QPair<int, int>> expected = {{0x02, 60}, {0x03, 25}, {0x06, 79}, {0x0C, 255}, {0x0D, 255}, {0x09, 7}};
        for (const auto &e : expected)
            QCOMPARE(unit.unit.parameter(8, e.first), e.second);
    }

    void languageComboStaysHidden()
    {
        Dialog d;
        // The language box must never announce a change, even while retranslating.
        QSignalSpy changes(&d.dialog, &SystemControl::ChangeLanguage);
        auto *languages = d.child<QComboBox>("comboBox_4");
        QVERIFY(languages->isHidden());
        QVERIFY(d.child<QLabel>("label_14")->isHidden());
        QCOMPARE(languages->count(), 2);
        QCOMPARE(languages->itemText(0), QStringLiteral("中文"));
        {
            // Inside this block retranslate gives English captions, and the box keeps its index
            // and stays hidden.
            EnglishTexts en;
            d.strip.retranslate();
            QCOMPARE(languages->itemText(0), QStringLiteral("Chinese"));
            QCOMPARE(languages->itemText(1), QStringLiteral("English"));
            QCOMPARE(languages->currentIndex(), 0);
            QVERIFY(languages->isHidden());
            QVERIFY(d.child<QLabel>("label_14")->isHidden());
            QCOMPARE(d.child<QComboBox>("comboBox_3")->itemText(7), QStringLiteral("EFF4"));
        }
        QCOMPARE(changes.count(), 0);
    }

    // Pairs of object name, Chinese caption and English caption for a sample of the labels.
    void retranslateSetsCaptionsAndTitle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("english");
        QTest::newRow("heading left") << "label_2" << "音量管理" << "Volume Set";
        QTest::newRow("heading right") << "label_12" << "开机模式管理" << "Mode Set";
        QTest::newRow("music maximum") << "label_8" << "音乐最大音量：" << "Mus Max Vol:";
        QTest::newRow("effect power-on") << "label" << "效果开机音量：" << "Eff Min Vol:";
        QTest::newRow("microphone mode") << "label_10" << "话筒开机模式：" << "Mic Mode:";
        QTest::newRow("mute") << "label_3" << "静音：" << "Mute:";
        QTest::newRow("lock") << "label_13" << "面板锁：" << "Lock:";
    }

    void retranslateSetsCaptionsAndTitle()
    {
        QFETCH(QString, name);
        QFETCH(QString, chinese);
        QFETCH(QString, english);
        Dialog d;
        auto *label = d.child<QLabel>(qPrintable(name));
        QCOMPARE(label->text(), chinese);
        QCOMPARE(d.dialog.windowTitle(), QStringLiteral("系统设置"));
        EnglishTexts en;
        QVERIFY(en.loaded);
        d.strip.retranslate();
        QCOMPARE(label->text(), english);
        QCOMPARE(d.dialog.windowTitle(), QStringLiteral("System Set"));
        const QString dir = qEnvironmentVariable("SONOVEIL_RENDER_DIR");
        // Only one data row saves the English screenshot, so the file is written once rather than
        // once per row.
        if (!dir.isEmpty() && name == "label_2")
            d.dialog.grab().save(dir + "/settings_en.png");
    }

    void fontsFollowTheScreen()
    {
        Dialog d;
        const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
        // Expected pixel size is points scaled by logical DPI over 72, truncated; at 96 DPI, 10
        // points gives 13 pixels.
        const auto check = [&](const char *name, int points, int weight) {
            const QFont font = d.child<QWidget>(name)->font();
            return font.family() == QStringLiteral("Microsoft YaHei") && font.pixelSize() == int(dpi * points / 72)
                && font.weight() == weight;
        };
        for (const char *name : {"label_8", "label_7", "label_6", "label_5", "label_4", "label", "label_11", "label_10",
                                 "label_9", "label_14", "label_3", "label_13"})
            QVERIFY2(check(name, 10, QFont::Normal), name);
        for (const char *name : {"lineEdit_1", "lineEdit_6", "comboBox_1", "comboBox_4"})
            QVERIFY2(check(name, 9, QFont::Normal), name);
        for (const char *name : {"label_2", "label_12"})
            QVERIFY2(check(name, 12, QFont::Normal), name);
        for (const char *name : {"widget_mute", "widget_lock"})
            QVERIFY2(check(name, 10, QFont::Bold), name);
    }

    // Closed with the title bar's button or Escape; nothing to confirm.
    void theDialogHasNoButtonsOfItsOwn()
    {
        Dialog d;
        // The fixed size is checked along with the window type: a plain dialog that has a close
        // button and no push buttons.
        QCOMPARE(d.dialog.size(), QSize(617, 290));
        QCOMPARE(d.dialog.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(d.dialog.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(d.dialog.findChildren<QPushButton *>().isEmpty());
        const QString dir = qEnvironmentVariable("SONOVEIL_RENDER_DIR");
        // Saves the Chinese screenshot only when the render directory is set.
        if (!dir.isEmpty())
            d.dialog.grab().save(dir + "/settings_zh.png");
    }
};

// Generates main; the moc include is needed because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestControlSettings)
#include "test_control_settings.moc"
