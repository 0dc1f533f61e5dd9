/*
 * Builds and drives the band table of one channel, whose values live only in the shared channelEq
 * record. Every field and slider of each band slot reports through a QSignalMapper that passes its
 * band index to a slot. Typed text, wheel and arrow steps and slider moves all end in commitBand,
 * which writes the record, redraws the band on the channel's chart view, rewrites the field from
 * the record and emits one frame. Focus changes restyle the band's row and select it on the curve.
 */
#include "form1.h"

#include "bandtext.h"
#include "bandwidgethelper.h"
#include "chartglue.h"
#include "chartview.h"
#include "communicationthread.h"
#include "conversions.h"
#include "dslider.h"
#include "frames.h"
#include "mylineedit.h"
#include "outgoing.h"
#include "parameterstore.h"
#include "ui_form1.h"

#include <QApplication>
#include <QDebug>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSignalMapper>

#include <cmath>

namespace {

// Index of the last table column; the visibility helpers get the range from the first dead band up
// to it.
constexpr int LastBand = BandSlots - 1;

// Appended to both edit looks, so a disabled field keeps this grey look whichever of the two looks
// applyBandStyles last gave it.
const char *const editDisabledRule =
    "QLineEdit:disabled{background-color: rgb(235,235,235);border:2px solid rgb(190,190,190);"
    "border-radius:4px;color: rgb(80, 80, 80);}";

// Only the normal look lightens under the pointer: a hover rule in the
// highlighted look would hide the highlight while the operator points at it.
QString editStyle(const char *background, bool lightensOnHover)
{
    const QString hover = lightensOnHover ? QStringLiteral("QLineEdit:hover{background-color: rgb(245,245,245);}")
                                          : QString();
    return QStringLiteral("QLineEdit{background-color: %1;border:2px solid rgb(100,149,237);"
                          "border-radius:4px;color: rgb(50, 50, 50);}")
               .arg(QLatin1String(background))
        + hover + QLatin1String(editDisabledRule);
}

// Only the handle image marks the highlighted band; hover, press and focus always show the
// highlighted image, so a focused slider looks the same in either style.
QString sliderStyle(bool highlighted)
{
    const QString handle = highlighted ? QStringLiteral(":/Image/img/true.png")
                                       : QStringLiteral(":/Image/img/false.png");
    return QStringLiteral(
               "QSlider{border-color: #cbcbcb;}"
               "QSlider::groove:vertical{background: #cbcbcb;width: 12px;border-radius: 1px;"
               "padding-left:-4px;padding-right:-4px;padding-top:1px;padding-bottom:1px;}"
               "QSlider::sub-page:vertical{background: #cbcbcb;border-radius: 2px;}"
               "QSlider::add-page:vertical{background: #439cf4;width: 10px;border-radius: 2px;}"
               "QSlider::handle:vertical{border-image: url(%1);margin: -2px -7px -2px -7px;height: 11px;}"
               "QSlider::handle:vertical:hover,QSlider::handle:vertical:pressed,"
               "QSlider::handle:vertical:focus{border-image: url(:/Image/img/true.png);height: 12px;}")
        .arg(handle);
}

float oneDecimal(float value)
{
    return QString::number(double(value), 'f', 1).toFloat();
}

} // namespace

// Worked: a gain of 3.0 dB gives (3 + 12) × 10 × 0.5 = 75, and LineSlider_Gain_slot maps 75 back
// to 2 × 75 / 10 − 12 = 3.0; a gain of 20 would give 160 and is held at 120.
int gainSliderPosition(float gain)
{
    const double position = std::round((double(gain) + 12.0) * 10.0 * 0.5);
    return int(qBound(0.0, position, 120.0));
}

