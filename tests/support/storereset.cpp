#include "storereset.h"

#include "parameterstore.h"

#include <array>
#include <iterator>

int *const deviceParameters[DeviceParameterCount] = {
    &musicVolume,      &musicMode,           &musicMaxVolume,     &musicPowerOnVolume, &musicPowerOnMode,
    &micVolume,        &micMode,             &micMaxVolume,       &micPowerOnVolume,   &micPowerOnMode,
    &effectVolume,     &effectMode,          &effectMaxVolume,    &effectPowerOnVolume, &effectPowerOnMode,
    &systemMute,       &panelLock,           &micFeedback,        &musicInput,         &musicExciter,
    &musicKey,         &musicOutLimit,       &micLowCut,          &micHCurve,          &reverbLowCut,
    &reverbHighCut,    &echoLowCut,          &echoHighCut,        &centreMusicVolume,  &centreMicVolume,
    &centreEffectIn,   &subLowCut,           &subHighCut,         &subMicOnVolume,     &subVolume,
    &subInvert,
};

namespace {

// Taken before main: the store's own initial values are constants, set
// before any code runs, so this copy is what the program starts with.
const auto startupValues = [] {
    std::array<int, std::size(deviceParameters)> values{};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = *deviceParameters[i];
    return values;
}();

} // namespace

void resetStore()
{
    initDefaults(); // channel records and both effect tables
    for (size_t i = 0; i < startupValues.size(); ++i)
        *deviceParameters[i] = startupValues[i];
    presetBuffer.clear();
}
