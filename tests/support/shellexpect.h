#pragma once

#include "frames.h"

#include <QByteArray>
#include <QList>
#include <QVector>

class SerialUnit;
class SimulatedUnit;
class QString;

// What the shell's tests expect of a connect, spelt the way the unit sees it.

// The connect sequence as the unit receives it: link on, then the reads of
// blocks 1 to `lastBlock`.
QList<QByteArray> connectFrames(int lastBlock = DataBlock_System);

// The frames the unit received, without probes and without resends.
QList<QByteArray> framesReceived(const SimulatedUnit &unit);

// Everything blocks 1, 2, 3 and 5 can set in the store.
QVector<double> storeSnapshot();

// The ways a connect goes wrong, set up before the operator clicks connect:
// "no port" (an empty port list), "probe unanswered", "silent" (from the read
// of block 3 on), "vanishes" (at the read of block 2) and "junk" (stray bytes
// before every acknowledgement).
void prepareConnectTrouble(SerialUnit &serial, const QString &trouble);
// After the click: for "vanishes", waits for the read of block 2, then takes
// the unit away. False when that read never came.
bool followConnectTrouble(SerialUnit &serial, const QString &trouble);
