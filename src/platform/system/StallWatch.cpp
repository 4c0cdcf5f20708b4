#include "platform/system/StallWatch.h"

#include <cerrno>
#include <csignal>
#include <pthread.h>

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

}  // namespace

StallWatch::StallWatch(double seconds, std::function<void()> onStall, bool armed)
    : _seconds(seconds), _onStall(std::move(onStall)), _armed(armed) {
    _watchable = pthread_getcpuclockid(pthread_self(), &_watchedClock) == 0;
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

void StallWatch::Watch() {
    while (!_armed)
        if (!Wait(-1)) return;
    timespec ran{};
    if (!ReadWatchedClock(&ran)) return;
    double stillSince = MonotonicSeconds();
    while (Wait(kSampleMs)) {
        timespec now{};
        if (!ReadWatchedClock(&now)) return;  // the watched thread has ended
        if (now.tv_sec != ran.tv_sec || now.tv_nsec != ran.tv_nsec) {
            ran = now;
            stillSince = MonotonicSeconds();
        } else if (MonotonicSeconds() - stillSince >= _seconds) {
            _onStall();
            return;
        }
    }
}

}  // namespace platform
