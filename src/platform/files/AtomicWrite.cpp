#include "platform/files/AtomicWrite.h"

#include "platform/files/Files.h"
#include "platform/thread/WaitingOn.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace platform {

namespace {

const char kTemporarySuffix[] = ".tmp-XXXXXX";

double writeDelaySeconds = 0;

void WaitAsASlowDisk() {
    if (writeDelaySeconds <= 0) return;
    double whole = 0;
    const double part = std::modf(writeDelaySeconds, &whole);
    timespec left{time_t(whole), long(part * 1e9)};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

bool Fail(std::string* error, const std::string& what, int code) {
    if (error) *error = what + ": " + std::strerror(code);
    return false;
}

// A write cut off by a crash or a kill leaves its temporary file behind; the next complete write
// of the same target removes them, so a save folder does not fill up over the years. Only names of
// exactly our pattern are touched, and the game has one writer per file.
void RemoveLeftovers(const std::string& folder, const std::string& name) {
    const std::string prefix = name + ".tmp-";
    const size_t length = name.size() + sizeof(kTemporarySuffix) - 1;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (dirent* entry = ::readdir(dir)) {
        const std::string entryName = entry->d_name;
        if (entryName.size() == length && entryName.compare(0, prefix.size(), prefix) == 0)
            ::unlink((folder + "/" + entryName).c_str());
    }
    ::closedir(dir);
}

// A symbolic link is followed to the file it names, through every link of a chain, so that the
// write replaces that file beside it and the link stays a link (renaming over the link would put
// a plain file in its place and leave the linked file stale). A link naming no file yet makes
// the write create it. A chain that does not end answers the path itself.
std::string FollowLinks(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info;
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.c_str(), &target[0], target.size());
        if (length <= 0 || size_t(length) >= target.size()) return current;
        target.resize(size_t(length));
        if (target[0] != '/') {
            const size_t slash = current.rfind('/');
            if (slash != std::string::npos) target = current.substr(0, slash + 1) + target;
        }
        current = target;
    }
    return path;
}

}  // namespace

bool WriteFileAtomically(
    const std::string& path, const char* data, size_t size, std::string* error, size_t* writtenOut, AtLink atLink) {
    // The disk may take its time (a network home, a slow stick) but returns: a watch for calls
    // that never return leaves the thread to it.
    const WaitingOn disk(Waiting::Disk);
    std::string target = atLink == AtLink::Follow ? FollowLinks(ResolvePath(path)) : ResolvePath(path);
    // The temporary file must sit in the target's folder: rename is atomic only within one file system.
    std::string temporary = target + kTemporarySuffix;
    int fd = ::mkstemp(&temporary[0]);
    if (fd < 0) return Fail(error, "cannot create a temporary file beside " + target, errno);

    size_t written = 0;
    while (written < size) {
        ssize_t n = ::write(fd, data + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int code = n < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(temporary.c_str());
            if (writtenOut) *writtenOut = written;
            return Fail(error, "cannot write " + temporary, code);
        }
        written += static_cast<size_t>(n);
    }
    if (writtenOut) *writtenOut = written;
    // mkstemp makes the file private. The new file takes the permissions of the one it replaces
    // (the rename would drop them: a file made read-only would become writable), and a first
    // file those a plain fopen would give it.
    mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat replaced {};
    const bool isReplacingFile = ::lstat(target.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
    ::fchmod(fd, isReplacingFile ? (replaced.st_mode & 07777) : (0666 & ~mask));
    WaitAsASlowDisk();
    if (::fsync(fd) != 0) {
        int code = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return Fail(error, "cannot sync " + temporary, code);
    }
    if (::close(fd) != 0) {
        int code = errno;
        ::unlink(temporary.c_str());
        return Fail(error, "cannot close " + temporary, code);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        int code = errno;
        ::unlink(temporary.c_str());
        return Fail(error, "cannot replace " + target, code);
    }
    // The rename itself is durable only once the folder is synced.
    size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    RemoveLeftovers(folder, target.substr(slash == std::string::npos ? 0 : slash + 1));
    return true;
}

bool WriteFileAtomically(
    const std::string& path, const std::string& bytes, std::string* error, size_t* written, AtLink atLink) {
    return WriteFileAtomically(path, bytes.data(), bytes.size(), error, written, atLink);
}

void SetWriteDelayForTests(double seconds) { writeDelaySeconds = seconds; }

}  // namespace platform
