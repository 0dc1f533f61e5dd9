/*
 * Runs the settings dialog: six volume rows (three maxima, three power-on volumes), three power-on
 * mode boxes, mute and panel-lock switches and a hidden language box, all read from and written to
 * the shared store. Volume rows are ValueRows whose parse and hold look up the partner row's
 * stored value, keeping each power-on volume at or below its maximum. User changes go out as
 * system-group frames through CommunicationWrite, and a changed maximum is announced by
 * Max_VOL_Change for the main strip. refreshFromStore redraws under the refreshing flag shared
 * with all rows, so redraws are not sent.
 */
#include "systemcontrol.h"
#include "ui_systemcontrol.h"

#include "communicationthread.h"
#include "frames.h"
#include "mapperhelper.h"
#include "parameterstore.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIntValidator>
#include <QLocale>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QSignalMapper>

#include <algorithm>

namespace {

// Uses the "QLabel" context, the same as the QT_TRANSLATE_NOOP marks, so retranslate finds each
// marked text.
QString labelText(const char *text)
{
    return QCoreApplication::translate("QLabel", text);
}

// Pairs a store variable with the parameter byte that systemWrite sends for it.
struct Setting {
    int *store;
    int param;
};

// Rows 0..2 the maxima, 3..5 the power-on volumes; row i and row i +- 3 are partners.
const Setting volumeSettings[6] = {
    {&musicMaxVolume, 0x02},     {&micMaxVolume, 0x04},     {&effectMaxVolume, 0x06},
    {&musicPowerOnVolume, 0x01}, {&micPowerOnVolume, 0x03}, {&effectPowerOnVolume, 0x05},
};

// Mode box i writes its index to entry i's variable and parameter.
const Setting modeSettings[3] = {
    {&musicPowerOnMode, 0x07},
    {&micPowerOnMode, 0x08},
    {&effectPowerOnMode, 0x09},
};

constexpr int MaximumRows = 3;

bool isMaximumRow(int num)
{
    return num >= 0 && num < MaximumRows;
}

bool isVolumeRow(int num)
{
    return num >= 0 && num < 2 * MaximumRows;
}

// Every write from this dialog goes to the system parameter group.
Outgoing systemWrite(int param, int value)
{
    return byteWrite(ParamGroup_System, param, value);
}

} // namespace

SystemControl::SystemControl(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_SystemControl)
{
    ui->setupUi(this);
    // Leaves only the close button in the title bar.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowTitle(labelText("系统设置"));

    // Array order matches volumeSettings and modeSettings: edit i and slider i serve row i.
    edits = {ui->lineEdit_1, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4, ui->lineEdit_5, ui->lineEdit_6};
    sliders = {ui->horizontalSlider_1, ui->horizontalSlider_2, ui->horizontalSlider_3,
               ui->horizontalSlider_4, ui->horizontalSlider_5, ui->horizontalSlider_6};
    modeCombos = {ui->comboBox_1, ui->comboBox_2, ui->comboBox_3};

    const Sender sender = [this](const Outgoing &out) { send(out); };
    for (SwitchButton *button : {ui->widget_mute, ui->widget_lock}) {
        button->setText(QStringLiteral("OFF"), QStringLiteral("ON"));
        button->setTextColor(QColor(55, 55, 55), QColor(0, 151, 251));
        button->setButtonStyle(SwitchButton::ButtonStyle_KnobInside);
    }
    // Mute is switch row 0 and lock row 1; the two switch slots below index them in this order.
    switchRows.push_back(SwitchRow({ui->widget_mute, &systemMute, 255, [](int v) { return systemWrite(0x0C, v); }},
                                   sender, &refreshing));
    switchRows.push_back(SwitchRow({ui->widget_lock, &panelLock, 255, [](int v) { return systemWrite(0x0D, v); }},
                                   sender, &refreshing));
    connect(ui->widget_mute, &SwitchButton::checkedChanged, this, &SystemControl::MuteOnOffCheckedChanged_slot);
    connect(ui->widget_lock, &SwitchButton::checkedChanged, this, &SystemControl::LockOnOffCheckedChanged_slot);

    // One validator limits all six edits to 0..80; parse then checks each value against its
    // partner.
    auto *validator = new QIntValidator(0, 80, this);
    volumeRows.reserve(6);
    for (int i = 0; i < 6; ++i) {
        const Setting setting = volumeSettings[i];
        const bool maximumRow = isMaximumRow(i);
        // The partner's stored value, not its field: after a refused entry
        // the field may show anything.
        int *partner = volumeSettings[maximumRow ? i + MaximumRows : i - MaximumRows].store;
        edits[i]->setValidator(validator);
        ValueRowParts parts;
        parts.edit = edits[i];
        parts.slider = sliders[i];
        parts.store = setting.store;
        // With maximum 60 and power-on 40, typing 30 as the maximum is refused because it is under
        // 40, and typing 70 as the power-on volume is refused because it is over 60; equal values
        // pass.
        parts.parse = [partner, maximumRow](const QString &text) -> std::optional<int> {
            const std::optional<int> value = parseIntWithSuffix(text, QString(), 0, 80);
            if (value && (maximumRow ? *value >= *partner : *value <= *partner))
                return value;
            return std::nullopt;
        };
        parts.format = [](int value) { return QString::number(value); };
        parts.frame = [setting](int value) { return systemWrite(setting.param, value); };
        // Only power-on rows are held: a slider taken to 70 under a maximum of 60 stays at 60.
        // Maximum sliders are not held, so Slider_slot handles a maximum dragged below its
        // power-on volume.
        if (!maximumRow)
            parts.hold = [partner](int value) { return std::min(value, *partner); };
        volumeRows.emplace_back(std::move(parts), sender, &refreshing);
    }

    auto *editMapper = new QSignalMapper(this);
    auto *sliderMapper = new QSignalMapper(this);
    for (int i = 0; i < 6; ++i) {
        mapperHelper.bindEditingFinished(edits[i], editMapper, i);
        mapperHelper.bindValueChanged(sliders[i], sliderMapper, i);
    }
    connect(editMapper, &QSignalMapper::mappedInt, this, &SystemControl::Edit_slot);
    connect(sliderMapper, &QSignalMapper::mappedInt, this, &SystemControl::Slider_slot);

    auto *comboMapper = new QSignalMapper(this);
    // The language box joins the mapper as index 3; comboBox_slot tells it apart from the three
    // mode boxes.
    const std::array<QComboBox *, 4> combos = {ui->comboBox_1, ui->comboBox_2, ui->comboBox_3, ui->comboBox_4};
    for (int i = 0; i < int(combos.size()); ++i) {
        comboMapper->setMapping(combos[i], i);
        connect(combos[i], QOverload<int>::of(&QComboBox::currentIndexChanged), comboMapper,
                QOverload<>::of(&QSignalMapper::map));
    }
    connect(comboMapper, &QSignalMapper::mappedInt, this, &SystemControl::comboBox_slot);

    connect(this, &SystemControl::CommunicationWrite, CommunicationThread::instance(), &CommunicationThread::Write);

    {
        // The blocker keeps filling the box and picking its start item from calling comboBox_slot;
        // a Chinese system locale picks 0, any other 1.
        const QSignalBlocker blocker(ui->comboBox_4);
        ui->comboBox_4->addItem(labelText("中文"));
        ui->comboBox_4->addItem(labelText("英文"));
        ui->comboBox_4->setCurrentIndex(QLocale().language() == QLocale::Chinese ? 0 : 1);
    }
    // Hidden, though filled and kept up to date like the others.
    ui->comboBox_4->hide();
    ui->label_14->hide();

    setFontSize();
}

