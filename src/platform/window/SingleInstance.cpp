#include "platform/window/SingleInstance.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace windowing {

namespace {

bool FillAddress(const std::string& path, sockaddr_un* address) {
    std::memset(address, 0, sizeof(*address));
    address->sun_family = AF_UNIX;
    if (path.size() >= sizeof(address->sun_path)) return false;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

std::string SingleInstance::RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info;
    if (runtime != nullptr && runtime[0] == '/' && stat(runtime, &info) == 0 && S_ISDIR(info.st_mode)) return runtime;
    return "/tmp";
}

SingleInstance::SingleInstance(const std::string& name, const std::string& folder) {
    if (folder.empty()) {
        const std::string runtime = RuntimeFolder();
        _base = runtime + "/" + name;
        // /tmp is shared by every user: each gets a lock of their own.
        if (runtime == "/tmp") _base += "-" + std::to_string(getuid());
    } else {
        _base = folder + "/" + name;
    }
}

SingleInstance::~SingleInstance() {
    if (_listenFd >= 0) {
        close(_listenFd);
        // Only the holder ever created the socket, and it still holds the lock here.
        unlink(SocketPath().c_str());
    }
    if (_lockFd >= 0) close(_lockFd);
}

std::string SingleInstance::LockPath() const { return _base + ".lock"; }
std::string SingleInstance::SocketPath() const { return _base + ".sock"; }

bool SingleInstance::Acquire() {
    if (_lockFd >= 0) return true;
    // Close-on-exec: a program the game starts (the archiver, a browser) must not keep the lock.
    const int fd = open(LockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return true;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool heldElsewhere = errno == EWOULDBLOCK;
        close(fd);
        return !heldElsewhere;
    }
    _lockFd = fd;

    // A socket left by a holder that died is stale: the lock proves nobody listens on it.
    const std::string socketPath = SocketPath();
    sockaddr_un address;
    if (!FillAddress(socketPath, &address)) return true;
    unlink(socketPath.c_str());
    const int listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd < 0) return true;
    const mode_t previous = umask(0077);
    const bool bound = bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    umask(previous);
    if (!bound || listen(listenFd, 4) != 0) {
        close(listenFd);
        return true;
    }
    _listenFd = listenFd;
    return true;
}

bool SingleInstance::AskFirstToRaise() const {
    sockaddr_un address;
    if (!FillAddress(SocketPath(), &address)) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // The connection is the request (the holder reads nothing from it): once it is made, the
    // holder may already have taken it and hung up, so the line written after it may fail to
    // arrive without the request being lost.
    const bool asked = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    if (asked) {
        static const char request[] = "raise\n";
        send(fd, request, sizeof(request) - 1, MSG_NOSIGNAL);
    }
    close(fd);
    return asked;
}

bool SingleInstance::TakeRaiseRequest() {
    if (_listenFd < 0) return false;
    // The connection itself is the request; what the caller wrote does not matter.
    const int fd = accept4(_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
}

}  // namespace windowing
