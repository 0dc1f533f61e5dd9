#pragma once

class QLabel;
class QWidget;
class MyLineEdit;
class DSlider;
class Ui_Form1;

// Reaches the widgets of band 0..30 in a band table's form: the widget whose
// object name carries the number band + 1. Stateless; one instance serves
// every band table.
class BandWidgetHelper
{
public:
    BandWidgetHelper() = default;

    // Null for a band outside 0..30.
    QLabel *rowLabel(int band, Ui_Form1 *ui) const;
    MyLineEdit *freqEdit(int band, Ui_Form1 *ui) const;
    MyLineEdit *qValueEdit(int band, Ui_Form1 *ui) const;
    MyLineEdit *gainEdit(int band, Ui_Form1 *ui) const;
    DSlider *gainSlider(int band, Ui_Form1 *ui) const;

    // From `from` to `to`, both included, clipped to 0..30.
    void setRowLabelsVisible(int from, int to, Ui_Form1 *ui, bool visible) const;
    void setFreqEditsVisible(int from, int to, Ui_Form1 *ui, bool visible) const;
    void setQValueEditsVisible(int from, int to, Ui_Form1 *ui, bool visible) const;
    void setGainEditsVisible(int from, int to, Ui_Form1 *ui, bool visible) const;
    void setGainSlidersVisible(int from, int to, Ui_Form1 *ui, bool visible) const;

    void setRowLabelsEnabled(int from, int to, Ui_Form1 *ui, bool enabled) const;
    void setFreqEditsEnabled(int from, int to, Ui_Form1 *ui, bool enabled) const;
    void setQValueEditsEnabled(int from, int to, Ui_Form1 *ui, bool enabled) const;
    void setGainEditsEnabled(int from, int to, Ui_Form1 *ui, bool enabled) const;
    void setGainSlidersEnabled(int from, int to, Ui_Form1 *ui, bool enabled) const;
};

extern BandWidgetHelper bandWidgetHelper;
