/*
 * Builds the centre output page from a row table. Each of the two level rows ties a line edit, a
 * slider and a store variable to a byte write of the centre group: parameter 0x02 for music, 0x03
 * for microphone. The switch row ties the on/off button to parameter 0x04. Signal mappers carry
 * each widget's index to Edit_slot or Slider_slot, which hand the commit to the matching row, and
 * frames leave through CommunicationWrite to the communication thread's Write.
 */
#include "centreout.h"

#include "communicationthread.h"
#include "frames.h"
#include "hslider.h"
#include "mapperhelper.h"
#include "mylineedit.h"
#include "parameterstore.h"
#include "switchbutton.h"
#include "ui_centreout.h"

#include <QIntValidator>
#include <QScopedValueRollback>
#include <QSignalMapper>

#include <iterator>

namespace {

constexpr int LevelMax = 80;
// The switch row's on value for centreEffectIn.
constexpr int EffectInOn = 71;

struct LevelRowTable {
    int *store;
    int param;
};

} // namespace

CentreOut::CentreOut(QWidget *parent)
    : QWidget(parent), ui(new Ui_CentreOut)
{
    ui->setupUi(this);

    ui->widget_ONOFF->setText("OFF", "ON");
    ui->widget_ONOFF->setTextColor(QColor(55, 55, 55), QColor(0, 151, 251));
    ui->widget_ONOFF->setButtonStyle(SwitchButton::ButtonStyle_KnobInside);

    // Parented to the page, so that a page built and dropped (as the tests
    // do) takes its mappers along.
    sliderMapper = new QSignalMapper(this);
    editMapper = new QSignalMapper(this);
    // One validator, parented to the page, serves both level fields and limits typing to 0..80.
    QIntValidator *levelValidator = plainIntValidator(0, LevelMax, this);

    const Sender send = [this](const Outgoing &out) { emit CommunicationWrite(out.flag, out.data); };
    const LevelRowTable table[] = {
        {&centreMusicVolume, 0x02},
        {&centreMicVolume, 0x03},
    };
    for (int num = 0; num < int(std::size(table)); ++num) {
        ValueRowParts parts;
        parts.edit = lineEditAt(num);
        parts.slider = sliderAt(num);
        parts.store = table[num].store;
        parts.parse = [](const QString &text) { return parseIntWithSuffix(text, QString(), 0, LevelMax); };
        parts.format = [](int value) { return QString::number(value); };
        const int param = table[num].param;
        // param is copied per iteration, so row 0 always sends 0x02 and row 1 sends 0x03.
        parts.frame = [param](int value) { return byteWrite(ParamGroup_Centre, param, value); };
        rows.emplace_back(parts, send, &refreshing);

        // The mapper index equals the row's position in rows, which is what the slots look up.
        mapperHelper.bindEditingFinished(parts.edit, editMapper, num);
        mapperHelper.bindValueChanged(sliderAt(num), sliderMapper, num);
        parts.edit->setValidator(levelValidator);
    }

    SwitchRowParts effect;
    effect.button = ui->widget_ONOFF;
    effect.store = &centreEffectIn;
    effect.onValue = EffectInOn;
    effect.frame = [](int value) { return byteWrite(ParamGroup_Centre, 0x04, value); };
    // emplace builds the switch row only here, once ui->widget_ONOFF exists.
    effectIn.emplace(effect, send, &refreshing);

    connect(editMapper, &QSignalMapper::mappedInt, this, &CentreOut::Edit_slot);
    connect(sliderMapper, &QSignalMapper::mappedInt, this, &CentreOut::Slider_slot);
    connect(this, &CentreOut::CommunicationWrite, CommunicationThread::instance(), &CommunicationThread::Write);
    connect(ui->widget_ONOFF, &SwitchButton::checkedChanged, this, &CentreOut::OnOffCheckedChanged_slot);
}

CentreOut::~CentreOut()
{
    // Closing the page takes the focus from a field, which finishes its
    // editing after this object is gone.
    editMapper->disconnect(this);
    delete ui;
}

MyLineEdit *CentreOut::lineEditAt(int index) const
{
    switch (index) {
    case 0: return ui->lineEdit_1;
    case 1: return ui->lineEdit_2;
    default: return nullptr;
    }
}

HSlider *CentreOut::sliderAt(int index) const
{
    switch (index) {
    case 0: return ui->horizontalSlider_1;
    case 1: return ui->horizontalSlider_2;
    default: return nullptr;
    }
}

void CentreOut::Edit_slot(int num)
{
    if (ValueRow *row = rowAt(rows, num))
        row->commitText();
}

void CentreOut::Slider_slot(int num)
{
    // The slider's current position is committed, not a value carried by the signal.
    if (ValueRow *row = rowAt(rows, num))
        row->commitSlider(row->parts().slider->value());
}

void CentreOut::OnOffCheckedChanged_slot(bool checked)
{
    effectIn->commit(checked);
}

void CentreOut::refreshFromStore()
{
    // The rollback restores the flag's earlier value on return, so a refresh nested inside another
    // leaves the outer one's flag raised.
    const QScopedValueRollback<bool> guard(refreshing, true);
    for (ValueRow &row : rows)
        row.refresh();
    effectIn->refresh();
}

void CentreOut::retranslate()
{
}
