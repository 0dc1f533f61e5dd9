#include "communicationthread.h"

#include "frames.h"
#include "parameterstore.h"
#include "replymatch.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutexLocker>
#include <QSerialPortInfo>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace {

constexpr char probeByte = 0x40;
constexpr int probeTries = 5;
constexpr int lastAttempt = 100;

// How many leading bytes name what a frame writes. Frames of the same size
// that agree on them write the same thing, so the newer may replace the older.
int identityLength(const QByteArray &frame)
{
    constexpr int lenOffset = 6;
    if (frame.size() < lenOffset + 3 || frame.size() != lenOffset + 1 + uint8_t(frame[lenOffset]))
        return frame.size();
    const int len = uint8_t(frame[lenOffset]);
    // Block reads, sub-block reads and mode recalls (.. .. 10 n 08): the
    // block, and the mode, are part of what they ask for.
    if (len == 5 && frame[9] == 0x10 && frame[11] == 0x08)
        return frame.size();
    if (len == 8) // EQ band: group, 01, band
        return 10;
    if (len == 0xD7) // the full parameter block
        return 8;
    return 9; // a parameter write: group and parameter
}

bool writesSameThing(const QByteArray &older, const QByteArray &newer)
{
    if (older.size() != newer.size())
        return false;
    const int n = qMax(identityLength(older), identityLength(newer));
    return older.left(n) == newer.left(n);
}

} // namespace

CommunicationThread *CommunicationThread::instance()
{
    static CommunicationThread *const worker = new CommunicationThread;
    // Not during static initialisation: an event loop started before the
    // application object exists warns that it cannot be used, and runs only
    // because Qt happens to create the thread's dispatcher first.
    if (!worker->thread()->isRunning() && QCoreApplication::instance())
        worker->thread()->start(QThread::InheritPriority);
    return worker;
}

CommunicationThread::CommunicationThread()
    : QObject(nullptr)
{
    moveToThread(new QThread);
    keepAliveFrame = makeKeepAliveFrame();
    keepAlivePattern = makeKeepAlivePattern();
    sendDelay = 50;
}

CommunicationThread::~CommunicationThread()
{
    if (serialPort && serialPort->isOpen())
        serialPort->close();
}

void CommunicationThread::setPortListForTests(const QStringList &names)
{
    QMutexLocker lock(&testPortListMutex);
    testPortListSet = true;
    testPortList = names;
}

void CommunicationThread::init(int tyle)
{
    if (tyle == LinkType_SerialReprobe || tyle == LinkType_TcpReprobe) {
        forceReprobe = true;
        tyle = tyle == LinkType_SerialReprobe ? LinkType_Serial : LinkType_Tcp;
    }
    if (tyle != LinkType_Serial && tyle != LinkType_Tcp)
        return;

    if (!replyTimer) {
        replyTimer = new QTimer;
        connect(replyTimer, &QTimer::timeout, this, &CommunicationThread::timerRead);
    }
    if (!sendTimer) {
        sendTimer = new QTimer;
        connect(sendTimer, &QTimer::timeout, this, &CommunicationThread::timeSend);
    }

    if (tyle == LinkType_Serial) {
        if (SerialPortInit()) {
            connect(serialPort, &QSerialPort::errorOccurred, this,
                    &CommunicationThread::SerialError, Qt::UniqueConnection);
            linkUp = true;
            emit CommunicationCheckout(LinkStatus_SerialConnected);
        } else {
            Close();
            emit CommunicationCheckout(LinkStatus_SerialProbeFailed);
        }
    } else {
        if (NetworkInit()) {
            linkUp = true;
            emit CommunicationCheckout(LinkStatus_TcpConnected);
        } else {
            Close();
            emit CommunicationCheckout(LinkStatus_TcpConnectFailed);
        }
    }
}

bool CommunicationThread::NetworkInit()
{
    // One socket serves every connection; abort() leaves it unconnected.
    if (!tcpSocket)
        tcpSocket = new QTcpSocket;
    else if (tcpSocket->state() != QAbstractSocket::UnconnectedState)
        tcpSocket->abort();

    tcpSocket->connectToHost(defaultHostAddress, defaultHostPort.toUShort(), QIODevice::ReadWrite,
                             QAbstractSocket::AnyIPProtocol);
    bool connected = false;
    for (int i = 0; i < 3 && !connected; ++i)
        connected = tcpSocket->waitForConnected(500);
    if (!connected)
        return false;

    for (int i = 0; i < probeTries; ++i) {
        tcpSocket->write(&probeByte, 1);
        tcpSocket->waitForReadyRead(300);
        if (isUnitGreeting(tcpSocket->readAll())) {
            linkType = LinkType_Tcp;
            return true;
        }
    }
    return false;
}

bool CommunicationThread::SerialPortInit()
{
    if (serialPort && serialPort->isOpen() && !forceReprobe) {
        linkType = LinkType_Serial;
        return true;
    }
    forceReprobe = false;
    listPorts();

    probing = true;
    bool found = false;
    while (!found && !portNames.isEmpty()) {
        if (!openNextPort())
            continue;
        for (int i = 0; i < probeTries && !found; ++i) {
            serialPort->write(&probeByte, 1);
            serialPort->waitForReadyRead(200);
            found = isUnitGreeting(serialPort->readAll());
        }
    }
    probing = false;

    if (found) {
        linkType = LinkType_Serial;
        return true;
    }
    if (serialPort && serialPort->isOpen())
        serialPort->close();
    return false;
}

