#include "qsingleapplication.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QStringList>
#include <QTextStream>

QSingleApplication::QSingleApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setOrganizationName(QStringLiteral("orvane"));
    setApplicationName(QStringLiteral("Korvex"));
    const QString serverName = organizationName() + applicationName();

    if (tellRunningInstance(serverName)) {
        running = true;
        return;
    }

    localServer = new QLocalServer(this);
    connect(localServer, &QLocalServer::newConnection, this, &QSingleApplication::newLocalConnection);
    localServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (localServer->listen(serverName) || localServer->serverError() != QAbstractSocket::AddressInUseError)
        return; // a start that cannot listen still runs, only unreachable

    // On Linux a live instance's name is in use as much as a crashed one's:
    // only a name that nobody answers on may be taken over.
    if (tellRunningInstance(serverName)) {
        delete localServer;
        localServer = nullptr;
        running = true;
        return;
    }
    QLocalServer::removeServer(serverName);
    localServer->listen(serverName);
}

bool QSingleApplication::tellRunningInstance(const QString &serverName)
{
    QLocalSocket socket;
    socket.connectToServer(serverName, QIODevice::ReadWrite);
    if (!socket.waitForConnected(1000))
        return false;
    const QStringList args = arguments();
    QTextStream stream(&socket);
    stream << (args.size() > 1 ? args.last() : QString());
    stream.flush();
    socket.waitForBytesWritten(30000);
    return true;
}

void QSingleApplication::newLocalConnection()
{
    QLocalSocket *socket = localServer->nextPendingConnection();
    if (!socket)
        return;
    socket->waitForReadyRead(1000);
    // The later start's message carries nothing this program acts on.
    QString message;
    QTextStream(socket) >> message;
    emit activateWindow();
    delete socket;
}
