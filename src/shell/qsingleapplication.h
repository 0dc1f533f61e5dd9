#pragma once

#include <QApplication>

class QLocalServer;

// The application object of a program that runs once: created while another
// instance answers on the local socket, it hands over its last argument and
// reports isRunning(); otherwise it listens for later starts.
class QSingleApplication : public QApplication
{
    Q_OBJECT

public:
    QSingleApplication(int &argc, char **argv);

    bool isRunning() const { return running; }

signals:
    void activateWindow();

private slots:
    void newLocalConnection();

private:
    bool tellRunningInstance(const QString &serverName);

    QLocalServer *localServer = nullptr;
    bool running = false;
};
