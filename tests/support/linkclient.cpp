/*
 * Connects a test-side client to the CommunicationThread singleton with string-based connections.
 * Its signals go to the worker's slots. The worker's ReadyRead and CommunicationCheckout land in
 * slots that append to `replies` and `statuses`, in the client's own thread.
 */
#include "linkclient.h"

#include "communicationthread.h"
#include "frames.h"
#include "parameterstore.h"
#include "simulatedunit.h"

LinkClient::LinkClient(QObject *parent)
    : QObject(parent)
{
    CommunicationThread *worker = CommunicationThread::instance();
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), worker,
            SLOT(Write(QByteArray,QByteArray)));
    connect(this, SIGNAL(CommunicationStart(int)), worker, SLOT(init(int)));
    connect(this, SIGNAL(CommunicationClose()), worker, SLOT(Close()));
    connect(worker, SIGNAL(ReadyRead(QByteArray)), this, SLOT(CommunicationData(QByteArray)));
    connect(worker, SIGNAL(CommunicationCheckout(int)), this, SLOT(CommunicationCheckout(int)));
}

void LinkClient::syncWithWorker()
{
    // A blocking queued call to an empty lambda returns only after the worker's event loop has
    // handled everything queued before it. Calling it from the worker's own thread would deadlock.
    QMetaObject::invokeMethod(CommunicationThread::instance(), [] {}, Qt::BlockingQueuedConnection);
}

void LinkClient::aimAt(const SimulatedUnit &unit)
{
    // The unit's pseudo-terminal path becomes the only serial port the worker scans.
    CommunicationThread::instance()->setPortListForTests({unit.serialPath()});
    defaultHostAddress = QStringLiteral("127.0.0.1");
    // The TCP endpoint is loopback on the unit's own port.
    defaultHostPort = QString::number(unit.tcpPort());
}

void LinkClient::CommunicationCheckout(int num)
{
    statuses.append(num);
}

void LinkClient::CommunicationData(QByteArray data)
{
    replies.append(data);
}
