/*
 * Builds the effect page. Eight mode buttons select among eight stacked sub-pages, four karaoke
 * pages followed by four effect pages. Four cut rows handle reverb and echo low and high cut, each
 * sent as a 16-bit word write of the effect group. Pressing a mode shows its page, stores
 * effectMode and asks the unit to recall that mode. Signal mappers route each button, edit and
 * slider by index to the slots, and refreshFromStore redraws the mode, the cut rows and every
 * sub-page from the store.
 */
#include "effect.h"

#include "communicationthread.h"
#include "frames.h"
#include "hslider.h"
#include "mapperhelper.h"
#include "modeeffect.h"
#include "mylineedit.h"
#include "parameterstore.h"
#include "ui_effect.h"

#include <QCoreApplication>
#include <QDebug>
#include <QIntValidator>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSignalMapper>
#include <QStackedLayout>

#include <iterator>

namespace {

constexpr int ModeCount = 8;
constexpr int CutCount = 4;
constexpr int FirstEffectMode = 4; // EFF1; the KTV modes come before it
constexpr int FirstCutParam = 0x02;

bool isKaraokeMode(int mode)
{
    return mode >= 0 && mode < FirstEffectMode;
}

// Low cuts travel as a frequency index and are typed in whole Hz.
std::optional<int> parseLowCut(const QString &text)
{
    return parseFreqIndex(text, 20, 1001);
}

// The caption texts retranslate() looks up in the "QLabel" context.
const char *const captionTexts[] = {
    QT_TRANSLATE_NOOP("QLabel", "混响低切："),
    QT_TRANSLATE_NOOP("QLabel", "混响高切："),
    QT_TRANSLATE_NOOP("QLabel", "回声低切："),
    QT_TRANSLATE_NOOP("QLabel", "回声高切："),
    QT_TRANSLATE_NOOP("QLabel", "效果模式："),
};

} // namespace

Effect::Effect(QWidget *parent)
    : QWidget(parent), ui(new Ui_Effect)
{
    ui->setupUi(this);

    for (int i = 0; i < ModeCount; ++i) {
        // The cast gives both branches a common ModeEffectPage type; modes 0..3 get mode_effect1,
        // modes 4..7 mode_effect2.
        ModeEffectPage *page = i < FirstEffectMode ? static_cast<ModeEffectPage *>(new mode_effect1(ui->widget))
                                                   : new mode_effect2(ui->widget);
        // The third and fourth mode of each kind are the unit's fixed presets.
        if (i % FirstEffectMode >= 2)
            page->setReadOnly();
        subPages.append(page);
    }
    stack = new QStackedLayout(ui->widget);
    // Pages are added in mode order, so a stack index equals a mode number.
    for (ModeEffectPage *page : subPages)
        stack->addWidget(page);
    stack->setCurrentIndex(0);

    modeMapper = new QSignalMapper(this);
    sliderMapper = new QSignalMapper(this);
    editMapper = new QSignalMapper(this);

    modeButtons = {ui->pushButton_mode_1, ui->pushButton_mode_2, ui->pushButton_mode_3, ui->pushButton_mode_4,
                   ui->pushButton_mode_5, ui->pushButton_mode_6, ui->pushButton_mode_7, ui->pushButton_mode_8};
    for (int i = 0; i < ModeCount; ++i)
        mapperHelper.bindClicked(modeButtonAt(i), modeMapper, i);
    connect(modeMapper, &QSignalMapper::mappedInt, this, &Effect::button_mode_slot);

    // Only the low-cut fields, edits 1 and 3, get a typing validator, for 20..1001 Hz.
    QIntValidator *lowCutValidator = plainIntValidator(20, 1001, this);
    ui->lineEdit_1->setValidator(lowCutValidator);
    ui->lineEdit_3->setValidator(lowCutValidator);

    const Sender send = [this](const Outgoing &out) { emit CommunicationWrite(out.flag, out.data); };
    int *const words[CutCount] = {&reverbLowCut, &reverbHighCut, &echoLowCut, &echoHighCut};
    for (int n = 0; n < CutCount; ++n) {
        // Even rows are low cuts: 0 reverb low, 1 reverb high, 2 echo low, 3 echo high.
        const bool lowCut = n % 2 == 0;
        ValueRowParts parts;
        parts.edit = lineEditAt(n);
        parts.slider = sliderAt(n);
        parts.store = words[n];
        parts.parse = lowCut ? parseLowCut : parseHighCut;
        parts.format = lowCut ? freqIndexText : highCutText;
        // Parameters run 0x02..0x05 in the same order, so echo low cut (n = 2) is sent as
        // parameter 0x04.
        parts.frame = [n](int code) { return wordWrite(ParamGroup_Effect, FirstCutParam + n, code); };
        cuts.emplace_back(std::move(parts), send, &refreshing);

        mapperHelper.bindEditingFinished(lineEditAt(n), editMapper, n);
        mapperHelper.bindValueChanged(sliderAt(n), sliderMapper, n);
    }
    connect(editMapper, &QSignalMapper::mappedInt, this, &Effect::Edit_slot);
    connect(sliderMapper, &QSignalMapper::mappedInt, this, &Effect::Slider_slot);

    connect(this, &Effect::CommunicationWrite, CommunicationThread::instance(), &CommunicationThread::Write);
}

