#pragma once

#include "linkclient.h"
#include "outgoing.h"
#include "simulatedunit.h"

#include <QList>
#include <QSignalSpy>

// What one sender (page, strip, dialog, tab) emitted as CommunicationWrite.
class FrameRecorder
{
public:
    explicit FrameRecorder(QObject *sender);

    QList<Outgoing> frames() const;
    int count() const { return spy.count(); }
    Outgoing last() const;
    void clear() { spy.clear(); }

private:
    QSignalSpy spy;
};

// The simulated unit on the serial link, brought up the way the program
// brings it up (probe, then link on), so that every frame a window emits
// reaches the unit's image.
class SerialUnit
{
public:
    SerialUnit();
    ~SerialUnit();

    // Probes, links on and waits for the acknowledgement; true when up.
    bool bringUp();
    // Waits until the unit's parameter group/param holds value.
    bool waitForParameter(int group, int param, int value, int timeoutMs = 10000);
    // Waits until the link worker has answered every frame queued so far.
    bool settle(int timeoutMs = 15000);

    SimulatedUnit unit;
    LinkClient client;
};
