// Preloaded into a start of the program by the instance tests: holds that
// start inside its bind() of the local socket, so a second start can be made
// while the first is halfway through taking the name.
//
// SONOVEIL_SLOW_BIND_MS   how long to hold each bind() of a socket in TMPDIR
// SONOVEIL_SLOW_BIND_MARK a file made on entering the hold, for the test

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// Qt binds the name itself, or, with a socket option, a temporary path
// beside it that does not carry the name: hold any socket bound in the
// start's own temporary directory.
bool inTemporaryDirectory(const sockaddr *address, socklen_t length)
{
    const char *dir = std::getenv("TMPDIR");
    if (!dir || !address || address->sa_family != AF_UNIX || length <= offsetof(sockaddr_un, sun_path))
        return false;
    const char *path = reinterpret_cast<const sockaddr_un *>(address)->sun_path;
    const size_t pathLength = strnlen(path, length - offsetof(sockaddr_un, sun_path));
    const size_t dirLength = std::strlen(dir);
    return dirLength > 0 && pathLength > dirLength && std::strncmp(path, dir, dirLength) == 0
        && path[dirLength] == '/';
}

} // namespace

extern "C" int bind(int fd, const sockaddr *address, socklen_t length)
{
    using Bind = int (*)(int, const sockaddr *, socklen_t);
    static const Bind realBind = reinterpret_cast<Bind>(dlsym(RTLD_NEXT, "bind"));

    const char *ms = std::getenv("SONOVEIL_SLOW_BIND_MS");
    if (ms && inTemporaryDirectory(address, length)) {
        if (const char *mark = std::getenv("SONOVEIL_SLOW_BIND_MARK")) {
            const int markFd = ::open(mark, O_CREAT | O_WRONLY, 0600);
            if (markFd >= 0)
                ::close(markFd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(ms)));
    }
    return realBind(fd, address, length);
}
