/*
 * Connects page tests to a simulated unit. FrameRecorder spies on one sender's CommunicationWrite
 * signal and turns each recorded call into an Outgoing. SerialUnit aims LinkClient at its own
 * SimulatedUnit when it is built, brings the link up on request, and closes the client and syncs
 * with the worker when it is destroyed.
 */
#include "pagetest.h"

#include "communicationthread.h"
#include "frames.h"

#include <QtTest>

FrameRecorder::FrameRecorder(QObject *sender)
    : spy(sender, SIGNAL(CommunicationWrite(QByteArray,QByteArray)))
{
}

QList<Outgoing> FrameRecorder::frames() const
{
    QList<Outgoing> out;
    for (const QList<QVariant> &call : spy)
        out.append({call.at(0).toByteArray(), call.at(1).toByteArray()});
    return out;
}

Outgoing FrameRecorder::last() const
{
    // An empty spy gives a default Outgoing instead of calling last() on an empty list.
    return spy.isEmpty() ? Outgoing{} : frames().last();
}

SerialUnit::SerialUnit()
{
    LinkClient::aimAt(unit);
}

SerialUnit::~SerialUnit()
{
    client.close();
    LinkClient::syncWithWorker();
}

bool SerialUnit::bringUp()
{
    const int before = client.statuses.size();
    client.start(LinkType_SerialReprobe);
    // A new status must arrive within 10 s and must be the serial-connected one. Any other outcome
    // returns false before link-on is sent.
    if (!QTest::qWaitFor([&] { return client.statuses.size() > before; }, 10000))
        return false;
    if (client.statuses.last() != LinkStatus_SerialConnected)
        return false;
    client.send(linkControl(true));
    return QTest::qWaitFor([&] { return unit.linkOn(); }, 10000);
}

bool SerialUnit::waitForParameter(int group, int param, int value, int timeoutMs)
{
    return QTest::qWaitFor([&] { return unit.parameter(group, param) == value; }, timeoutMs);
}

bool SerialUnit::settle(int timeoutMs)
{
    // A read of the spare block comes back last and looks like no other
    // answer (a keep-alive's acknowledgement is also a group-7 band's).
    const Outgoing marker = blockRead(DataBlock_Spare);
    const int before = client.replies.size();
    client.send(marker);
    return QTest::qWaitFor(
        [&] {
            for (int i = before; i < client.replies.size(); ++i) {
                if (client.replies[i].startsWith(marker.flag.left(2)))
                    return true;
            }
            return false;
        },
        timeoutMs);
}
