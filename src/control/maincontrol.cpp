/*
 * Drives the control strip's widgets from the shared parameter store and sends each user change to
 * the unit as a frame through CommunicationWrite. Each of the three master volumes is a ValueRow
 * that joins a line edit, a slider and a store variable; the row's parse and hold functions read
 * the channel's maximum through a pointer, so a limit changed in the settings dialog applies at
 * once. Mute keeps the earlier volume in savedVolume and restores it, capped by the maximum.
 * refreshFromStore redraws under the refreshing flag, which the rows and Slider_slot check so
 * redraws are not sent back, and operationBusy keeps connect, save and recall from overlapping.
 */
#include "maincontrol.h"
#include "ui_maincontrol.h"

#include "communicationthread.h"
#include "frames.h"
#include "mapperhelper.h"
#include "presetfile.h"
#include "promptdialog.h"
#include "startup.h"
#include "systemcontrol.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileDialog>
#include <QGuiApplication>
#include <QIntValidator>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalMapper>

#include <algorithm>

namespace {

// Translates in the "QLabel" context, the same context the QT_TRANSLATE_NOOP marks in this file
// carry, so a marked text kept as its source can be looked up again after a language change.
QString labelText(const char *text)
{
    return QCoreApplication::translate("QLabel", text);
}

const QString offImage = QStringLiteral("border-image: url(:/Image/img/off.png);");
const QString onImage = QStringLiteral("border-image: url(:/Image/img/on.png);");
const QString orangeText = QStringLiteral("color: rgb(255,140,0);");
const QString greenText = QStringLiteral("color:#00EE00;");

// Both strings are references to the file-scope style strings, which live for the whole run.
struct ConnectLook {
    const QString &image;
    const char *text;
    const QString &style;
};

// Indexes the table by the enum's value, so the rows must stay in enumerator order:
// ConnectState_Connected is 2 and picks the "on" image with green text, while the other three
// states show the "off" image in orange. The state must be one of the four enumerators.
const ConnectLook &connectLook(MainControl::ConnectState state)
{
    static const ConnectLook looks[] = {
        {offImage, QT_TRANSLATE_NOOP("QLabel", "设备未连接"), orangeText},
        {offImage, QT_TRANSLATE_NOOP("QLabel", "请稍后......"), orangeText},
        {onImage, QT_TRANSLATE_NOOP("QLabel", "已连接"), greenText},
        {offImage, QT_TRANSLATE_NOOP("QLabel", "设备已断开"), orangeText},
    };
    return looks[state];
}

constexpr QChar mutedGlyph(0xE54B);
constexpr QChar soundingGlyph(0xE60E);

struct VolumeChannel {
    int *volume;
    int group;
    int param;
};

// Strip row i binds to entry i: the store variable its slider shows, and the group and parameter
// byte handed to byteWrite when that value changes.
const VolumeChannel volumeChannels[3] = {
    {&musicVolume, ParamGroup_Music, 0x06},
    {&micVolume, ParamGroup_Microphone, 0x07},
    {&effectVolume, ParamGroup_Effect, 0x1A},
};

// The strip has rows 0 to 2; the accessors and slots below do nothing, or return nullptr, for any
// other index.
bool isRow(int num)
{
    return num >= 0 && num < 3;
}

QString presetFilter()
{
    return QCoreApplication::translate("MainControl", "Orvane Files(*.ov)");
}

} // namespace

