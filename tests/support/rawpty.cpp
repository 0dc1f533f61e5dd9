#include "rawpty.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

bool openRawPty(int &masterFd, int &slaveFd, QString &slavePath)
{
    if (::openpty(&masterFd, &slaveFd, nullptr, nullptr, nullptr) != 0)
        return false;
    termios raw;
    if (::tcgetattr(masterFd, &raw) == 0) {
        ::cfmakeraw(&raw);
        ::tcsetattr(masterFd, TCSANOW, &raw);
    }
    ::fcntl(masterFd, F_SETFL, ::fcntl(masterFd, F_GETFL) | O_NONBLOCK);
    char name[128];
    if (::ptsname_r(masterFd, name, sizeof name) != 0)
        return false;
    slavePath = QString::fromLocal8Bit(name);
    return true;
}
