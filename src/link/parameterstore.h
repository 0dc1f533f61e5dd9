#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>
#include <cstdint>

class Chartview;

enum Channel {
    Channel_Music = 0,
    Channel_Microphone = 1,
    Channel_Effect = 2,
    Channel_Centre = 3,
    Channel_Subwoofer = 4,
};

constexpr int ChannelCount = 5;
constexpr int BandSlots = 31;
// Bands 0..9 travel to and from the unit and the preset file.
constexpr int WireBands = 10;

enum EqType {
    EqType_Graphic = 0,
    EqType_Parametric = 127, // any nonzero value counts as parametric
};

enum Language {
    Language_Chinese = 0,
    Language_English = 1,
};

struct ChannelEq {
    float freq[BandSlots];
    float gain[BandSlots];
    float q[BandSlots];
    float hpFreq;
    float lpFreq;
    int option1;
    int option2;
    int bandCount;
    uint8_t chartFlags[4];
    int channel;
    int bypass;
    int eqType;
    float reserved[BandSlots];
};
static_assert(sizeof(ChannelEq) == 133 * 4, "ChannelEq is 133 four-byte fields");

// Device parameters, one int each, as the unit holds them.
extern int musicVolume;
extern int musicMode;
extern int musicMaxVolume;
extern int musicPowerOnVolume;
extern int musicPowerOnMode;
extern int micVolume;
extern int micMode;
extern int micMaxVolume;
extern int micPowerOnVolume;
extern int micPowerOnMode;
extern int effectVolume;
extern int effectMode;
extern int effectMaxVolume;
extern int effectPowerOnVolume;
extern int effectPowerOnMode;
extern int systemMute;
extern int panelLock;
extern int micFeedback;
extern int musicInput;
extern int musicExciter;
extern int musicKey;
extern int musicOutLimit;
extern int micLowCut;
extern int micHCurve;
extern int reverbLowCut;
extern int reverbHighCut;
extern int echoLowCut;
extern int echoHighCut;
extern int modeEffect1Values[10];
extern int modeEffect2Values[10];
extern int centreMusicVolume;
extern int centreMicVolume;
extern int centreEffectIn;
extern int subLowCut;
extern int subHighCut;
extern int subMicOnVolume;
extern int subVolume;
extern int subInvert;

extern ChannelEq channelEq[ChannelCount];
extern Chartview *chartViews[ChannelCount];
extern int currentChannel;
extern bool operationBusy;
extern bool connectSequenceActive;

// Shared objects constructed during static initialisation (staticinit.cpp).
extern QByteArray presetBuffer;
extern QFont iconFont;
extern QString normalButtonStyle;
extern QString selectedButtonStyle;
// The unit's TCP endpoint; tests point it at a loopback server of their own.
extern QString defaultHostAddress;
extern QString defaultHostPort;

void initDefaults();
void resetChannelEq(int channel);

inline bool isValidChannel(int channel) { return channel >= 0 && channel < ChannelCount; }

int identityInt(int value);
void doNothing();
