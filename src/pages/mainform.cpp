/*
 * Builds one channel tab from three parts: the channel's page in a stacked layout, a Form1 band
 * table and the tab's curve view. It then routes edits between them. A curve drag first reports
 * the picked handle through selectChang, then values through EQ_ValueChange. A band handle is
 * rounded, stored in channelEq, echoed into the band table and sent; the high-pass and low-pass
 * handles become a cut index on the microphone or subwoofer page. Every write leaves as
 * CommunicationWrite to the communication thread, and refreshFromStore pulls the shared store into
 * table, chart and page.
 */
#include "mainform.h"

#include "bandwidgethelper.h"
#include "centreout.h"
#include "chartglue.h"
#include "chartview.h"
#include "communicationthread.h"
#include "conversions.h"
#include "dslider.h"
#include "hslider.h"
#include "effect.h"
#include "form1.h"
#include "frames.h"
#include "microphone.h"
#include "music.h"
#include "mylineedit.h"
#include "outgoing.h"
#include "pagerows.h"
#include "parameterstore.h"
#include "subwooferout.h"
#include "ui_form1.h"
#include "ui_mainform.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QAbstractSlider>
#include <QStackedLayout>

// Counts tabs built through the parentless constructor; nextTabChannel keeps it between 1 and the
// channel count.
int channelTabCount = 0;

namespace {

// Per-channel parameter numbers, indexed by channel, for the two EQ buttons of the tab.
struct ChannelTabRow {
    int resetParam;
    int bypassParam;
};

// Parameters of the EQ reset and bypass writes, by channel.
const ChannelTabRow tabRows[ChannelCount] = {
    {0x04, 0x05}, {0x05, 0x06}, {0x18, 0x19}, {0x05, 0x06}, {0x07, 0x08},
};

// Takes the count modulo the channel count, so a sixth tab (count 5) gets channel 0 and leaves the
// count at 1, starting the numbering afresh.
int nextTabChannel()
{
    const int channel = channelTabCount % ChannelCount;
    channelTabCount = channel + 1;
    return channel;
}

// Rounds through the one-decimal text form, so the store holds what the fields show: 2.46 becomes
// "2.5", then 2.5.
float toOneDecimal(float value)
{
    return QString::number(double(value), 'f', 1).toFloat();
}

QString labelText(const char *source)
{
    return QCoreApplication::translate("QLabel", source);
}

} // namespace

MainForm::MainForm(QWidget *parent)
    : MainForm(nextTabChannel(), parent)
{
}

// An out-of-range channel falls back to 0, so channel always indexes tabRows, channelEq and
// chartViews.
MainForm::MainForm(int channel_, QWidget *parent)
    : QWidget(parent), ui(new Ui_MainForm), channel(isValidChannel(channel_) ? channel_ : 0)
{
    ui->setupUi(this);
    build();
}

MainForm::~MainForm()
{
    delete ui;
}

void MainForm::build()
{
    pageLayout = new QStackedLayout(ui->widget_change);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    bandTableLayout = new QStackedLayout(ui->widget_form1);
    bandTableLayout->setContentsMargins(0, 0, 0, 0);

    Chartview *view = ui->widget_chart;
    QWidget *host = ui->widget_change;
    // Only the pointer of this tab's channel is set; the others stay null, which storeCutFromChart
    // relies on.
    switch (channel) {
    case Channel_Music:
        pageLayout->addWidget(music = new Music(host));
        break;
    case Channel_Microphone:
        pageLayout->addWidget(microphone = new Microphone(host));
        // The drag range of the high-pass marker matches the microphone page's 20 to 200 low-cut
        // validator.
        view->highPassDragMax = 200;
        view->highPassDragMin = 20;
        break;
    case Channel_Effect:
        pageLayout->addWidget(effect = new Effect(host));
        break;
    case Channel_Centre:
        pageLayout->addWidget(centreOut = new CentreOut(host));
        break;
    case Channel_Subwoofer:
        pageLayout->addWidget(subwooferOut = new SubwooferOut(host));
        view->highPassDragMax = 400;
        view->highPassDragMin = 20;
        view->lowPassDragMax = 400;
        view->lowPassDragMin = 20;
        break;
    }

    form1 = new Form1(channel, ui->widget_form1);
    bandTableLayout->addWidget(form1);
    // Registers this tab's view under its channel, where other code finds the chart of a channel.
    chartViews[channel] = view;

    connect(view, &Chartview::valueChange, this, &MainForm::EQ_ValueChange);
    connect(view, &Chartview::selectChang, this, &MainForm::selectChang);
    connect(this, &MainForm::EQ_ViewSizeChange, view, &Chartview::sizeChange);
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::instance(),
            SLOT(Write(QByteArray,QByteArray)));

    showEqType();
}

