/*
 * Reaches a band table's numbered widgets by zero-based band through five tables of
 * pointers-to-member on Ui_Form1, one for each widget kind. The tables are filled by an X-macro,
 * so entry n-1 holds the member named with n. Each call binds a table entry to the form it is
 * given, so the same tables serve any Ui_Form1 instance and nothing per form is stored. A single
 * lookup returns null for a null form or a band outside the table. A range setter clips its bounds
 * and does nothing for a null form.
 */
#include "bandwidgethelper.h"

#include "ui_form1.h"

#include <QtGlobal>

namespace {

// The length of every table below; it must equal the count of numbers that BAND_NUMBERS expands,
// so each slot names a real member.
constexpr int BandWidgets = 31;

// Applies X to 1..31 in order, so index band in a table holds the widget numbered band + 1.
#define BAND_NUMBERS(X)                                                                            \
    X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17)   \
    X(18) X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31)

// Each macro expands to a pointer-to-member and a comma; for example, FREQ_EDIT(3) gives
// &Ui_Form1::lineEdit_Freq_3, which lands at index 2.
#define ROW_LABEL(n) &Ui_Form1::label##n,
#define FREQ_EDIT(n) &Ui_Form1::lineEdit_Freq_##n,
#define Q_EDIT(n) &Ui_Form1::lineEdit_QValue_##n,
#define GAIN_EDIT(n) &Ui_Form1::lineEdit_Gain_##n,
#define GAIN_SLIDER(n) &Ui_Form1::Slider__Gain_##n,

QLabel *Ui_Form1::*const rowLabels[BandWidgets] = {BAND_NUMBERS(ROW_LABEL)};
MyLineEdit *Ui_Form1::*const freqEdits[BandWidgets] = {BAND_NUMBERS(FREQ_EDIT)};
MyLineEdit *Ui_Form1::*const qValueEdits[BandWidgets] = {BAND_NUMBERS(Q_EDIT)};
MyLineEdit *Ui_Form1::*const gainEdits[BandWidgets] = {BAND_NUMBERS(GAIN_EDIT)};
DSlider *Ui_Form1::*const gainSliders[BandWidgets] = {BAND_NUMBERS(GAIN_SLIDER)};

// Binds the stored member pointer to the given form; the form itself is not kept.
template <typename W>
W *lookup(W *Ui_Form1::*const (&table)[BandWidgets], int band, Ui_Form1 *ui)
{
    if (!ui || band < 0 || band >= BandWidgets)
        return nullptr;
    return ui->*table[band];
}

template <typename W, typename Apply>
void forRange(W *Ui_Form1::*const (&table)[BandWidgets], int from, int to, Ui_Form1 *ui, Apply apply)
{
    if (!ui)
        return;
    // The bounds are clipped, not rejected: from -5 to 40 visits bands 0..30, and a from greater
    // than to visits nothing.
    for (int band = qMax(from, 0); band <= qMin(to, BandWidgets - 1); ++band)
        apply(ui->*table[band]);
}

template <typename W>
void setVisible(W *Ui_Form1::*const (&table)[BandWidgets], int from, int to, Ui_Form1 *ui, bool on)
{
    // The lambda takes a QWidget pointer, so this one helper serves labels, edits and sliders
    // alike through implicit conversion.
    forRange(table, from, to, ui, [on](QWidget *w) { w->setVisible(on); });
}

template <typename W>
void setEnabled(W *Ui_Form1::*const (&table)[BandWidgets], int from, int to, Ui_Form1 *ui, bool on)
{
    forRange(table, from, to, ui, [on](QWidget *w) { w->setEnabled(on); });
}

} // namespace

QLabel *BandWidgetHelper::rowLabel(int band, Ui_Form1 *ui) const { return lookup(rowLabels, band, ui); }
MyLineEdit *BandWidgetHelper::freqEdit(int band, Ui_Form1 *ui) const { return lookup(freqEdits, band, ui); }
MyLineEdit *BandWidgetHelper::qValueEdit(int band, Ui_Form1 *ui) const { return lookup(qValueEdits, band, ui); }
MyLineEdit *BandWidgetHelper::gainEdit(int band, Ui_Form1 *ui) const { return lookup(gainEdits, band, ui); }
DSlider *BandWidgetHelper::gainSlider(int band, Ui_Form1 *ui) const { return lookup(gainSliders, band, ui); }

void BandWidgetHelper::setRowLabelsVisible(int from, int to, Ui_Form1 *ui, bool visible) const { setVisible(rowLabels, from, to, ui, visible); }
void BandWidgetHelper::setFreqEditsVisible(int from, int to, Ui_Form1 *ui, bool visible) const { setVisible(freqEdits, from, to, ui, visible); }
void BandWidgetHelper::setQValueEditsVisible(int from, int to, Ui_Form1 *ui, bool visible) const { setVisible(qValueEdits, from, to, ui, visible); }
void BandWidgetHelper::setGainEditsVisible(int from, int to, Ui_Form1 *ui, bool visible) const { setVisible(gainEdits, from, to, ui, visible); }
void BandWidgetHelper::setGainSlidersVisible(int from, int to, Ui_Form1 *ui, bool visible) const { setVisible(gainSliders, from, to, ui, visible); }

void BandWidgetHelper::setRowLabelsEnabled(int from, int to, Ui_Form1 *ui, bool enabled) const { setEnabled(rowLabels, from, to, ui, enabled); }
void BandWidgetHelper::setFreqEditsEnabled(int from, int to, Ui_Form1 *ui, bool enabled) const { setEnabled(freqEdits, from, to, ui, enabled); }
void BandWidgetHelper::setQValueEditsEnabled(int from, int to, Ui_Form1 *ui, bool enabled) const { setEnabled(qValueEdits, from, to, ui, enabled); }
void BandWidgetHelper::setGainEditsEnabled(int from, int to, Ui_Form1 *ui, bool enabled) const { setEnabled(gainEdits, from, to, ui, enabled); }
void BandWidgetHelper::setGainSlidersEnabled(int from, int to, Ui_Form1 *ui, bool enabled) const { setEnabled(gainSliders, from, to, ui, enabled); }