Effect::~Effect()
{
    // Closing the page takes the focus from a field, which finishes its
    // editing after this object is gone.
    editMapper->disconnect(this);
    delete ui;
}

void Effect::showMode(int mode)
{
    showSelected(modeButtons, mode);
    if (mode >= 0 && mode < ModeCount)
        stack->setCurrentIndex(mode);
    // Only rows 0 and 1, the reverb cuts, are switched: mode 1 disables them, mode 5 enables them,
    // and the echo rows stay enabled in every mode. An index outside 0..7 leaves the stack where
    // it was but enables the reverb rows.
    const bool reverb = !isKaraokeMode(mode);
    for (int n = 0; n < 2; ++n) {
        lineEditAt(n)->setEnabled(reverb);
        sliderAt(n)->setEnabled(reverb);
    }
}

void Effect::button_mode_slot(int num)
{
    // An index outside 0..7 changes nothing and sends nothing.
    if (num < 0 || num >= ModeCount)
        return;
    showMode(num);
    // Stored before the unit answers: its block brings the mode's values.
    effectMode = num;
    // While refreshing, the mode is shown and stored, but no recall frame is sent.
    if (refreshing)
        return;
    const Outgoing recall = modeRecall(ParamGroup_EffectMode, num);
    emit CommunicationWrite(recall.flag, recall.data);
}

void Effect::Edit_slot(int num)
{
    ValueRow *cut = rowAt(cuts, num);
    // The debug line appears only when commitText returns true for row 1, the reverb high cut.
    if (cut && cut->commitText() && num == 1)
        qDebug("%d", reverbHighCut);
}

void Effect::Slider_slot(int num)
{
    ValueRow *cut = rowAt(cuts, num);
    if (!cut)
        return;
    // Prints reverbLowCut before this commit, so it shows the previously stored value.
    if (num == 0)
        qDebug("%d", reverbLowCut);
    cut->commitSlider(sliderAt(num)->value());
}

void Effect::refreshFromStore()
{
    // Disabling a focused reverb field finishes its editing; the guard keeps
    // the half-typed text out of the store.
    const QScopedValueRollback<bool> guard(refreshing, true);
    // showMode runs first so that the reverb rows' enabled state matches effectMode before the
    // rows redraw.
    showMode(effectMode);
    for (ValueRow &cut : cuts)
        cut.refresh();
    // Each sub-page redraws from the store too, including those not currently shown.
    for (ModeEffectPage *page : subPages)
        page->refreshFromStore();
}

void Effect::retranslate()
{
    // Labels are listed in captionTexts order, so the mode caption, ui->label, comes last.
    QLabel *const captions[] = {ui->label_2, ui->label_3, ui->label_4, ui->label_5, ui->label};
    for (int i = 0; i < int(std::size(captions)); ++i)
        captions[i]->setText(QCoreApplication::translate("QLabel", captionTexts[i]));
}

QPushButton *Effect::modeButtonAt(int index) const
{
    // value() yields null for an index outside 0..7 instead of asserting.
    return modeButtons.value(index, nullptr);
}

MyLineEdit *Effect::lineEditAt(int index) const
{
    MyLineEdit *const edits[CutCount] = {ui->lineEdit_1, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4};
    return index >= 0 && index < CutCount ? edits[index] : nullptr;
}

HSlider *Effect::sliderAt(int index) const
{
    HSlider *const sliders[CutCount] = {ui->horizontalSlider_1, ui->horizontalSlider_2, ui->horizontalSlider_3,
                                        ui->horizontalSlider_4};
    return index >= 0 && index < CutCount ? sliders[index] : nullptr;
}
