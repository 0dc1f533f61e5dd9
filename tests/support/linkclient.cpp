#include "linkclient.h"

#include "communicationthread.h"
#include "frames.h"
#include "parameterstore.h"
#include "simulatedunit.h"

Outgoing linkControl(bool on)
{
    const int b = on ? 0x7F : 0x00;
    return {makeExpectedReply(1, CommandKind_LinkControl, b),
            makeCommandFrame(CommandKind_LinkControl, 1, b)};
}

Outgoing blockRead(int block)
{
    return {makeExpectedReply(block, CommandKind_BlockRead),
            makeCommandFrame(CommandKind_BlockRead, block)};
}

Outgoing byteWrite(int group, int param, int value)
{
    return {makeExpectedReply(1, CommandKind_SetByte, group, param),
            makeCommandFrame(CommandKind_SetByte, group, param, float(value))};
}

Outgoing wordWrite(int group, int param, int value)
{
    return {makeExpectedReply(1, CommandKind_SetByte, group, param),
            makeCommandFrame(CommandKind_SetWord, group, param, float(value))};
}

Outgoing bandWrite(int group, int band, float q, float gain, int hz)
{
    return {makeExpectedReply(1, CommandKind_SetByte, group, 1),
            makeCommandFrame(CommandKind_EqBand, group, band, q, gain, hz)};
}

Outgoing modeRecall(int group, int mode)
{
    const int block = group - ParamGroup_MusicMode + 1;
    return {makeExpectedReply(block, CommandKind_ModeRecall),
            makeCommandFrame(CommandKind_ModeRecall, group, mode, float(block))};
}

Outgoing keepAlive()
{
    return {makeKeepAlivePattern(), makeKeepAliveFrame()};
}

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
    QMetaObject::invokeMethod(CommunicationThread::instance(), [] {}, Qt::BlockingQueuedConnection);
}

void LinkClient::aimAt(const SimulatedUnit &unit)
{
    CommunicationThread::instance()->setPortListForTests({unit.serialPath()});
    defaultHostAddress = QStringLiteral("127.0.0.1");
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