SystemControl::~SystemControl()
{
    // Only ui is deleted here; the widgets, validator and mappers are children of the dialog.
    delete ui;
}

MyLineEdit *SystemControl::lineEditAt(int index) const
{
    // Both accessors return nullptr outside rows 0 to 5.
    return isVolumeRow(index) ? edits[index] : nullptr;
}

HSlider *SystemControl::sliderAt(int index) const
{
    return isVolumeRow(index) ? sliders[index] : nullptr;
}

void SystemControl::send(const Outgoing &out)
{
    emit CommunicationWrite(out.flag, out.data);
}

void SystemControl::Edit_slot(int num)
{
    // A committed maximum is announced so the main strip can lower its volume; parse already
    // refuses a maximum below the power-on volume, so an edit never needs to move the partner.
    if (isVolumeRow(num) && volumeRows[num].commitText() && isMaximumRow(num))
        emit Max_VOL_Change(num);
}

void SystemControl::Slider_slot(int num)
{
    if (!isVolumeRow(num) || refreshing)
        return;
    volumeRows[num].commitSlider(sliders[num]->value());
    if (isMaximumRow(num)) {
        // A dragged maximum takes the power-on volume down with it; the unit
        // gets the maximum only.
        const int maximum = *volumeSettings[num].store;
        // A maximum dragged to 30 with a power-on volume of 45 applies 30 to the power-on row.
        if (*volumeSettings[num + MaximumRows].store > maximum)
            volumeRows[num + MaximumRows].apply(maximum, false);
        emit Max_VOL_Change(num);
    }
}

void SystemControl::comboBox_slot(int num)
{
    if (num >= 0 && num < int(modeCombos.size())) {
        // The store gets the index even while refreshing; only the frame to the unit is skipped
        // then.
        const int index = modeCombos[num]->currentIndex();
        // -1: a mode from the unit that the box has no item for; the
        // unit's value stays.
        if (index < 0)
            return;
        *modeSettings[num].store = index;
        if (!refreshing)
            send(systemWrite(modeSettings[num].param, index));
    } else if (num == 3 && ui->comboBox_4->currentIndex() >= 0) {
        languageIndex = ui->comboBox_4->currentIndex();
        emit ChangeLanguage(languageIndex);
    }
}

void SystemControl::MuteOnOffCheckedChanged_slot(bool checked)
{
    // Switch row 0 is mute, as pushed first in the constructor.
    switchRows[0].commit(checked);
}