Form1::Form1(int channel, QWidget *parent) : QWidget(parent), ui(new Ui_Form1)
{
    ui->setupUi(this);

    // A channel number that fails isValidChannel is replaced by 0 before channelEq and chartViews
    // are indexed with it.
    this->channel = isValidChannel(channel) ? channel : 0;
    bandCount = channelEq[this->channel].bandCount;
    // Only counts the table has columns for are usable; a record fed a stray
    // value (-1 from the unit) gets no live bands rather than a crash.
    if (bandCount < 0 || bandCount > BandSlots)
        bandCount = 0;

    editStyleNormal = editStyle("rgb(235,235,235)", true);
    editStyleHighlighted = editStyle("rgb(189,224,255)", false);
    editStyleGraphic = QStringLiteral(
        "QLineEdit{background-color: rgb(235,235,235);border:2px solid rgb(190,190,190);border-radius:4px;color: rgb(80, 80, 80);}");
    // Text, border and background share one dark colour, so a dead frequency field shows as an
    // empty block.
    editStyleHidden = QStringLiteral(
        "QLineEdit{background-color: rgb(70,70,70);border:2px solid rgb(70,70,70);border-radius:4px;color: rgb(70,70,70);}");
    sliderStyleNormal = sliderStyle(false);
    sliderStyleHighlighted = sliderStyle(true);
    labelStyleNormal = QStringLiteral("color: rgb(255,255,255);");
    labelStyleHighlighted = QStringLiteral("color: rgb(236,36,36);");

    QSignalMapper *freqFinished = newMapper(SLOT(LineEdit_Freq_slot(int)));
    QSignalMapper *qFinished = newMapper(SLOT(LineEdit_QValue_slot(int)));
    QSignalMapper *gainFinished = newMapper(SLOT(LineEdit_Gain_slot(int)));
    QSignalMapper *sliderMoved = newMapper(SLOT(LineSlider_Gain_slot(int)));
    // Each kind of widget (frequency, Q, gain, slider) gets its own pair of focus mappers, but all
    // four feed the same two slots, which therefore learn only the band, not which field took or
    // lost focus.
    QSignalMapper *inSelected[4];
    QSignalMapper *outSelected[4];
    for (int i = 0; i < 4; ++i) {
        inSelected[i] = newMapper(SLOT(IsChart_SelectedFocus_slot(int)));
        outSelected[i] = newMapper(SLOT(IsChart_LeaveFocus_slot(int)));
    }
    const EditMappers freqKeys = editMappers("Freq");
    const EditMappers qKeys = editMappers("QValue");
    const EditMappers gainKeys = editMappers("Gain");
    QSignalMapper *sliderLeft = newMapper(SLOT(LineSlider_Gain_PressLeft_slot(int)));
    QSignalMapper *sliderRight = newMapper(SLOT(LineSlider_Gain_PressRight_slot(int)));

    // Routes the edit's finishing, focus, wheel and key signals for band i through the given
    // mappers and gives it the normal look.
    auto bindEdit = [this](MyLineEdit *edit, const EditMappers &m, QSignalMapper *finished,
                           QSignalMapper *in, QSignalMapper *out, int i) {
        binder.bindEditingFinished(edit, finished, i);
        binder.bindInSelected(edit, in, i);
        binder.bindOutSelected(edit, out, i);
        binder.bindIswheelTo(edit, m.wheelTo, i);
        binder.bindIswheelDown(edit, m.wheelDown, i);
        binder.bindKeyPressTo(edit, m.pressTo, i);
        binder.bindKeyPressDown(edit, m.pressDown, i);
        binder.bindKeyPressPgUp(edit, m.pgUp, i);
        binder.bindKeyPressPgDn(edit, m.pgDn, i);
        binder.bindKeyPressHome(edit, m.home, i);
        binder.bindKeyPressEnd(edit, m.end, i);
        binder.bindKeyPressLeft(edit, m.left, i);
        binder.bindKeyPressRight(edit, m.right, i);
        edit->setStyleSheet(editStyleNormal);
    };
    // All BandSlots columns are wired, dead ones included; which columns show is settled
    // afterwards by applyLiveBandRule.
    for (int i = 0; i < BandSlots; ++i) {
        bindEdit(bandWidgetHelper.freqEdit(i, ui), freqKeys, freqFinished, inSelected[0], outSelected[0], i);
        bindEdit(bandWidgetHelper.qValueEdit(i, ui), qKeys, qFinished, inSelected[1], outSelected[1], i);
        bindEdit(bandWidgetHelper.gainEdit(i, ui), gainKeys, gainFinished, inSelected[2], outSelected[2], i);
        DSlider *slider = bandWidgetHelper.gainSlider(i, ui);
        binder.bindValueChanged(slider, sliderMoved, i);
        binder.bindInSelected(slider, inSelected[3], i);
        binder.bindOutSelected(slider, outSelected[3], i);
        binder.bindKeyPressLeft(slider, sliderLeft, i);
        binder.bindKeyPressRight(slider, sliderRight, i);
        slider->setStyleSheet(sliderStyleNormal);
        slider->setStep(1);
    }

    // Frames leave through the CommunicationThread instance's Write slot; with the default
    // connection type the call is queued when that object lives in another thread.
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)),
            CommunicationThread::instance(), SLOT(Write(QByteArray,QByteArray)));

    // Must follow the binding loop, which gave every edit the normal look; the rule then restyles
    // the dead frequency fields.
    applyLiveBandRule();
}

