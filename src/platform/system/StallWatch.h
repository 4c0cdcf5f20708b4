#pragma once
#include <atomic>
#include <functional>
#include <semaphore.h>
#include <thread>
#include <time.h>

namespace platform {

// Watches the thread that makes it, from a thread of its own, for a call that never returns: a
// display that takes the connection and never answers, a driver waiting on such a display. A
// thread blocked in a call takes no processor time, while one that works takes some, however
// busy the machine is; so the watch goes by the watched thread's processor clock, not by the
// time that passes. Once armed, it calls its action (on its own thread, once) when the watched
// thread has taken no processor time for the given seconds; the action usually ends the process.
class StallWatch {
public:
    // armed: the watch counts from now; otherwise from Arm().
    StallWatch(double seconds, std::function<void()> onStall, bool armed);
    // Stops the watch; its action does not run after this returns.
    ~StallWatch();
    StallWatch(const StallWatch&) = delete;
    StallWatch& operator=(const StallWatch&) = delete;

    // Starts the count; safe inside a signal handler. A second call changes nothing.
    void Arm();
    bool IsArmed() const { return _armed; }

private:
    void Watch();
    // Waits up to milliseconds for Arm or the stop; false once the watch is stopping.
    bool Wait(int milliseconds);
    bool ReadWatchedClock(timespec* time) const;

    const double _seconds;
    const std::function<void()> _onStall;
    clockid_t _watchedClock{};
    bool _watchable = false;
    sem_t _wake{};
    std::atomic<bool> _armed{false};
    std::atomic<bool> _stopping{false};
    std::thread _thread;
};

}  // namespace platform