QWidget *MainForm::page() const
{
    // The page is the only widget build adds to this layout.
    return pageLayout->widget(0);
}

void MainForm::send(const Outgoing &out)
{
    emit CommunicationWrite(out.flag, out.data);
}

void MainForm::selectChang(int num)
{
    selectedHandle = num;
    // -1 means no handle. Band handles also move the focus to that band's slider in the table.
    if (num != -1 && num != HighPassHandle && num != LowPassHandle)
        form1->focusBandSlider(num);
}

void MainForm::EQ_ValueChange(GEQ_Param Param)
{
    // Band handles 0 up to WireBands store a band; the two crossover handles store a cut; any
    // other selection, including -1, drops the change.
    if (selectedHandle >= 0 && selectedHandle < WireBands)
        storeBandFromChart(selectedHandle, Param);
    else if (selectedHandle == HighPassHandle || selectedHandle == LowPassHandle)
        storeCutFromChart(selectedHandle, Param.freq);
}

void MainForm::storeBandFromChart(int band, const GEQ_Param &param)
{
    ChannelEq &eq = channelEq[channel];
    eq.freq[band] = param.freq;
    // Gain and Q are kept at one decimal, while the frequency is stored as the chart gives it.
    eq.gain[band] = toOneDecimal(param.gain);
    eq.q[band] = toOneDecimal(param.q);

    {
        // setByChart stays raised only for this block and is restored when the block ends.
        const QScopedValueRollback<bool> byChart(form1->setByChart, true);
        Ui_Form1 *table = form1->ui;
        bandWidgetHelper.freqEdit(band, table)->setText(QString::number(double(eq.freq[band]), 'g', 6) + "Hz");
        bandWidgetHelper.qValueEdit(band, table)->setText(QString::number(double(eq.q[band]), 'g', 6));
        bandWidgetHelper.gainEdit(band, table)->setText(QString::number(double(eq.gain[band]), 'f', 1) + "dB");
        // The band table's own rounding, so the next refresh leaves the slider where it is.
        bandWidgetHelper.gainSlider(band, table)->setValue(gainSliderPosition(eq.gain[band]));
    }

    // Sent after the table is updated; the frequency goes through truncateToInt while the store
    // keeps the float.
    send(bandWrite(channelGroup(channel), band, eq.q[band], eq.gain[band], truncateToInt(eq.freq[band])));
}

void MainForm::storeCutFromChart(int handle, int hz)
{
    // The page's cut row: its slider and field, its store value and its parameter.
    QAbstractSlider *slider = nullptr;
    QLineEdit *edit = nullptr;
    bool *byChart = nullptr;
    int *store = nullptr;
    int param = 0;
    // A low-pass handle on the microphone tab, or any handle on a tab with neither page, returns
    // without storing or sending.
    if (microphone && handle == HighPassHandle) {
        slider = microphone->sliderAt(1);
        edit = microphone->lineEditAt(1);
        byChart = &microphone->setByChart;
        store = &micLowCut;
        param = 0x02;
    } else if (subwooferOut) {
        const int index = handle == HighPassHandle ? 0 : 1;
        slider = subwooferOut->sliderAt(index);
        edit = subwooferOut->lineEditAt(index);
        byChart = &subwooferOut->setByChart;
        store = handle == HighPassHandle ? &subLowCut : &subHighCut;
        param = handle == HighPassHandle ? 0x02 : 0x03;
    } else {
        return;
    }

    // The chart's Hz becomes a frequency index, clamped to the slider's range so store, slider and
    // field agree.
    int value = freqHzToIndex(hz);
    if (slider)
        value = qBound(slider->minimum(), value, slider->maximum());
    *store = value;
    if (slider) {
        // With setByChart raised, the page's Slider_slot ignores this move, so the change is sent
        // once, below.
        const QScopedValueRollback<bool> rollback(*byChart, true);
        slider->setValue(value);
    }
    if (edit)
        edit->setText(freqIndexText(value));
    send(byteWrite(channelGroup(channel), param, value));
}

