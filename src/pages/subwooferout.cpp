#include "subwooferout.h"

#include "chartglue.h"
#include "communicationthread.h"
#include "conversions.h"
#include "frames.h"
#include "hslider.h"
#include "mapperhelper.h"
#include "mylineedit.h"
#include "parameterstore.h"
#include "switchbutton.h"
#include "ui_subwooferout.h"

#include <QCoreApplication>
#include <QIntValidator>
#include <QScopedValueRollback>
#include <QSignalMapper>

#include <algorithm>

namespace {

constexpr int CutMinHz = 20;
constexpr int CutMaxHz = 400;
constexpr int LevelMax = 80;
constexpr int InvertOn = 255;

enum Row { LowCut, HighCut, Volume, MicOnVolume, RowCount };

// A typed cut in Hz as its index, refused when it would cross the partner:
// a low cut above the high cut, or a high cut below the low cut.
std::optional<int> parseCut(const QString &text, Row row)
{
    const std::optional<int> index = parseFreqIndex(text, CutMinHz, CutMaxHz);
    if (index && (row == LowCut ? *index > subHighCut : *index < subLowCut))
        return std::nullopt;
    return index;
}

} // namespace

SubwooferOut::SubwooferOut(QWidget *parent)
    : QWidget(parent), ui(new Ui_SubwooferOut)
{
    ui->setupUi(this);

    // Both states look alike: only the knob's side and the text tell them apart.
    SwitchButton *sw = ui->widget_ONOFF;
    sw->setBgColor(QColor(198, 223, 245), QColor(198, 223, 245));
    sw->setSliderColor(QColor(100, 184, 255), QColor(100, 184, 255));
    sw->setTextColor(QColor(0, 151, 251), QColor(0, 151, 251));
    sw->setText("0", "180");

    // Parented to the page, so that a page built and dropped takes them along.
    sliderMapper = new QSignalMapper(this);
    editMapper = new QSignalMapper(this);
    QIntValidator *cutValidator = plainIntValidator(CutMinHz, CutMaxHz, this);
    QIntValidator *levelValidator = plainIntValidator(0, LevelMax, this);

    const Sender send = [this](const Outgoing &out) { emit CommunicationWrite(out.flag, out.data); };
    for (int num = 0; num < RowCount; ++num) {
        const Row row = Row(num);
        ValueRowParts parts;
        parts.edit = lineEditAt(num);
        parts.slider = sliderAt(num);
        int param = 0;
        switch (row) {
        case LowCut:
        case HighCut: {
            const bool low = row == LowCut;
            parts.store = low ? &subLowCut : &subHighCut;
            param = low ? 0x02 : 0x03;
            parts.parse = [row](const QString &text) { return parseCut(text, row); };
            parts.format = freqIndexText;
            // A slider pushed past the other cut stops on it; the held value is
            // what is stored and sent, once per step.
            parts.hold = [row](int index) {
                return row == LowCut ? std::min(index, subHighCut) : std::max(index, subLowCut);
            };
            const int side = low ? CornerSide_HighPass : CornerSide_LowPass;
            parts.applied = [this, side](int index) {
                chartSetCorner(Channel_Subwoofer, side, freqIndexToHz(index), !refreshing);
            };
            parts.edit->setValidator(cutValidator);
            break;
        }
        case Volume:
        case MicOnVolume:
            parts.store = row == Volume ? &subVolume : &subMicOnVolume;
            param = row == Volume ? 0x05 : 0x04;
            parts.parse = [](const QString &text) { return parseIntWithSuffix(text, QString(), 0, LevelMax); };
            parts.format = [](int value) { return QString::number(value); };
            parts.edit->setValidator(levelValidator);
            break;
        case RowCount:
            break;
        }
        parts.frame = [param](int value) { return byteWrite(ParamGroup_Subwoofer, param, value); };
        rows.emplace_back(parts, send, &refreshing);

        mapperHelper.bindEditingFinished(parts.edit, editMapper, num);
        mapperHelper.bindValueChanged(sliderAt(num), sliderMapper, num);
    }

    SwitchRowParts phase;
    phase.button = sw;
    phase.store = &subInvert;
    phase.onValue = InvertOn;
    phase.frame = [](int value) { return byteWrite(ParamGroup_Subwoofer, 0x06, value); };
    invert.emplace(phase, send, &refreshing);

    connect(editMapper, &QSignalMapper::mappedInt, this, &SubwooferOut::Edit_slot);
    connect(sliderMapper, &QSignalMapper::mappedInt, this, &SubwooferOut::Slider_slot);
    connect(this, &SubwooferOut::CommunicationWrite, CommunicationThread::instance(), &CommunicationThread::Write);
    connect(sw, &SwitchButton::checkedChanged, this, &SubwooferOut::OnOffCheckedChanged_slot);
}

SubwooferOut::~SubwooferOut()
{
    // Closing the page takes the focus from a field, which finishes its
    // editing after this object is gone.
    editMapper->disconnect(this);
    delete ui;
}

MyLineEdit *SubwooferOut::lineEditAt(int index) const
{
    switch (index) {
    case LowCut: return ui->lineEdit_1;
    case HighCut: return ui->lineEdit_2;
    case Volume: return ui->lineEdit_3;
    case MicOnVolume: return ui->lineEdit_4;
    default: return nullptr;
    }
}

HSlider *SubwooferOut::sliderAt(int index) const
{
    switch (index) {
    case LowCut: return ui->horizontalSlider_1;
    case HighCut: return ui->horizontalSlider_2;
    case Volume: return ui->horizontalSlider_3;
    case MicOnVolume: return ui->horizontalSlider_4;
    default: return nullptr;
    }
}

void SubwooferOut::Edit_slot(int num)
{
    if (ValueRow *row = rowAt(rows, num))
        row->commitText();
}

void SubwooferOut::Slider_slot(int num)
{
    if (setByChart)
        return;
    if (ValueRow *row = rowAt(rows, num))
        row->commitSlider(row->parts().slider->value());
}

void SubwooferOut::OnOffCheckedChanged_slot(bool checked)
{
    invert->commit(checked);
}

// The cut corners land on the curve before the sliders move, as the store
// holds them; the channel tab repaints the curve once its refresh is done.
void SubwooferOut::refreshFromStore()
{
    const QScopedValueRollback<bool> guard(refreshing, true);
    for (ValueRow &row : rows)
        row.refresh();
    invert->refresh();
}

void SubwooferOut::retranslate()
{
    ui->label_2->setText(QCoreApplication::translate("QLabel", "超低低切："));
    ui->label_3->setText(QCoreApplication::translate("QLabel", "超低高切："));
}
