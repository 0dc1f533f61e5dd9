#include "communicationthread.h"

#include "frames.h"
#include "parameterstore.h"
#include "replymatch.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutexLocker>
#include <QScopedValueRollback>
#include <QSerialPortInfo>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <poll.h>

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

// What a plain write (a byte, word or EQ band write) sets: its LEN and the
// bytes that name the place, group and parameter, or group, 01 and band.
// Nothing for any other frame: a read, a recall, the full block, link control.
struct WriteTarget {
    int len = 0;
    QByteArray place;
};

WriteTarget writeTarget(const QByteArray &frame)
{
    constexpr int lenOffset = 6;
    if (frame.size() < lenOffset + 3 || !frame.startsWith(QByteArray(frameHeader, sizeof frameHeader))
        || frame.size() != lenOffset + 1 + uint8_t(frame[lenOffset]))
        return {};
    const int len = uint8_t(frame[lenOffset]);
    switch (len) {
    case 4:
        return {len, frame.mid(7, 2)};
    case 5:
        // Block reads, sub-block reads and mode recalls share this length.
        if (frame[9] == 0x10 && frame[11] == 0x08)
            return {};
        return {len, frame.mid(7, 2)};
    case 8:
        return {len, frame.mid(7, 3)};
    default:
        return {};
    }
}

// The waiting frame (index 1 on; 0 is in flight) that `newer` may replace:
// the latest write of the same place, if no frame after it could change or
// read that place. A write of the same place in another form (a byte and a
// word write of one parameter) is such a frame. -1 if there is none.
int replaceableWrite(const QList<QByteArray> &frames, const QByteArray &newer)
{
    const WriteTarget target = writeTarget(newer);
    if (target.len == 0)
        return frames.size() >= 2 && writesSameThing(frames.last(), newer) ? frames.size() - 1 : -1;
    for (int i = frames.size() - 1; i >= 1; --i) {
        const WriteTarget other = writeTarget(frames.at(i));
        if (other.len == 0)
            return -1;
        if (other.place == target.place)
            return other.len == target.len ? i : -1;
    }
    return -1;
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
    // A device lost while TCP was in use may not have been noticed yet; its
    // port must not pass for a live one.
    if (portHungUp()) {
        const QScopedValueRollback<bool> quiet(probing, true);
        serialPort->close();
    }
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
    frameWritten = false;
    attempt = 1;
}

void CommunicationThread::Close()
{
    clearTraffic();
    // A give-up keeps the longer delay it reached; a closed link starts afresh.
    sendDelay = 50;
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

    // The newer write goes to the end, so writes to other places keep their order.
    const int replaced = replaceableWrite(frames, data);
    if (replaced > 0) {
        frames.removeAt(replaced);
        expectedReplies.removeAt(replaced);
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
    if (firstSend) {
        frameInFlight = frames.first();
        frameWritten = false;
    }

    if (linkType == LinkType_Serial && serialPort && serialPort->isOpen()) {
        // Only before a first send: later, the unit's answer may be on its way.
        if (firstSend)
            serialPort->readAll();
        if (!sendTimer->isActive())
            sendTimer->start(sendDelay);
    } else if (linkType == LinkType_Tcp && tcpSocket
               && tcpSocket->state() == QAbstractSocket::ConnectedState) {
        tcpSocket->write(frameInFlight);
        frameWritten = true;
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
    sendTimer->stop();
    // The link may have changed to TCP while the send waited for its delay.
    if (linkType != LinkType_Serial || !serialPort || !serialPort->isOpen() || frameInFlight.isEmpty())
        return;
    // Whatever came in while the first send waited (a late answer to an
    // earlier frame of the same place, say) came before this frame went out.
    // The flush may find the device gone, and that closes the link.
    if (!frameWritten) {
        serialPort->clear(QSerialPort::Input);
        if (!serialPort->isOpen())
            return;
    }
    serialPort->write(frameInFlight);
    frameWritten = true;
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

    // After a give-up the send delay (100 ms) outlasts the first poll (80 ms);
    // a late answer to an earlier frame must not complete one not yet sent.
    if (frameWritten && !expectedReplies.isEmpty() && replyMatches(bytes, expectedReplies.first())) {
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

bool CommunicationThread::portHungUp() const
{
    if (!serialPort || !serialPort->isOpen())
        return false;
    pollfd fd{int(serialPort->handle()), POLLIN, 0};
    return ::poll(&fd, 1, 0) > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL));
}

void CommunicationThread::SerialError(QSerialPort::SerialPortError error)
{
    if (probing || !serialPort || !serialPort->isOpen())
        return;
    // A device that goes away while nothing is written shows on Linux as a
    // read error on every wake of the port's notifier, never a resource
    // error: left open, the port keeps this thread busy and the loss unseen.
    const bool lost = error == QSerialPort::ResourceError
        || (error == QSerialPort::ReadError && portHungUp());
    if (!lost)
        return;
    if (linkType != LinkType_Serial) {
        // Not the link in use, but a dead port must not pass for an open one
        // at the next serial start.
        serialPort->close();
        return;
    }
    Close();
    emit CommunicationCheckout(LinkStatus_SerialDeviceRemoved);
}

CommunicationThread::SendStateForTests CommunicationThread::sendStateForTests() const
{
    return {attempt, sendDelay, replyTimer && replyTimer->isActive() ? replyTimer->interval() : 0};
}
