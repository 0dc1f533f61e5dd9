#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QStringList>

#include <atomic>

class QTcpSocket;
class QTimer;

enum LinkType {
    LinkType_None = 0,
    LinkType_Serial = 1,
    LinkType_Tcp = 2,
    LinkType_SerialReprobe = 100,
    LinkType_TcpReprobe = 200,
};

enum LinkStatus {
    LinkStatus_TcpConnected = 1,
    LinkStatus_SerialConnected = 2,
    LinkStatus_SerialNoReply = -1,
    LinkStatus_SerialProbeFailed = -2,
    LinkStatus_TcpConnectFailed = -3,
    LinkStatus_TcpNoReply = -11,
    LinkStatus_SerialDeviceRemoved = 404,
};

// The one object that talks to the unit. It lives in a thread of its own for
// the whole run; everything else reaches it through queued signal/slot calls.
// One frame is in flight at a time: sent, polled every 80 ms, sent again on
// every second poll without an answer, given up after more than 100 polls.
class CommunicationThread : public QObject
{
    Q_OBJECT

public:
    static CommunicationThread *instance();
    ~CommunicationThread() override;

    // Written by the worker only, before it reports a status; the GUI thread
    // reads them directly.
    std::atomic<bool> linkUp{false};
    std::atomic<int> linkType{LinkType_None};

    // For tests only: once set, probing uses these names instead of the
    // machine's serial ports, for the rest of the run.
    void setPortListForTests(const QStringList &names);
    // For tests, called in the worker's thread: the polls of the frame in
    // flight plus one, the delay of its next serial send, and the period of
    // the polls under way (0 when none are).
    struct SendStateForTests {
        int attempt;
        int sendDelay;
        int pollPeriod;
    };
    SendStateForTests sendStateForTests() const;

signals:
    void CommunicationCheckout(int num);
    void ReadyRead(QByteArray);

public slots:
    void init(int tyle);
    bool NetworkInit();
    bool SerialPortInit();
    void Close();
    void Write(QByteArray flag, QByteArray data);
    void timerRead();
    void timeSend();
    void timer_RP_slot();
    void SerialError(QSerialPort::SerialPortError error);

private:
    CommunicationThread();

    void listPorts();
    bool openNextPort();
    void sendNext();
    void giveUp();
    void clearTraffic();
    bool portHungUp() const;

    QSerialPort *serialPort = nullptr;
    QTcpSocket *tcpSocket = nullptr;
    int attempt = 1;
    int replyPeriod = 80;
    int sendDelay = 50;
    bool forceReprobe = false;
    // Errors of a port under probe are the probe's business, not a lost device.
    bool probing = false;
    QByteArray frameInFlight;
    // False while a first serial send still waits out its delay: nothing
    // read then can be the answer to it.
    bool frameWritten = false;
    QList<QByteArray> expectedReplies;
    QList<QByteArray> frames;
    QTimer *replyTimer = nullptr;
    QTimer *sendTimer = nullptr;
    QStringList portNames;
    QString portName;
    QByteArray keepAliveFrame;
    QByteArray keepAlivePattern;

    QMutex testPortListMutex;
    bool testPortListSet = false;
    QStringList testPortList;
};
