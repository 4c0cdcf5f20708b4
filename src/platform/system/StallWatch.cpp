#include "platform/system/StallWatch.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <unistd.h>

namespace platform {

namespace {

// How often an armed watch reads the watched thread's clock.
constexpr int kSampleMs = 100;

double Seconds(const timespec& time) { return double(time.tv_sec) + double(time.tv_nsec) * 1e-9; }

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return Seconds(now);
}

// The scheduler's state of one of this process's threads ('R' runnable, 'S' asleep, 'D' in a
// disk sleep, ...), or 0 when it cannot be read.
char TaskState(pid_t task) {
    const std::string path = "/proc/self/task/" + std::to_string(task) + "/stat";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[512];
    const ssize_t length = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (length <= 0) return 0;
    text[length] = '\0';
    // "tid (name) S ...": the name may hold spaces and brackets, the state follows its last ')'.
    const char* end = std::strrchr(text, ')');
    return end != nullptr && end[1] == ' ' ? end[2] : 0;
}

}  // namespace

StallWatch::StallWatch(double seconds, std::function<void(Waiting)> onStall, bool armed)
    : _seconds(seconds), _onStall(std::move(onStall)), _armed(armed) {
    _watchable = pthread_getcpuclockid(pthread_self(), &_watchedClock) == 0;
    _watchedTask = ::gettid();
    _watchedWait = ThisThreadsWait();
    sem_init(&_wake, 0, 0);
    // The watch takes no signal: they stay with the threads that handle them.
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    _thread = std::thread(&StallWatch::Watch, this);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

StallWatch::~StallWatch() {
    _stopping = true;
    sem_post(&_wake);
    _thread.join();
    sem_destroy(&_wake);
}

void StallWatch::Arm() {
    if (_armed.exchange(true)) return;
    sem_post(&_wake);
}

bool StallWatch::Wait(int milliseconds) {
    if (_stopping) return false;
    if (milliseconds < 0) {
        while (sem_wait(&_wake) != 0 && errno == EINTR) {
        }
        return !_stopping;
    }
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    until.tv_nsec += long(milliseconds) * 1000000L;
    until.tv_sec += until.tv_nsec / 1000000000L;
    until.tv_nsec %= 1000000000L;
    while (sem_clockwait(&_wake, CLOCK_MONOTONIC, &until) != 0 && errno == EINTR) {
    }
    return !_stopping;
}

bool StallWatch::ReadWatchedClock(timespec* time) const {
    return _watchable && clock_gettime(_watchedClock, time) == 0;
}

bool StallWatch::IsWatchedThreadGoingOn() const {
    if (*_watchedWait == Waiting::Disk) return true;
    const char state = TaskState(_watchedTask);
    return state == 'R' || state == 'D';
}

void StallWatch::Watch() {
    while (!_armed)
        if (!Wait(-1)) return;
    timespec ran{};
    if (!ReadWatchedClock(&ran)) return;
    double stillSince = MonotonicSeconds();
    while (Wait(kSampleMs)) {
        timespec now{};
        if (!ReadWatchedClock(&now)) return;  // the watched thread has ended
        if (now.tv_sec != ran.tv_sec || now.tv_nsec != ran.tv_nsec || IsWatchedThreadGoingOn()) {
            ran = now;
            stillSince = MonotonicSeconds();
        } else if (MonotonicSeconds() - stillSince >= _seconds) {
            _onStall(*_watchedWait);
            return;
        }
    }
}

}  // namespace platform
