#pragma once

#include "frames.h"

#include <QByteArray>
#include <QList>
#include <QVector>

class SimulatedUnit;

// What the shell's tests expect of a connect, spelt the way the unit sees it.

// The connect sequence as the unit receives it: link on, then the reads of
// blocks 1 to `lastBlock`.
QList<QByteArray> connectFrames(int lastBlock = DataBlock_System);

// The frames the unit received, without probes and without resends.
QList<QByteArray> framesReceived(const SimulatedUnit &unit);

// Everything blocks 1, 2, 3 and 5 can set in the store.
QVector<double> storeSnapshot();