Form1::~Form1()
{
    delete ui;
}

// Mappers are children of the form and go with it; a slot string that names no slot only draws a
// runtime warning from connect, not a compile error.
QSignalMapper *Form1::newMapper(const char *slot)
{
    auto *mapper = new QSignalMapper(this);
    connect(mapper, SIGNAL(mapped(int)), this, slot);
    return mapper;
}

// The ten key and wheel mappers of one kind of edit, whose slots are named
// LineEdit_<field>_<signal>_slot.
Form1::EditMappers Form1::editMappers(const char *field)
{
    auto mapperFor = [this, field](const char *signal) {
        // Builds the same encoded form SLOT() produces, e.g. field Freq with signal PressPgUp
        // names LineEdit_Freq_PressPgUp_slot(int).
        const QByteArray slot = QByteArray::number(QSLOT_CODE) + "LineEdit_" + field + '_' + signal + "_slot(int)";
        return newMapper(slot.constData());
    };
    // The order must follow the member order of EditMappers, since the braces fill its fields by
    // position: wheelTo, wheelDown, pressTo and so on.
    return {mapperFor("To"),        mapperFor("Down"),      mapperFor("PressTo"),
            mapperFor("PressDown"), mapperFor("PressPgUp"), mapperFor("PressPgDn"),
            mapperFor("PressHome"), mapperFor("PressEnd"),  mapperFor("PressLeft"),
            mapperFor("PressRight")};
}

// Each helper call gets the range from bandCount up to LastBand with false; the frequency call
// starts at WireBands when that is higher, so those columns keep a frequency field.
void Form1::applyLiveBandRule()
{
    bandWidgetHelper.setRowLabelsVisible(bandCount, LastBand, ui, false);
    bandWidgetHelper.setQValueEditsVisible(bandCount, LastBand, ui, false);
    bandWidgetHelper.setGainEditsVisible(bandCount, LastBand, ui, false);
    bandWidgetHelper.setGainSlidersVisible(bandCount, LastBand, ui, false);
    bandWidgetHelper.setFreqEditsVisible(qMax(bandCount, WireBands), LastBand, ui, false);
    // Up to ten columns always stand, so the short channels keep their layout;
    // the columns past the live bands show a dead frequency field.
    for (int band = bandCount; band < WireBands; ++band) {
        MyLineEdit *edit = bandWidgetHelper.freqEdit(band, ui);
        edit->setEnabled(false);
        edit->setStyleSheet(editStyleHidden);
    }
}