void SystemControl::LockOnOffCheckedChanged_slot(bool checked)
{
    // Switch row 1 is the panel lock.
    switchRows[1].commit(checked);
}

void SystemControl::refreshFromStore()
{
    // Rolls refreshing back to its earlier value when the method returns.
    const QScopedValueRollback<bool> guard(refreshing, true);
    // The maxima first, then each power-on volume within its maximum; showing
    // a maximum never moves the power-on value the unit just reported.
    for (int m = 0; m < MaximumRows; ++m)
        volumeRows[m].refresh();
    for (int n = MaximumRows; n < 2 * MaximumRows; ++n) {
        int *powerOn = volumeSettings[n].store;
        *powerOn = std::min(*powerOn, *volumeSettings[n - MaximumRows].store);
        volumeRows[n].refresh();
    }
    for (int i = 0; i < int(modeCombos.size()); ++i) {
        // Blocked so setting the index from the store calls no comboBox_slot and sends no frame.
        const QSignalBlocker blocker(modeCombos[i]);
        modeCombos[i]->setCurrentIndex(*modeSettings[i].store);
    }
    for (SwitchRow &row : switchRows)
        row.refresh();
}

void SystemControl::retranslate()
{
    setWindowTitle(labelText("系统设置"));
    const struct {
        QLabel *label;
        const char *text;
    } texts[] = {
        {ui->label_2, QT_TRANSLATE_NOOP("QLabel", "音量管理")},
        {ui->label_8, QT_TRANSLATE_NOOP("QLabel", "音乐最大音量：")},
        {ui->label_7, QT_TRANSLATE_NOOP("QLabel", "话筒最大音量：")},
        {ui->label_6, QT_TRANSLATE_NOOP("QLabel", "效果最大音量：")},
        {ui->label_5, QT_TRANSLATE_NOOP("QLabel", "音乐开机音量：")},
        {ui->label_4, QT_TRANSLATE_NOOP("QLabel", "话筒开机音量：")},
        {ui->label, QT_TRANSLATE_NOOP("QLabel", "效果开机音量：")},
        {ui->label_12, QT_TRANSLATE_NOOP("QLabel", "开机模式管理")},
        {ui->label_11, QT_TRANSLATE_NOOP("QLabel", "音乐开机模式：")},
        {ui->label_10, QT_TRANSLATE_NOOP("QLabel", "话筒开机模式：")},
        {ui->label_9, QT_TRANSLATE_NOOP("QLabel", "效果开机模式：")},
        {ui->label_14, QT_TRANSLATE_NOOP("QLabel", "语言选择：")},
        {ui->label_3, QT_TRANSLATE_NOOP("QLabel", "静音：")},
        {ui->label_13, QT_TRANSLATE_NOOP("QLabel", "面板锁：")},
    };
    // Each label's text is looked up again from its marked source text.
    for (const auto &t : texts)
        t.label->setText(labelText(t.text));
    // Refilled so the item texts follow the language, then hidden again.
    fillLanguageCombo();
    ui->label_14->hide();
    ui->comboBox_4->hide();
}

void SystemControl::fillLanguageCombo()
{
    // Without the blocker, clearing and refilling would change the index and emit ChangeLanguage.
    // If languageIndex is neither 0 nor 1, the item Qt selects while refilling stays.
    const QSignalBlocker blocker(ui->comboBox_4);
    ui->comboBox_4->clear();
    ui->comboBox_4->addItem(labelText("中文"));
    ui->comboBox_4->addItem(labelText("英文"));
    if (languageIndex == 0 || languageIndex == 1)
        ui->comboBox_4->setCurrentIndex(languageIndex);
}

void SystemControl::setFontSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInch() : 96;
    // Points turned to pixels: at 96 dpi, 9 pt gives 12 px, 10 pt 13 px and 12 pt 16 px.
    const auto font = [dpi](int points, int weight) {
        QFont f(QStringLiteral("Microsoft YaHei"));
        f.setWeight(weight);
        f.setPixelSize(int(dpi * points / 72));
        return f;
    };
    const QFont captionFont = font(10, QFont::Normal);
    for (QWidget *w : std::initializer_list<QWidget *>{ui->label_8, ui->label_7, ui->label_6, ui->label_5, ui->label_4,
                                                        ui->label, ui->label_11, ui->label_10, ui->label_9,
                                                        ui->label_14, ui->label_3, ui->label_13})
        w->setFont(captionFont);
    const QFont fieldFont = font(9, QFont::Normal);
    for (MyLineEdit *edit : edits)
        edit->setFont(fieldFont);
    for (QWidget *w : std::initializer_list<QWidget *>{ui->comboBox_1, ui->comboBox_2, ui->comboBox_3, ui->comboBox_4})
        w->setFont(fieldFont);
    const QFont headingFont = font(12, QFont::Normal);
    ui->label_2->setFont(headingFont);
    ui->label_12->setFont(headingFont);
    const QFont switchFont = font(10, QFont::Bold);
    // The switches take a whole font, in bold, through their own setFontSize.
    ui->widget_mute->setFontSize(switchFont);
    ui->widget_lock->setFontSize(switchFont);
}
