/*
 * Turns two tables into the echo and reverb sub-pages. Each table entry gives a byte parameter in
 * the effect group and how its value label reads. buildRows pairs row i with the form's numbered
 * slider and label, a ValueRow over the class's shared store array and a mapper index, so
 * Slider_slot commits by index. effectValueText formats the labels, going through echoDelayMs for
 * echo delay codes.
 */
#include "modeeffect.h"

#include "communicationthread.h"
#include "frames.h"
#include "hslider.h"
#include "mapperhelper.h"
#include "parameterstore.h"
#include "ui_mode_effect1.h"
#include "ui_mode_effect2.h"

#include <QLabel>
#include <QScopedValueRollback>
#include <QSignalMapper>

#include <iterator>

namespace {

// Row order must follow the form's numbered sliders: entry i drives horizontalSlider_<i+1>.
const EffectRowEntry karaokeRows[] = {
    {0x06, EffectValueText::Plain},        // Echo-A Rep
    {0x07, EffectValueText::EchoDelay},    // Echo-A Dly
    {0x08, EffectValueText::Plain},        // Echo-A Vol
    {0x09, EffectValueText::Plain},        // Echo-B Vol
    {0x0A, EffectValueText::Plain},        // Echo-B H_Cut
    {0x0B, EffectValueText::Plain},        // Echo-B L/R
    {0x0C, EffectValueText::Plain},        // Echo-B Rep
    {0x0D, EffectValueText::TimesThreeMs}, // Echo-B Dly
};

const EffectRowEntry effectRows[] = {
    {0x0E, EffectValueText::Plain},        // Echo Rep
    {0x0F, EffectValueText::EchoDelay},    // Echo Dly
    {0x10, EffectValueText::Plain},        // Echo Vol
    {0x11, EffectValueText::Plain},        // REV Vol
    {0x12, EffectValueText::TenthsSecond}, // REV 1 Time
    {0x13, EffectValueText::TenthsSecond}, // REV 2 Time
    {0x14, EffectValueText::TenthsSecond}, // REV 3 Time
    {0x15, EffectValueText::Milliseconds}, // REV Dly
    {0x16, EffectValueText::Plain},        // REV H_Cut1
    {0x17, EffectValueText::Plain},        // REV H_Cut2
};

// The colour setReadOnly gives the value labels.
const QString readOnlyLabelStyle = QStringLiteral("color: rgb(255, 140, 0);");

} // namespace

QString effectValueText(EffectValueText kind, int value)
{
    switch (kind) {
    case EffectValueText::EchoDelay:
        return QString::number(ModeEffectPage::echoDelayMs(value)) + QLatin1String("ms");
    case EffectValueText::TimesThreeMs:
        // Code 7 reads "21ms".
        return QString::number(value * 3) + QLatin1String("ms");
    case EffectValueText::Milliseconds:
        return QString::number(value) + QLatin1String("ms");
    case EffectValueText::TenthsSecond:
        // A value of 25 reads "2.5s".
        return QString::number(value / 10.0, 'g', 6) + QLatin1String("s");
    case EffectValueText::Plain:
        break;
    }
    return QString::number(value);
}

int ModeEffectPage::echoDelayMs(int code)
{
    static const int ms[] = {12, 24, 36, 49, 61, 73, 86, 98, 110, 122, 135, 147, 159, 172, 184, 196};
    // Code 3 gives 49; an out-of-table code such as 20 comes back as 20.
    return code >= 0 && code < int(std::size(ms)) ? ms[code] : code;
}

ModeEffectPage::ModeEffectPage(QWidget *parent)
    : QWidget(parent), sliderMapper(new QSignalMapper(this))
{
    connect(sliderMapper, &QSignalMapper::mappedInt, this, &ModeEffectPage::Slider_slot);
    connect(this, &ModeEffectPage::CommunicationWrite, CommunicationThread::instance(),
            &CommunicationThread::Write);
}

void ModeEffectPage::buildRows(const EffectRowEntry *entries, int count, int *store)
{
    // Sends straight from this page's own signal, which the constructor connects to the
    // communication thread.
    const Sender send = [this](const Outgoing &out) { emit CommunicationWrite(out.flag, out.data); };
    for (int i = 0; i < count; ++i) {
        auto *slider = findChild<HSlider *>(QStringLiteral("horizontalSlider_%1").arg(i + 1));
        auto *label = findChild<QLabel *>(QStringLiteral("label_%1").arg(i + 1));
        const EffectRowEntry row = entries[i];
        // The mapper index is the row index, which Slider_slot uses for both rows and sliders.
        mapperHelper.bindValueChanged(slider, sliderMapper, i);

        ValueRowParts parts;
        parts.slider = slider;
        parts.store = &store[i];
        // The entry is captured by value, so each lambda keeps its own parameter after the loop
        // moves on.
        parts.frame = [row](int value) { return byteWrite(ParamGroup_Effect, row.param, value); };
        parts.applied = [label, row](int value) { label->setText(effectValueText(row.text, value)); };
        // The form's "0" would stand for 12 ms or 0 s: the label follows the
        // slider from the start.
        parts.applied(slider->value());

        // Sliders, labels and rows are appended together, so one index reaches all three.
        sliders.append(slider);
        labels.append(label);
        rows.emplace_back(std::move(parts), send, &refreshing);
    }
}

void ModeEffectPage::Slider_slot(int num)
{
    if (ValueRow *row = rowAt(rows, num))
        row->commitSlider(sliders[num]->value());
}

void ModeEffectPage::refreshFromStore()
{
    const QScopedValueRollback<bool> guard(refreshing, true);
    for (ValueRow &row : rows)
        row.refresh();
}

void ModeEffectPage::setReadOnly()
{
    for (int i = 0; i < sliders.size(); ++i) {
        // The labels list is as long as the sliders list, so the same index is valid for both.
        sliders[i]->setEnabled(false);
        labels[i]->setStyleSheet(readOnlyLabelStyle);
    }
}

HSlider *ModeEffectPage::sliderAt(int index) const
{
    return sliders.value(index, nullptr);
}

QLabel *ModeEffectPage::valueLabelAt(int index) const
{
    return labels.value(index, nullptr);
}

mode_effect1::mode_effect1(QWidget *parent)
    : ModeEffectPage(parent), ui(new Ui_mode_effect1)
{
    ui->setupUi(this);
    // Eight rows over modeEffect1Values; every mode_effect1 shares that array.
    buildRows(karaokeRows, int(std::size(karaokeRows)), modeEffect1Values);
}

mode_effect1::~mode_effect1()
{
    delete ui;
}

mode_effect2::mode_effect2(QWidget *parent)
    : ModeEffectPage(parent), ui(new Ui_mode_effect2)
{
    ui->setupUi(this);
    // Ten rows over modeEffect2Values, shared by every mode_effect2.
    buildRows(effectRows, int(std::size(effectRows)), modeEffect2Values);
}

mode_effect2::~mode_effect2()
{
    delete ui;
}
