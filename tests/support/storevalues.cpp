/*
 * Writes a fixed set of values that differ from the start-up values into the global parameter
 * store. It covers band values in each of the five channels, settings, single effect-table
 * elements, the cut words and a few volumes and modes. Only the fields listed here change; the
 * rest of the store keeps what it held.
 */
#include "storevalues.h"

#include "parameterstore.h"

void setDistinctiveStore()
{
    ChannelEq &music = channelEq[Channel_Music];
    music.freq[0] = 1000.7f;
    music.q[1] = 0.7f;
    music.gain[3] = -3.5f;
    music.gain[9] = 12.0f;
    channelEq[Channel_Microphone].gain[0] = -12.0f;
    channelEq[Channel_Microphone].q[9] = 4.5f;
    channelEq[Channel_Effect].freq[1] = 1000.0f;
    channelEq[Channel_Effect].q[2] = 15.0f;
    channelEq[Channel_Centre].gain[2] = 6.0f;
    channelEq[Channel_Centre].freq[2] = 400.0f;
    channelEq[Channel_Subwoofer].gain[0] = -0.2f;
    channelEq[Channel_Subwoofer].freq[0] = 40.0f;

    musicOutLimit = 3;
    centreMusicVolume = 11;
    centreMicVolume = 12;
    centreEffectIn = 71;
    subLowCut = 20;
    subHighCut = 200;
    subVolume = 44;
    subMicOnVolume = 45;
    subInvert = 255;
    micLowCut = 155;
    micHCurve = 2;
    modeEffect1Values[0] = 5;
    modeEffect1Values[3] = 9;
    modeEffect2Values[9] = -1;
    echoLowCut = 472;
    echoHighCut = 1000;
    reverbLowCut = 300;
    reverbHighCut = 1400;
    effectVolume = 66;
    effectMode = 7;

    // These last four are among the settings that only the preset file carries; the full parameter
    // block has no bytes for them.
    musicVolume = 21;
    micVolume = 33;
    musicPowerOnMode = 4;
    panelLock = 1;
}