void MainForm::on_pushButton_clicked()
{
    // The reset write carries 0 and goes out before the local store is reset and shown again.
    send(byteWrite(channelGroup(channel), tabRows[channel].resetParam, 0));
    resetChannelEq(channel);
    refreshFromStore();
}

void MainForm::on_pushButton_2_clicked()
{
    ChannelEq &eq = channelEq[channel];
    // Toggles between 255 and 0; any other stored value becomes 255.
    eq.bypass = eq.bypass == 255 ? 0 : 255;
    ui->widget_chart->setBypassLabelVisible(eq.bypass == 255);
    send(byteWrite(channelGroup(channel), tabRows[channel].bypassParam, eq.bypass));
}

void MainForm::showEqType()
{
    // eqType 0 selects the second label, any other value the first, matching the graphic mode set
    // in refreshFromStore.
    ui->label->setText(channelEq[channel].eqType != 0 ? labelText("参量") : labelText("图示"));
}

void MainForm::refreshFromStore()
{
    Chartview *view = ui->widget_chart;
    // The band table and chart take the store first; the page refresh follows, and redraw is
    // enabled last.
    form1->refreshFromStore();
    pushChannelEqToChart(channel);
    const bool graphic = channelEq[channel].eqType == 0;
    view->graphicMode = graphic;
    // eqType 0 gives mode 2 to the band table and marks the chart graphic; any other value gives
    // mode 1.
    form1->setEqTypeMode(graphic ? 2 : 1);

    // Channels without crossovers hide both markers and clear both filter types.
    const auto noCorners = [view] {
        view->setLowPassType(CrossoverType_None);
        view->setHighPassType(CrossoverType_None);
        view->setCrossoverMarkersDraggable(false, false);
        view->setHighPassMarkerVisible(false);
        view->setLowPassMarkerVisible(false);
    };
    switch (channel) {
    case Channel_Music:
        music->refreshFromStore();
        noCorners();
        break;
    case Channel_Effect:
        effect->refreshFromStore();
        noCorners();
        break;
    case Channel_Centre:
        centreOut->refreshFromStore();
        noCorners();
        break;
    case Channel_Microphone:
        microphone->refreshFromStore();
        view->setLowPassType(CrossoverType_None);
        view->setHighPassType(CrossoverType_LinkwitzRiley24);
        // Only the high-pass marker is draggable here, the corner the microphone's low cut drives.
        view->setCrossoverMarkersDraggable(true, false);
        view->setHighPassMarkerVisible(true);
        view->setLowPassMarkerVisible(false);
        break;
    case Channel_Subwoofer:
        view->setLowPassType(CrossoverType_LinkwitzRiley24);
        view->setHighPassType(CrossoverType_LinkwitzRiley24);
        // The fixed 30 and 400 Hz corners are set before the subwoofer page refreshes from the
        // store.
        view->setCrossoverFrequency(CornerSide_HighPass, 30);
        view->setCrossoverFrequency(CornerSide_LowPass, 400);
        subwooferOut->refreshFromStore();
        break;
    }

    showEqType();
    // The microphone's low cut skips its repaint during a refresh; this enables redraw once every
    // part is set.
    view->setRedrawEnabled(true);
}

void MainForm::retranslate()
{
    ui->pushButton->setText(labelText("EQ-复位"));
    ui->pushButton_2->setText(labelText("EQ-直通"));
    form1->retranslate();
    showEqType();
    switch (channel) {
    case Channel_Music: music->retranslate(); break;
    case Channel_Microphone: microphone->retranslate(); break;
    case Channel_Effect: effect->retranslate(); break;
    case Channel_Centre: centreOut->retranslate(); break;
    case Channel_Subwoofer: subwooferOut->retranslate(); break;
    }
}
