#pragma once

// Puts the parameter store back as the program starts: every device
// parameter at its start-up value, the channel records and the effect
// tables at their defaults, and no preset held.
void resetStore();

// Every device parameter of the store, in one list (the order of the
// store's declarations).
constexpr int DeviceParameterCount = 36;
extern int *const deviceParameters[DeviceParameterCount];
