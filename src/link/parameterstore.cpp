/*
 * Holds the program-wide device parameters as plain globals, one int per unit setting, next to the
 * five per-channel EQ records and shared UI and link state. initDefaults fills every channel's 31
 * band slots and other EQ fields with starting values and loads the icon font when a GUI
 * application exists. resetChannelEq later returns one channel's leading bands to their starting
 * frequencies with flat gain and unit Q. Both write straight into channelEq, so every reader sees
 * the change at once.
 */
#include "parameterstore.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

int musicVolume = 0;
int musicMode = 0;
int musicMaxVolume = 80;
int musicPowerOnVolume = 0;
int musicPowerOnMode = 0;
int micVolume = 0;
int micMode = 0;
int micMaxVolume = 80;
int micPowerOnVolume = 0;
int micPowerOnMode = 0;
int effectVolume = 0;
int effectMode = 0;
int effectMaxVolume = 80;
int effectPowerOnVolume = 0;
int effectPowerOnMode = 0;
int systemMute = 0;
int panelLock = 0;
int micFeedback = 0;
int musicInput = 1;
int musicExciter = 0;
int musicKey = 5;
int musicOutLimit = 0;
int micLowCut = 10;
int micHCurve = 0;
int reverbLowCut = 0;
int reverbHighCut = 0;
int echoLowCut = 0;
int echoHighCut = 0;
int modeEffect1Values[10] = {};
int modeEffect2Values[10] = {};
int centreMusicVolume = 0;
int centreMicVolume = 0;
int centreEffectIn = 0;
int subLowCut = 10;
int subHighCut = 255;
int subMicOnVolume = 0;
int subVolume = 0;
int subInvert = 0;

ChannelEq channelEq[ChannelCount] = {};
Chartview *chartViews[ChannelCount] = {};
int currentChannel = 0;
bool operationBusy = false;
bool connectSequenceActive = false;

namespace {

// Ten wire-band frequencies per channel kind; thirdOctaveFreqs supplies the 21 slots above them,
// exactly BandSlots minus WireBands.
const float sevenBandFreqs[10] = {57, 134, 400, 1000, 2500, 6300, 16000, 6300, 10000, 16000};
const float effectCentreFreqs[10] = {100, 1001, 6300, 400, 629, 1001, 2500, 6300, 10000, 16000};
const float subwooferFreqs[10] = {63, 120, 250, 400, 629, 1001, 2500, 6300, 10000, 16000};
const float thirdOctaveFreqs[21] = {200, 250, 315, 400, 500, 630, 800, 1000, 1250, 1600, 2000,
                                    2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

const float *defaultFreqs(int channel)
{
    // Music and microphone share one set, effect and centre another; the subwoofer and any other
    // index fall to the subwoofer set.
    switch (channel) {
    case Channel_Music:
    case Channel_Microphone:
        return sevenBandFreqs;
    case Channel_Effect:
    case Channel_Centre:
        return effectCentreFreqs;
    default:
        return subwooferFreqs;
    }
}

} // namespace

void initDefaults()
{
    for (int ch = 0; ch < ChannelCount; ++ch) {
        ChannelEq &eq = channelEq[ch];
        const float *freqs = defaultFreqs(ch);
        for (int i = 0; i < WireBands; ++i)
            eq.freq[i] = freqs[i];
        // Slots 10..30 take third-octave centres: slot 10 gets 200 Hz, slot 30 gets 20000 Hz.
        for (int i = WireBands; i < BandSlots; ++i)
            eq.freq[i] = thirdOctaveFreqs[i - WireBands];
        for (int i = 0; i < BandSlots; ++i) {
            eq.gain[i] = 0.0f;
            eq.q[i] = 1.0f;
            eq.reserved[i] = 0.0f;
        }
        eq.hpFreq = 50.0f;
        eq.lpFreq = 20000.0f;
        eq.option1 = 1;
        eq.option2 = 0;
        // Music and microphone start with seven live bands, the other three channels with three.
        eq.bandCount = (ch == Channel_Music || ch == Channel_Microphone) ? 7 : 3;
        for (uint8_t &flag : eq.chartFlags)
            flag = 1;
        eq.channel = ch;
        eq.bypass = 0;
        eq.eqType = EqType_Parametric;
    }
    for (int i = 0; i < 10; ++i) {
        modeEffect1Values[i] = 0;
        modeEffect2Values[i] = 0;
    }

    // The font database needs a GUI application; without one the default font stays.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    const int id = QFontDatabase::addApplicationFont(":/form/form/iconfont.ttf");
    if (id != -1) {
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            iconFont = QFont(families.first(), 10);
    }
}

void resetChannelEq(int channel)
{
    // -1 selects the channel currently shown; any other index outside 0..4 leaves the store as it
    // is.
    if (channel == -1)
        channel = currentChannel;
    if (!isValidChannel(channel))
        return;

    static const float sevenBand[7] = {57, 134, 400, 1000, 2500, 6300, 16000};
    static const float effectCentre[7] = {100, 1001, 6300, 400, 630, 1000, 2500};
    static const float subwoofer[7] = {63, 120, 250, 400, 630, 1000, 2500};
    // Channels 0 and 1 take the seven-band set, channel 4 the subwoofer set, channels 2 and 3 the
    // effect set.
    const float *freqs = channel <= Channel_Microphone ? sevenBand
                         : channel == Channel_Subwoofer ? subwoofer
                                                        : effectCentre;
    ChannelEq &eq = channelEq[channel];
    for (int i = 0; i < 7; ++i)
        eq.freq[i] = freqs[i];
    // Slots 7..9 are rewritten only for a ten-band channel; for any other count they keep what
    // they held.
    if (eq.bandCount == 10) {
        eq.freq[7] = 6300;
        eq.freq[8] = 10000;
        eq.freq[9] = 16000;
    }
    // Gain and Q are reset only for live bands: with bandCount 3 only slots 0..2 are flattened,
    // although frequencies 0..6 were rewritten above. A count outside 0..31 is clamped first.
    const int live = qBound(0, eq.bandCount, BandSlots);
    for (int i = 0; i < live; ++i) {
        eq.q[i] = 1.0f;
        eq.gain[i] = 0.0f;
    }
}

int identityInt(int value)
{
    return value;
}

void doNothing()
{
}