void CommunicationThread::listPorts()
{
    portNames.clear();
    QStringList names;
    bool useTestList = false;
    {
        QMutexLocker lock(&testPortListMutex);
        useTestList = testPortListSet;
        if (useTestList)
            names = testPortList;
    }
    if (!useTestList) {
        for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
            names.append(info.portName());
    }
    for (const QString &name : qAsConst(names)) {
        qDebug().noquote() << "portName:" << name;
        portNames.append(name);
    }
}

bool CommunicationThread::openNextPort()
{
    if (portNames.isEmpty())
        return false;
    if (!serialPort)
        serialPort = new QSerialPort;
    if (serialPort->isOpen())
        serialPort->close();
    portName = portNames.takeFirst();
    serialPort->setPortName(portName);
    if (!serialPort->open(QIODevice::ReadWrite))
        return false;
    serialPort->setBaudRate(QSerialPort::Baud115200, QSerialPort::AllDirections);
    serialPort->setDataBits(QSerialPort::Data8);
    serialPort->setParity(QSerialPort::NoParity);
    serialPort->setStopBits(QSerialPort::OneStop);
    serialPort->setFlowControl(QSerialPort::NoFlowControl);
    return true;
}

// Stops the polls and forgets every frame, so that the next one starts afresh.
void CommunicationThread::clearTraffic()
{
    if (replyTimer)
        replyTimer->stop();
    if (sendTimer)
        sendTimer->stop();
    frames.clear();
    expectedReplies.clear();
    frameInFlight.clear();
    attempt = 1;
    sendDelay = 50;
}

void CommunicationThread::Close()
{
    clearTraffic();
    // Down before the devices close: a close that fails reports an error
    // of its own, which must not count as a lost device.
    linkUp = false;
    linkType = LinkType_None;
    if (serialPort && serialPort->isOpen())
        serialPort->close();
    if (tcpSocket && tcpSocket->state() != QAbstractSocket::UnconnectedState)
        tcpSocket->abort();
}

void CommunicationThread::Write(QByteArray flag, QByteArray data)
{
    // An empty frame would block the queue and an empty pattern match anything.
    if (flag.isEmpty() || data.isEmpty()) {
        qDebug("Write: refused an empty frame or pattern");
        return;
    }
    replyPeriod = flag.size() > 200 ? 200 : 80;
    if (!linkUp)
        return;

    if (frames.size() >= 2 && writesSameThing(frames.last(), data)) {
        frames.removeLast();
        expectedReplies.removeLast();
    }
    expectedReplies.append(flag);
    frames.append(data);
    // With a frame in flight the new one only waits: its resends follow the polls.
    if (frameInFlight.isEmpty())
        sendNext();
}

void CommunicationThread::sendNext()
{
    if (frames.isEmpty())
        return;
    if (attempt == 20)
        sendDelay = 70;
    if (attempt == 50)
        sendDelay = 100;

    const bool firstSend = frameInFlight.isEmpty();
    if (!firstSend && attempt > lastAttempt) {
        giveUp();
        return;
    }
    if (firstSend)
        frameInFlight = frames.first();

    if (linkType == LinkType_Serial && serialPort && serialPort->isOpen()) {
        // Only before a first send: later, the unit's answer may be on its way.
        if (firstSend)
            serialPort->readAll();
        if (!sendTimer->isActive())
            sendTimer->start(sendDelay);
    } else if (linkType == LinkType_Tcp && tcpSocket
               && tcpSocket->state() == QAbstractSocket::ConnectedState) {
        tcpSocket->write(frameInFlight);
    }
    if (!replyTimer->isActive())
        replyTimer->start(replyPeriod);
}

void CommunicationThread::giveUp()
{
    clearTraffic();
    if (linkType == LinkType_Serial)
        emit CommunicationCheckout(LinkStatus_SerialNoReply);
    else if (linkType == LinkType_Tcp)
        emit CommunicationCheckout(LinkStatus_TcpNoReply);
    qDebug("error error error error error error error error error error error error error error error !");
}

void CommunicationThread::timeSend()
{
    // The link may have changed to TCP while the send waited for its delay.
    if (linkType == LinkType_Serial && serialPort && serialPort->isOpen())
        serialPort->write(frameInFlight);
    sendTimer->stop();
}

void CommunicationThread::timerRead()
{
    QByteArray bytes;
    if (linkType == LinkType_Serial && serialPort && serialPort->isOpen())
        bytes = serialPort->readAll();
    else if (linkType == LinkType_Tcp && tcpSocket
             && tcpSocket->state() == QAbstractSocket::ConnectedState)
        bytes = tcpSocket->readAll();

    if (!frameInFlight.isEmpty())
        ++attempt;

    if (!expectedReplies.isEmpty() && replyMatches(bytes, expectedReplies.first())) {
        frameInFlight.clear();
        attempt = 1;
        expectedReplies.removeFirst();
        frames.removeFirst();
        replyTimer->stop();
        sendDelay = 50;
        sendNext();
        emit ReadyRead(bytes);
    }
    if (attempt % 2 == 0)
        sendNext();
}

void CommunicationThread::timer_RP_slot()
{
    Write(keepAlivePattern, keepAliveFrame);
}

void CommunicationThread::SerialError(QSerialPort::SerialPortError error)
{
    if (error != QSerialPort::ResourceError || probing || linkType != LinkType_Serial)
        return;
    Close();
    emit CommunicationCheckout(LinkStatus_SerialDeviceRemoved);
}