void Form1::setEqTypeMode(int mode)
{
    if (mode != 1 && mode != 2)
        return;
    const bool parametric = mode == 1;
    const QString &style = parametric ? editStyleNormal : editStyleGraphic;
    // Only live bands change, so dead frequency fields keep their hidden look; graphic mode locks
    // frequency and Q and leaves gain and slider editable.
    for (int band = 0; band < bandCount; ++band) {
        for (MyLineEdit *edit : {bandWidgetHelper.freqEdit(band, ui), bandWidgetHelper.qValueEdit(band, ui)}) {
            edit->setEnabled(parametric);
            edit->setStyleSheet(style);
        }
    }
}

void Form1::focusBandSlider(int band)
{
    if (DSlider *slider = bandWidgetHelper.gainSlider(band, ui))
        slider->setFocus(Qt::OtherFocusReason);
}

void Form1::refreshFromStore()
{
    // Set for this scope only and restored on return, so sendBand stays silent for anything
    // reached while the fields are redrawn from the store.
    const QScopedValueRollback<bool> quiet(refreshing, true);
    for (int band = 0; band < BandSlots; ++band) {
        showField(band, FreqField);
        showField(band, QField);
        showField(band, GainField);
    }
}

void Form1::retranslate()
{
    // The source strings under the QLabel context are the translation keys; changing them detaches
    // existing translations.
    ui->label->setText(QCoreApplication::translate("QLabel", "标号"));
    ui->label_2->setText(QCoreApplication::translate("QLabel", "频率："));
    ui->label_3->setText(QCoreApplication::translate("QLabel", "Q值："));
    ui->label_4->setText(QCoreApplication::translate("QLabel", "增益："));
}

// Rewrites one field from the record, not from what was typed. For a Q, 'g' prints up to six
// significant digits and 'f' one decimal: a stored 2.0 shows as 2 or 2.0.
void Form1::showField(int num, Field field, char qFormat)
{
    const ChannelEq &eq = channelEq[channel];
    switch (field) {
    case FreqField:
        bandWidgetHelper.freqEdit(num, ui)->setText(QString::number(double(eq.freq[num]), 'g', 6) + QStringLiteral("Hz"));
        break;
    case QField:
        bandWidgetHelper.qValueEdit(num, ui)->setText(QString::number(double(eq.q[num]), qFormat, qFormat == 'g' ? 6 : 1));
        break;
    case GainField:
    case SliderField: {
        bandWidgetHelper.gainEdit(num, ui)->setText(QString::number(double(eq.gain[num]), 'f', 1) + QStringLiteral("dB"));
        // The slider follows the store; its own handler is for the operator's moves.
        DSlider *slider = bandWidgetHelper.gainSlider(num, ui);
        // Without the blocker LineSlider_Gain_slot would commit the slider's rounding: a gain of
        // 0.1 dB gives position 61, which reads back as 0.2 dB.
        const QSignalBlocker quiet(slider);
        slider->setValue(gainSliderPosition(eq.gain[num]));
        break;
    }
    }
}

// The curve shows the stored value. Leaving a field for the curve view
// commits the field, but the press on the view chose the selection there,
// so the glue's selecting of this band is taken back. Only an edit field
// commits as it loses focus: the slider, which the wheel moves without
// focus, selects its band as every other move does.
void Form1::showOnCurve(int num, Field field)
{
    const ChannelEq &eq = channelEq[channel];
    // Read before the chart calls, since they can move the selection to this band.
    const int selection = Chartview::selectedBand();
    switch (field) {
    case FreqField: chartSetBandFrequency(num, truncateToInt(eq.freq[num]), channel, true); break;
    case QField: chartSetBandQ(num, eq.q[num], channel, true); break;
    case GainField:
    case SliderField: chartSetBandGain(num, eq.gain[num], channel, true); break;
    }
    // The selection is put back only when it changed and focus now sits on this channel's curve
    // view.
    if (field != SliderField && focusWentToCurve() && Chartview::selectedBand() != selection)
        chartViews[channel]->selectBand(selection);
}

