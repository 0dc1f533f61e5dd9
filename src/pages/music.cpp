/*
 * Builds the music page: mode and input buttons through signal mappers, an exciter on/off switch,
 * a key picker over eleven shifts, and an output-limit slider whose field only shows the limit's
 * text. The limit and exciter are ValueRow and SwitchRow objects over the shared store; the
 * buttons and the key picker write the store and send directly. The mode, input and key slots
 * check the refreshing flag raised by refreshFromStore, so showing stored values through them
 * sends nothing.
 */
#include "music.h"

#include "communicationthread.h"
#include "frames.h"
#include "mapperhelper.h"
#include "parameterstore.h"
#include "switchbutton.h"
#include "tumbler.h"
#include "ui_music.h"

#include <QCoreApplication>
#include <QDebug>
#include <QScopedValueRollback>
#include <QSignalMapper>

#include <algorithm>
#include <iterator>

namespace {

constexpr int ParamOutLimit = 0x02;
constexpr int ParamExciter = 0x03;
constexpr int ParamKey = 0x0A;
constexpr int ParamInput = 0x0B;
// The store counts inputs from 1 (BGM); the buttons from 0.
constexpr int FirstInput = 1;

} // namespace

QString musicOutLimitText(int position)
{
    // Seven positions; a position outside 0 to 6 gives an empty string.
    static const char *const texts[] = {"OFF", "0.775V", "1V", "1.2V", "1.5V", "1.75V", "2V"};
    if (position < 0 || position >= int(std::size(texts)))
        return QString();
    return QString::fromLatin1(texts[position]);
}

QStringList musicKeyList()
{
    // Eleven shifts, indexed 0 to 10; the key store and the picker use the same index.
    return {"b5", "b4", "b3", "b2", "b1", "<>", "#1", "#2", "#3", "#4", "#5"};
}

Music::Music(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_Music)
    , modeMapper(new QSignalMapper(this))
    , inputMapper(new QSignalMapper(this))
{
    ui->setupUi(this);

    ui->widget_ONOFF->setText(QStringLiteral("OFF"), QStringLiteral("ON"));
    ui->widget_ONOFF->setTextColor(QColor(55, 55, 55), QColor(0, 151, 251));
    ui->widget_ONOFF->setButtonStyle(SwitchButton::ButtonStyle_KnobInside);

    const QList<QPushButton *> modes = modeButtons();
    for (int i = 0; i < modes.size(); ++i)
        mapperHelper.bindClicked(modes[i], modeMapper, i);
    const QList<QPushButton *> inputs = inputButtons();
    for (int i = 0; i < inputs.size(); ++i)
        mapperHelper.bindClicked(inputs[i], inputMapper, i);
    connect(modeMapper, &QSignalMapper::mappedInt, this, &Music::button_mode_slot);
    connect(inputMapper, &QSignalMapper::mappedInt, this, &Music::button_input_slot);

    connect(this, &Music::CommunicationWrite, CommunicationThread::instance(), &CommunicationThread::Write);
    connect(ui->widget_ONOFF, &SwitchButton::checkedChanged, this, &Music::OnOffCheckedChanged_slot);

    ui->widget_Tumbler->setTextColor(QColor(0, 187, 229));
    ui->widget_Tumbler->setHorizontal(true);
    ui->widget_Tumbler->setListValue(musicKeyList());
    ui->widget_Tumbler->setClickEnable(true);
    ui->widget_Tumbler->setBackground(QColor(55, 55, 55));
    connect(ui->widget_Tumbler, &Tumbler::currentIndexChanged, this, &Music::widget_Tumbler_changed_slot);

    // Disabled because the field only mirrors the slider through the row's format.
    ui->lineEdit->setEnabled(false);

    const Sender sender = [this](const Outgoing &out) { send(out); };
    ValueRowParts limit;
    limit.edit = ui->lineEdit;
    limit.slider = ui->horizontalSlider;
    limit.store = &musicOutLimit;
    limit.format = musicOutLimitText;
    limit.frame = [](int v) { return byteWrite(ParamGroup_Music, ParamOutLimit, v); };
    // The row has no parse, so its value comes from the slider, passed in by
    // on_horizontalSlider_valueChanged.
    limitRow = std::make_unique<ValueRow>(limit, sender, &refreshing);

    SwitchRowParts exciter;
    exciter.button = ui->widget_ONOFF;
    exciter.store = &musicExciter;
    exciter.frame = [](int v) { return byteWrite(ParamGroup_Music, ParamExciter, v); };
    exciterRow = std::make_unique<SwitchRow>(exciter, sender, &refreshing);
}

