#pragma once

#include <QString>

// A pseudo-terminal for a test to play the unit's end of a serial line:
// raw (no echo, no line editing), the master non-blocking. The slave stays
// open too, so that the master sees no hang-up while the worker has the
// port closed. False when the system gives none.
bool openRawPty(int &masterFd, int &slaveFd, QString &slavePath);
