#include "qsingleapplication.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStringList>
#include <QTextStream>

namespace {

// Long enough to outlast an earlier start that is slow to listen; a start
// that cannot have the lock by then goes on without it rather than hang.
constexpr int lockWaitMs = 5000;

} // namespace

QSingleApplication::QSingleApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setOrganizationName(QStringLiteral("orvane"));
    setApplicationName(QStringLiteral("Korvex"));
    const QString serverName = organizationName() + applicationName();

    // Two starts that both find nobody would both listen: the lock makes the
    // later one wait until the earlier one listens, and then hand over.
    QLockFile lock(QDir(QDir::tempPath()).filePath(serverName + QStringLiteral(".lock")));
    lock.tryLock(lockWaitMs);

    if (tellRunningInstance(serverName)) {
        running = true;
        return;
    }

    localServer = new QLocalServer(this);
    connect(localServer, &QLocalServer::newConnection, this, &QSingleApplication::newLocalConnection);
    // No socket options: with any, Qt renames its socket over the name, even
    // over a live instance's. The socket is kept to its own user once bound.
    const auto listen = [&] {
        if (!localServer->listen(serverName))
            return false;
        QFile::setPermissions(localServer->fullServerName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return true;
    };
    if (listen() || localServer->serverError() != QAbstractSocket::AddressInUseError)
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
    listen();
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