bool Form1::focusWentToCurve() const
{
    // A channel without a view counts as focus not on the curve.
    const Chartview *view = chartViews[channel];
    return view && QApplication::focusWidget() == view;
}

// Every change of a band takes this one path: the store, then the curve and
// the field (with the slider, for a gain) from the store, then the frame.
void Form1::commitBand(int num, Field field, float value, char qFormat)
{
    // The record is written first because showOnCurve and showField both read back from it; the
    // value is stored as given, with no clamping here.
    ChannelEq &eq = channelEq[channel];
    switch (field) {
    case FreqField: eq.freq[num] = value; break;
    case QField: eq.q[num] = value; break;
    case GainField:
    case SliderField: eq.gain[num] = value; break;
    }
    showOnCurve(num, field);
    showField(num, field, qFormat);
    sendBand(num);
}

void Form1::sendBand(int num)
{
    // Set only by refreshFromStore, so a redraw from the store sends nothing.
    if (refreshing)
        return;
    const ChannelEq &eq = channelEq[channel];
    const int group = channelGroup(channel);
    // One frame carries the band's Q, gain and whole-hertz frequency together, whichever field
    // changed; the group comes from the channel.
    const Outgoing out = bandWrite(group, num, eq.q[num], eq.gain[num], truncateToInt(eq.freq[num]));
    emit CommunicationWrite(out.flag, out.data);
}

// Text that does not read as a value is refused: the field shows the stored
// value again and nothing is sent.
void Form1::LineEdit_Freq_slot(int num)
{
    if (const std::optional<int> hz = bandFrequencyFromText(bandWidgetHelper.freqEdit(num, ui)->text()))
        commitBand(num, FreqField, float(*hz));
    else
        showField(num, FreqField);
}

void Form1::LineEdit_QValue_slot(int num)
{
    // The field shows what was stored, clamped, not what was typed.
    if (const std::optional<float> q = bandQFromText(bandWidgetHelper.qValueEdit(num, ui)->text()))
        commitBand(num, QField, *q);
    else
        showField(num, QField);
}

void Form1::LineEdit_Gain_slot(int num)
{
    const QString text = bandWidgetHelper.gainEdit(num, ui)->text();
    QString number = text;
    // Diagnostic print only: number is a copy, and the unstripped text is what bandGainFromText
    // parses.
    if (stripBandUnit(number, QStringLiteral("dB")))
        qDebug("   %f", double(number.toFloat()));
    // While the channel tab writes after a curve edit, the edit's own finish is ignored: the field
    // keeps what the tab wrote and nothing is sent.
    if (setByChart)
        return;
    if (const std::optional<float> gain = bandGainFromText(text))
        commitBand(num, GainField, *gain);
    else
        showField(num, GainField);
}

void Form1::LineSlider_Gain_slot(int num)
{
    // The same flag as for the gain edit keeps a slider move made during the tab's write from
    // being committed again.
    if (setByChart)
        return;
    const int position = bandWidgetHelper.gainSlider(num, ui)->value();
    // Position 0 gives −12 dB and 120 gives +12 dB; each position is 0.2 dB.
    commitBand(num, SliderField, float(2 * position) / 10.0f - 12.0f);
}

void Form1::LineButton_Pass_slot(int)
{
}

// The three edits, the row label and the slider of a band switch look together; the label turns
// red when highlighted.
void Form1::applyBandStyles(int band, bool highlighted)
{
    const QString &edit = highlighted ? editStyleHighlighted : editStyleNormal;
    bandWidgetHelper.freqEdit(band, ui)->setStyleSheet(edit);
    bandWidgetHelper.qValueEdit(band, ui)->setStyleSheet(edit);
    bandWidgetHelper.gainEdit(band, ui)->setStyleSheet(edit);
    bandWidgetHelper.rowLabel(band, ui)->setStyleSheet(highlighted ? labelStyleHighlighted : labelStyleNormal);
    bandWidgetHelper.gainSlider(band, ui)->setStyleSheet(highlighted ? sliderStyleHighlighted : sliderStyleNormal);
}