// A dialog object rather than the static helper so a default suffix can be set; an empty string
// stands for cancel or no file picked.
MainControl::FileNameChooser MainControl::chooseSaveFileName =
    [](QWidget *parent, const QString &caption, const QString &name, const QString &filter) {
        QFileDialog dialog(parent, caption, name, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Without it a name typed as "data" is saved bare, and the recall
        // dialog's filter then hides the file.
        dialog.setDefaultSuffix(QStringLiteral("ov"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().first();
    };

// Returns an empty string on cancel, which the recall command takes as doing nothing.
MainControl::FileNameChooser MainControl::chooseOpenFileName =
    [](QWidget *parent, const QString &caption, const QString &dir, const QString &filter) {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    };

MainControl::MainControl(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_MainControl)
{
    // Must come first: every ui-> widget pointer used below is filled in here.
    ui->setupUi(this);

    // Created without a parent, so the destructor deletes it; the two connections let the dialog
    // switch the language and lower the limits this strip enforces.
    settings = new SystemControl;
    settings->setModal(true);
    connect(settings, &SystemControl::ChangeLanguage, this, &MainControl::ChangeLanguage);
    connect(settings, &SystemControl::Max_VOL_Change, this, &MainControl::Max_VOL_Change);

    setFontSize();

    // One validator limits all three edits to 0..80; the row's parse step then checks the text
    // against the channel's maximum.
    auto *validator = new QIntValidator(0, 80, this);
    const Sender sender = [this](const Outgoing &out) { send(out); };
    volumeRows.reserve(3);
    for (int i = 0; i < 3; ++i) {
        const VolumeChannel channel = volumeChannels[i];
        // Captured as a pointer, so parse and hold dereference it on each call and always see the
        // maximum last stored, with no rebuilding of the row after a change.
        int *maximum = maxima[i];
        lineEditAt(i)->setValidator(validator);
        ValueRowParts parts;
        parts.edit = lineEditAt(i);
        parts.slider = sliderAt(i);
        parts.store = channel.volume;
        parts.parse = [maximum](const QString &text) { return parseIntWithSuffix(text, QString(), 0, *maximum); };
        parts.format = [](int value) { return QString::number(value); };
        parts.frame = [channel](int value) { return byteWrite(channel.group, channel.param, value); };
        // A slider taken above the maximum goes back to the volume, or to the
        // maximum when the volume (from the unit) lies above it, so that it
        // can still be lowered step by step.
        parts.hold = [channel, maximum](int value) {
            // With maximum 60 and volume 50, a slider taken to 70 is held at 50; with a volume of
            // 75 reported by the unit it is held at min(75, 60) = 60.
            return value > *maximum ? std::min(*channel.volume, *maximum) : value;
        };
        // After each applied value the mute button follows it: the sounding glyph above 0, the
        // muted glyph at 0.
        parts.applied = [this, i](int value) { showMuteGlyph(i, value); };
        // All rows get the address of refreshing, so they share one flag with Slider_slot and
        // refreshFromStore.
        volumeRows.emplace_back(std::move(parts), sender, &refreshing);
    }

    // Each mapper turns one kind of per-widget signal into a single slot call carrying the row
    // index.
    auto *muteMapper = new QSignalMapper(this);
    auto *sliderMapper = new QSignalMapper(this);
    auto *editMapper = new QSignalMapper(this);
    for (int i = 0; i < 3; ++i) {
        mapperHelper.bindClicked(muteButtonAt(i), muteMapper, i);
        mapperHelper.bindValueChanged(sliderAt(i), sliderMapper, i);
        mapperHelper.bindEditingFinished(lineEditAt(i), editMapper, i);
    }
    connect(muteMapper, &QSignalMapper::mappedInt, this, &MainControl::button_volume_slot);
    connect(sliderMapper, &QSignalMapper::mappedInt, this, &MainControl::Slider_slot);
    connect(editMapper, &QSignalMapper::mappedInt, this, &MainControl::Edit_slot);

    // The strip never calls the link object directly; writes and connects go out through these two
    // signals.
    CommunicationThread *link = CommunicationThread::instance();
    connect(this, &MainControl::CommunicationWrite, link, &CommunicationThread::Write);
    connect(this, &MainControl::CommunicationStart, link, &CommunicationThread::init);

    // Made once as a child of the strip and reused by prompt for every message.
    promptDialog = new PromptDialog(labelText("错误提示"), labelText("错误文本"), PromptKind_Error, this);

    // The language start-up installed: English only for a stored 1.
    if (storedLanguage() == Language_English) {
        currentLanguage = Language_English;
        ui->pushButton_ChEn->setText(QStringLiteral("中文"));
    } else {
        currentLanguage = Language_Chinese;
        ui->pushButton_ChEn->setText(QStringLiteral("English"));
    }
}

MainControl::~MainControl()
{
    // Only settings and ui are deleted here; promptDialog, the validator and the mappers have this
    // widget as parent and go with it.
    delete settings;
    delete ui;
}

QPushButton *MainControl::muteButtonAt(int index) const
{
    QPushButton *const buttons[] = {ui->pushButton_4, ui->pushButton_5, ui->pushButton_6};
    return isRow(index) ? buttons[index] : nullptr;
}

QSlider *MainControl::sliderAt(int index) const
{
    QSlider *const sliders[] = {ui->verticalSlider_1, ui->verticalSlider_2, ui->verticalSlider_3};
    return isRow(index) ? sliders[index] : nullptr;
}

MyLineEdit *MainControl::lineEditAt(int index) const
{
    MyLineEdit *const edits[] = {ui->lineEdit_1, ui->lineEdit_2, ui->lineEdit_3};
    return isRow(index) ? edits[index] : nullptr;
}

// Splits the frame into the flag and data arguments that the link's Write slot takes.
void MainControl::send(const Outgoing &out)
{
    emit CommunicationWrite(out.flag, out.data);
}

void MainControl::setConnectState(ConnectState state)
{
    // Kept so that retranslate can rebuild the label text from the state.
    linkState = state;
    const ConnectLook &look = connectLook(state);
    ui->pushButton_conn->setStyleSheet(look.image);
    ui->label_conn->setText(labelText(look.text));
    ui->label_conn->setStyleSheet(look.style);
    // A new image, text or style sheet lets the layout place the button again, so it is squared
    // once more.
    squareConnectButton();
}

void MainControl::on_pushButton_conn_clicked()
{
    CommunicationThread *link = CommunicationThread::instance();
    // Only no link or a serial link is handled here; with any other link type the button does
    // nothing.
    const int type = link->linkType;
    if (type != LinkType_None && type != LinkType_Serial)
        return;
    if (operationBusy)
        return;
    // Set on both paths below and not cleared in this method, so save and recall stay refused
    // until other code clears it.
    operationBusy = true;
    if (link->linkUp) {
        // The busy flag stays until the unit acknowledges and the tab view closes the link.
        send(linkControl(false));
        return;
    }
    // The waiting look is shown before the link is asked to start a serial connection.
    setConnectState(ConnectState_Waiting);
    connectSequenceActive = true;
    emit CommunicationStart(LinkType_Serial);
}

void MainControl::on_pushButton_save_clicked()
{
    if (operationBusy)
        return;
    // The rollback clears operationBusy again on every return below, the early ones included.
    const QScopedValueRollback<bool> busy(operationBusy, true);
    if (!CommunicationThread::instance()->linkUp) {
        prompt(labelText("存储到电脑"), labelText("此功能在联机状态下才可使用！"), PromptKind_Error);
        return;
    }
    // The default chooser appends the .ov suffix when the typed name has none.
    const QString path = chooseSaveFileName(this, labelText("保存数据"), QStringLiteral("data"), presetFilter());
    if (path.isEmpty())
        return;
    // A preset of any size other than PresetFileSize is refused before anything is written; that
    // case and a write error give the same message, with path and error in the debug log.
    const QByteArray preset = serializeHeldPreset();
    QString error;
    if (preset.size() != PresetFileSize || !writePresetFile(path, preset, &error)) {
        qDebug() << "preset not saved:" << path << error;
        QMessageBox::information(this, QString(), labelText("数据保存中，出现未知错误!"));
        return;
    }
    prompt(labelText("保存数据"), labelText("数据保存完成"), PromptKind_Info);
}

void MainControl::on_pushButton_outDevice_clicked()
{
    if (operationBusy)
        return;
    const QScopedValueRollback<bool> busy(operationBusy, true);
    // Run before and after the file dialog, each time showing the error prompt when the link is
    // down.
    const auto linkDown = [this] {
        if (CommunicationThread::instance()->linkUp)
            return false;
        prompt(labelText("从电脑调用"), labelText("此功能在联机状态下才可使用！"), PromptKind_Error);
        return true;
    };
    if (linkDown())
        return;
    const QString path = chooseOpenFileName(this, labelText("打开数据"), QString(), presetFilter());
    // The link may have dropped while the dialog was open.
    if (path.isEmpty() || linkDown())
        return;
    QString error;
    // A file that reads but does not parse is refused as well; presetBuffer is emptied so no part
    // of it stays held.
    if (!readPresetFile(path, &presetBuffer, &error) || !parsePreset()) {
        qDebug() << "preset refused:" << path << error;
        presetBuffer.clear();
        QMessageBox::information(this, QString(), labelText("数据错误，请核对数据!"));
        return;
    }
    qDebug("%f", double(channelEq[Channel_Music].gain[0]));
    // Only after a good parse: the whole block goes to the unit, then refreshData lets the views
    // redraw from the store.
    send(fullBlockWrite());
    emit refreshData();
    prompt(labelText("从电脑调用"), labelText("参数导入完成！"), PromptKind_Info);
}

void MainControl::on_pushButton_systemSet_clicked()
{
    // exec blocks until the modal dialog closes.
    settings->exec();
}

void MainControl::button_volume_slot(int num)
{
    if (!isRow(num))
        return;
    // 0 in savedVolume means not muted. Muting saves the current volume and applies 0; unmuting
    // applies the saved value capped by the current maximum and clears the slot, e.g. saved 50
    // with the maximum since lowered to 40 applies 40. A channel already at 0 saves 0, so each
    // press applies 0 again.
    int &saved = savedVolume[num];
    int volume = 0;
    if (saved == 0) {
        saved = *volumeChannels[num].volume;
    } else {
        // The maximum may have been lowered while the channel was muted.
        volume = std::min(saved, *maxima[num]);
        saved = 0;
    }
    volumeRows[num].apply(volume, true);
}

void MainControl::Slider_slot(int num)
{
    // Skipped during refreshing so store-driven slider moves are not sent back; any moved value
    // replaces the muted state.
    if (!isRow(num) || refreshing)
        return;
    volumeRows[num].commitSlider(sliderAt(num)->value());
    savedVolume[num] = 0;
}

void MainControl::Edit_slot(int num)
{
    // The mute ends only when commitText reports the entry taken; a refused entry keeps the saved
    // volume.
    if (isRow(num) && volumeRows[num].commitText())
        savedVolume[num] = 0;
}

void MainControl::Max_VOL_Change(int num)
{
    // Only ever lowers: a new maximum under the current volume applies the maximum, while a raised
    // maximum leaves the volume where it is.
    if (isRow(num) && *maxima[num] < *volumeChannels[num].volume)
        volumeRows[num].apply(*maxima[num], false);
}

void MainControl::refreshFromStore()
{
    // The settings dialog redraws first, under its own refreshing flag.
    settings->refreshFromStore();
    {
        // Scoped so refreshing is false again as soon as the loop ends.
        const QScopedValueRollback<bool> guard(refreshing, true);
        for (int i = 0; i < 3; ++i) {
            const QSlider *slider = sliderAt(i);
            // A volume that changed ends a mute; the unit's own 0 keeps it.
            if (std::clamp(*volumeChannels[i].volume, slider->minimum(), slider->maximum()) != slider->value())
                savedVolume[i] = 0;
            volumeRows[i].refresh();
        }
    }
}

void MainControl::retranslate()
{
    // Rebuilt from the stored state, not from the label's current text.
    ui->label_conn->setText(labelText(connectLook(linkState).text));
    ui->label_1->setText(tr("音乐"));
    ui->label_2->setText(tr("话筒"));
    ui->label_3->setText(tr("效果"));
    // The action buttons are set again, since their texts are a glyph plus a translated label.
    setActionTexts();
    settings->retranslate();
}

void MainControl::on_pushButton_ChEn_clicked()
{
    // Flips between the two languages; the button shows the language it switches to, and
    // ChangeLanguage tells the other views.
    if (currentLanguage == Language_Chinese) {
        currentLanguage = Language_English;
        ui->pushButton_ChEn->setText(QStringLiteral("中文"));
        emit ChangeLanguage(Language_English);
    } else {
        currentLanguage = Language_Chinese;
        ui->pushButton_ChEn->setText(QStringLiteral("English"));
        emit ChangeLanguage(Language_Chinese);
    }
}

void MainControl::setFontSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Falls back to 96 dpi without a primary screen. Sizes are points turned to pixels: at 96 dpi,
    // 12 pt gives 16 px and 10 pt gives 13 px (13.33 cut down).
    const qreal dpi = screen ? screen->logicalDotsPerInch() : 96;
    QFont labelFont(QStringLiteral("Microsoft YaHei"));
    labelFont.setWeight(QFont::Normal);
    labelFont.setPixelSize(int(dpi * 12 / 72));
    ui->label_conn->setFont(labelFont);

    QFont textFont(QStringLiteral("Microsoft YaHei"));
    textFont.setWeight(QFont::Normal);
    textFont.setPixelSize(int(dpi * 10 / 72));
    for (QWidget *w : std::initializer_list<QWidget *>{ui->pushButton_ChEn, ui->label_1, ui->label_2, ui->label_3})
        w->setFont(textFont);

    // Sized before setActionTexts, which puts this font on the action buttons.
    iconFont.setPixelSize(int(dpi * 10 / 72));
    setActionTexts();
}

void MainControl::setActionTexts()
{
    const struct {
        QPushButton *button;
        QChar glyph;
        const char *text;
    } actions[] = {
        {ui->pushButton_save, QChar(0xE614), QT_TRANSLATE_NOOP("QLabel", " 上传数据到电脑")},
        {ui->pushButton_outDevice, QChar(0xE73C), QT_TRANSLATE_NOOP("QLabel", " 导出数据到设备")},
        {ui->pushButton_systemSet, QChar(0xE67B), QT_TRANSLATE_NOOP("QLabel", " 系统设置")},
    };
    // The whole button text is in the icon font so the leading glyph draws; the translated label
    // follows it.
    for (const auto &action : actions) {
        action.button->setFont(iconFont);
        action.button->setText(action.glyph + labelText(action.text));
    }
}

void MainControl::showMuteGlyph(int row, int volume)
{
    // Reached only from the row callbacks, which pass rows 0 to 2.
    QPushButton *button = muteButtonAt(row);
    button->setFont(iconFont);
    button->setText(volume > 0 ? soundingGlyph : mutedGlyph);
}

void MainControl::prompt(const QString &title, const QString &text, int kind)
{
    promptDialog->setMessage(title, text, kind);
    // exec blocks until the user closes the message.
    promptDialog->setModal(true);
    promptDialog->exec();
}

void MainControl::squareConnectButton()
{
    QPushButton *button = ui->pushButton_conn;
    const QRect g = button->geometry();
    // Shrinks the longer side to the shorter and centres the button: 100x40 at x 0 becomes 40x40
    // at x 30.
    if (g.width() >= g.height())
        button->setGeometry(g.x() + (g.width() - g.height()) / 2, g.y(), g.height(), g.height());
    else
        button->setGeometry(g.x(), g.y() + (g.height() - g.width()) / 2, g.width(), g.width());
}

bool MainControl::event(QEvent *event)
{
    // Base handling runs first, so the layout has placed the button before it is squared.
    const bool handled = QWidget::event(event);
    // The layout has just placed the button again, unsquared: a new label
    // text or style sheet asks for such a pass without resizing the strip.
    if (event->type() == QEvent::LayoutRequest)
        squareConnectButton();
    return handled;
}

void MainControl::resizeEvent(QResizeEvent *)
{
    // A resize places the button again, so it is squared after each one.
    squareConnectButton();
}

void MainControl::showEvent(QShowEvent *)
{
    // The first show is the first time the button has its laid-out size.
    squareConnectButton();
}