Music::~Music()
{
    delete ui;
}

void Music::send(const Outgoing &out)
{
    emit CommunicationWrite(out.flag, out.data);
}

QList<QPushButton *> Music::modeButtons() const
{
    return {ui->pushButton_mode_1, ui->pushButton_mode_2, ui->pushButton_mode_3,
            ui->pushButton_mode_4, ui->pushButton_mode_5, ui->pushButton_mode_6};
}

QList<QPushButton *> Music::inputButtons() const
{
    return {ui->pushButton_input_1, ui->pushButton_input_2, ui->pushButton_input_3,
            ui->pushButton_input_4, ui->pushButton_input_5};
}

QPushButton *Music::modeButtonAt(int index) const
{
    return modeButtons().value(index, nullptr);
}

QPushButton *Music::inputButtonAt(int index) const
{
    return inputButtons().value(index, nullptr);
}

void Music::button_mode_slot(int num)
{
    musicMode = num;
    showSelected(modeButtons(), musicMode);
    if (!refreshing)
        send(modeRecall(ParamGroup_MusicMode, musicMode));
}

void Music::button_input_slot(int num)
{
    // The third button (num 2) stores and sends 3.
    musicInput = num + FirstInput;
    showSelected(inputButtons(), num);
    if (!refreshing)
        send(byteWrite(ParamGroup_System, ParamInput, musicInput));
}

void Music::on_horizontalSlider_valueChanged(int value)
{
    // The slider's change goes to the row, which stores it and updates the field.
    limitRow->commitSlider(value);
    if (!refreshing)
        qDebug("music_limit  %d", musicOutLimit);
}

// The field only shows the limit; it is never typed in.
void Music::on_lineEdit_editingFinished()
{
}

void Music::OnOffCheckedChanged_slot(bool checked)
{
    // The switch's checked state goes through the exciter row.
    exciterRow->commit(checked);
}

void Music::widget_Tumbler_changed_slot(int index)
{
    // Returns before touching the store, so setCurrentIndex in a refresh neither rewrites nor
    // sends the key.
    if (refreshing)
        return;
    musicKey = index;
    send(byteWrite(ParamGroup_System, ParamKey, musicKey));
    qDebug("music_change  %d", musicKey);
}

void Music::refreshFromStore()
{
    const QScopedValueRollback<bool> guard(refreshing, true);
    // Converts the stored input, counted from 1, back to a button index: stored 3 highlights the
    // third button.
    showSelected(inputButtons(), musicInput - FirstInput);
    showSelected(modeButtons(), musicMode);
    limitRow->refresh();
    exciterRow->refresh();
    // A key from a preset file or the unit may lie off the list (FF arrives
    // as -1); the picker shows the nearest shift, and the store holds it.
    musicKey = std::clamp(musicKey, 0, int(musicKeyList().size()) - 1);
    // Set under the refreshing guard, so the picker's change signal returns early.
    ui->widget_Tumbler->setCurrentIndex(musicKey);
}

void Music::retranslate()
{
    ui->label_3->setText(QCoreApplication::translate("QLabel", "音乐变调："));
    ui->label_4->setText(QCoreApplication::translate("QLabel", "音乐输入："));
    ui->label->setText(QCoreApplication::translate("QLabel", "音乐模式："));
}
