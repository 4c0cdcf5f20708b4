#include "platform/system/ChildProgram.h"

#include "platform/system/Process.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

// What the handler may touch: a flag and the writing end of a pipe that wakes a waiting poll.
std::atomic<bool> requested{false};
int wakeUp[2] = {-1, -1};
const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction previous[3];

void NoteRequest(int) {
    const int saved = errno;
    requested = true;
    if (wakeUp[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(wakeUp[1], &byte, 1);
    }
    errno = saved;
}

// Milliseconds on the monotonic clock.
long long Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

// How often a wait looks at the child: a child's end wakes no poll, a request does at once.
constexpr int kLookMs = 10;

}  // namespace

TerminationWatch::TerminationWatch() {
    requested = false;
    if (pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) wakeUp[0] = wakeUp[1] = -1;
    for (int i = 0; i < 3; ++i) {
        struct sigaction action {};
        action.sa_handler = &NoteRequest;
        sigemptyset(&action.sa_mask);
        sigaction(kSignals[i], &action, &previous[i]);
    }
}

TerminationWatch::~TerminationWatch() {
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &previous[i], nullptr);
    for (int& end : wakeUp) {
        if (end >= 0) close(end);
        end = -1;
    }
}

bool TerminationWatch::IsRequested() const { return requested; }

bool TerminationWatch::WaitForRequest(int milliseconds) const {
    if (requested) return true;
    pollfd fd{wakeUp[0], POLLIN, 0};
    if (wakeUp[0] >= 0) poll(&fd, 1, milliseconds);
    return requested;
}

ChildProgram::~ChildProgram() { End(0); }

bool ChildProgram::Start(
    const std::string& path, const std::vector<std::string>& arguments, const std::string& workingFolder) {
    End(0);
    _id = StartProgram(path, arguments, workingFolder);
    return _id > 0;
}

bool ChildProgram::WaitForEnd(int milliseconds) {
    if (_id <= 0) return true;
    const long long until = Now() + milliseconds;
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(_id, &status, WNOHANG);
        if (r == _id || (r < 0 && errno == ECHILD)) {
            _status = r == _id ? status : 0;
            _id = 0;
            return true;
        }
        const long long left = until - Now();
        if (left <= 0) return false;
        const timespec step{0, (left < kLookMs ? left : kLookMs) * 1000000L};
        nanosleep(&step, nullptr);
    }
}

bool ChildProgram::WaitUntilEndedOrRequested(const TerminationWatch& watch) {
    while (!watch.IsRequested()) {
        if (WaitForEnd(0)) return true;
        watch.WaitForRequest(kLookMs);
    }
    return WaitForEnd(0);
}

void ChildProgram::End(int graceMilliseconds) {
    if (_id <= 0 || WaitForEnd(0)) return;
    kill(_id, SIGTERM);
    if (WaitForEnd(graceMilliseconds)) return;
    kill(_id, SIGKILL);
    // A killed program ends at once; only a system under strain makes the reaping wait.
    while (!WaitForEnd(1000)) {
    }
}

}  // namespace platform