void Form1::IsChart_SelectedFocus_slot(int num)
{
    // highlightedBand is −1 until a first band takes focus; the previous band's row is unlit
    // before this one is lit.
    if (highlightedBand != -1)
        applyBandStyles(highlightedBand, false);
    // Selecting on the curve comes before the restyle, and a channel without a view only gets the
    // restyle.
    if (Chartview *view = chartViews[channel])
        view->selectBand(num);
    applyBandStyles(num, true);
    highlightedBand = num;
}

// The band stays selected on the curve, unless the operator left for the
// curve itself, whose press has just chosen its selection.
void Form1::IsChart_LeaveFocus_slot(int num)
{
    Chartview *view = chartViews[channel];
    if (view && !focusWentToCurve())
        view->selectBand(num);
    applyBandStyles(num, false);
}

// A step acts only on the focused field (the wheel reaches unfocused fields
// too). Frequencies step along the unit's scale, Q by 0.1 and gain by 0.2 dB
// on the unit's gain code, each held inside its range.
void Form1::stepBand(Field field, int num, int direction)
{
    if (!fieldWidget(field, num)->hasFocus())
        return;
    const ChannelEq &eq = channelEq[channel];
    switch (field) {
    case FreqField: {
        const int index = freqHzToIndex(truncateToInt(eq.freq[num])) + direction;
        commitBand(num, field, float(qBound(bandFrequencyMinHz, freqIndexToHz(index), bandFrequencyMaxHz)));
        break;
    }
    case QField:
        // E.g. a Q of 1.0 stepped up gives 1.1, shown with one decimal through 'f'; at bandQMax a
        // further step keeps bandQMax.
        commitBand(num, field, oneDecimal(qBound(bandQMin, eq.q[num] + 0.1f * float(direction), bandQMax)), 'f');
        break;
    case GainField: {
        // Gain steps are ignored during the channel tab's write, as typed gains are.
        if (setByChart)
            return;
        // The step goes through the gain code: two codes per step, converted back to dB.
        float gain = byteToGain(gainToByte(eq.gain[num]) + float(2 * direction));
        gain = oneDecimal(qBound(bandGainMin, gain, bandGainMax));
        // A step upward that lands strictly between −0.1 and 0.1 dB is stored as exactly 0.
        if (direction > 0 && gain > -0.1f && gain < 0.1f)
            gain = 0.0f;
        commitBand(num, field, gain);
        break;
    }
    case SliderField:
        break;
    }
}

// To and Down come from the wheel mappers, PressTo and PressDown from the key mappers; both step
// the focused field by one.
void Form1::LineEdit_Freq_To_slot(int num) { stepBand(FreqField, num, 1); }
void Form1::LineEdit_QValue_To_slot(int num) { stepBand(QField, num, 1); }
void Form1::LineEdit_Gain_To_slot(int num) { stepBand(GainField, num, 1); }
void Form1::LineEdit_Freq_Down_slot(int num) { stepBand(FreqField, num, -1); }
void Form1::LineEdit_QValue_Down_slot(int num) { stepBand(QField, num, -1); }
void Form1::LineEdit_Gain_Down_slot(int num) { stepBand(GainField, num, -1); }
void Form1::LineEdit_Freq_PressTo_slot(int num) { stepBand(FreqField, num, 1); }
void Form1::LineEdit_QValue_PressTo_slot(int num) { stepBand(QField, num, 1); }
void Form1::LineEdit_Gain_PressTo_slot(int num) { stepBand(GainField, num, 1); }
void Form1::LineEdit_Freq_PressDown_slot(int num) { stepBand(FreqField, num, -1); }
void Form1::LineEdit_QValue_PressDown_slot(int num) { stepBand(QField, num, -1); }
void Form1::LineEdit_Gain_PressDown_slot(int num) { stepBand(GainField, num, -1); }

