#pragma once

#include "outgoing.h"

#include <QByteArray>
#include <QList>
#include <QObject>

class SimulatedUnit;

// Talks to the link worker the way the windows do: queued calls through
// signals with the windows' names, and the worker's results recorded here,
// in the thread that owns the client.
class LinkClient : public QObject
{
    Q_OBJECT

public:
    explicit LinkClient(QObject *parent = nullptr);

    QList<int> statuses;
    QList<QByteArray> replies;

    void start(int type) { emit CommunicationStart(type); }
    void send(const Outgoing &out) { emit CommunicationWrite(out.flag, out.data); }
    void close() { emit CommunicationClose(); }

    // Returns once the worker has handled every call made before it.
    static void syncWithWorker();
    // Points the worker at the unit: its pseudo-terminal as the only serial
    // port, its loopback server as the TCP endpoint.
    static void aimAt(const SimulatedUnit &unit);

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);
    void CommunicationStart(int type);
    void CommunicationClose();

private slots:
    void CommunicationCheckout(int num);
    void CommunicationData(QByteArray data);
};
