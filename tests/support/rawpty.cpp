#include "rawpty.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

bool openRawPty(int &masterFd, int &slaveFd, QString &slavePath)
{
    if (::openpty(&masterFd, &slaveFd, nullptr, nullptr, nullptr) != 0)
        return false;
    // A program the test starts must not hold the terminal open: closing
    // it here would then unplug nothing.
    for (int fd : {masterFd, slaveFd})
        ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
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