// Keyboard navigation: Page Up and Down cycle the three fields of a band;
// Home, End, Left and Right keep the field and change the band, wrapping
// within the live bands.

QWidget *Form1::fieldWidget(Field field, int band) const
{
    switch (field) {
    case FreqField: return bandWidgetHelper.freqEdit(band, ui);
    case QField: return bandWidgetHelper.qValueEdit(band, ui);
    case GainField: return bandWidgetHelper.gainEdit(band, ui);
    case SliderField: return bandWidgetHelper.gainSlider(band, ui);
    }
    return nullptr;
}

void Form1::focusField(Field field, int band)
{
    if (QWidget *w = fieldWidget(field, band))
        w->setFocus(Qt::OtherFocusReason);
}

void Form1::goHome(Field field, int num)
{
    if (num != 0)
        focusField(field, 0);
}

void Form1::goEnd(Field field, int num)
{
    if (num != bandCount - 1)
        focusField(field, bandCount - 1);
}

// From band 0 focus wraps to the last live band; otherwise it steps back along the tab chain, so
// keeping the same field relies on the form's tab order.
void Form1::goLeft(Field field, int num)
{
    if (num == 0)
        focusField(field, bandCount - 1);
    else
        focusNextPrevChild(false);
}

void Form1::goRight(Field field, int num)
{
    if (num == bandCount - 1)
        focusField(field, 0);
    else
        focusNextPrevChild(true);
}

// Page Down cycles frequency → Q → gain → frequency within a band, Page Up the reverse.
void Form1::LineEdit_Freq_PressPgUp_slot(int num) { focusField(GainField, num); }
void Form1::LineEdit_QValue_PressPgUp_slot(int num) { focusField(FreqField, num); }
void Form1::LineEdit_Gain_PressPgUp_slot(int num) { focusField(QField, num); }
void Form1::LineEdit_Freq_PressPgDn_slot(int num) { focusField(QField, num); }
void Form1::LineEdit_QValue_PressPgDn_slot(int num) { focusField(GainField, num); }
void Form1::LineEdit_Gain_PressPgDn_slot(int num) { focusField(FreqField, num); }
void Form1::LineEdit_Freq_PressHome_slot(int num) { goHome(FreqField, num); }
void Form1::LineEdit_QValue_PressHome_slot(int num) { goHome(QField, num); }
void Form1::LineEdit_Gain_PressHome_slot(int num) { goHome(GainField, num); }
void Form1::LineEdit_Freq_PressEnd_slot(int num) { goEnd(FreqField, num); }
void Form1::LineEdit_QValue_PressEnd_slot(int num) { goEnd(QField, num); }
void Form1::LineEdit_Gain_PressEnd_slot(int num) { goEnd(GainField, num); }
void Form1::LineEdit_Freq_PressLeft_slot(int num) { goLeft(FreqField, num); }
void Form1::LineEdit_QValue_PressLeft_slot(int num) { goLeft(QField, num); }
void Form1::LineEdit_Gain_PressLeft_slot(int num) { goLeft(GainField, num); }
void Form1::LineEdit_Freq_PressRight_slot(int num) { goRight(FreqField, num); }
void Form1::LineEdit_QValue_PressRight_slot(int num) { goRight(QField, num); }
void Form1::LineEdit_Gain_PressRight_slot(int num) { goRight(GainField, num); }
void Form1::LineSlider_Gain_PressLeft_slot(int num) { goLeft(SliderField, num); }
void Form1::LineSlider_Gain_PressRight_slot(int num) { goRight(SliderField, num); }
