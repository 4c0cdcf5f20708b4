#pragma once
#include "platform/thread/WaitingOn.h"

#include <atomic>
#include <functional>
#include <semaphore.h>
#include <sys/types.h>
#include <thread>
#include <time.h>

namespace platform {

// Watches the thread that makes it, from a thread of its own, for a call that never returns: a
// display that takes the connection and never answers, a driver waiting on such a display. A
// thread blocked in a call takes no processor time, while one that works takes some, however
// busy the machine is; so the watch goes by the watched thread's processor clock, not by the
// time that passes. A thread that waits only for a processor (runnable, kept off it by a busy
// machine) is at work too, and so is one that waits on the disk (noted as such, or in the
// system's disk sleep): a slow disk returns in the end. Once armed, the watch calls its action
// (on its own thread, once) when the watched thread has stood still for the given seconds in
// none of those; the action, told what the thread waited on, usually ends the process.
class StallWatch {
public:
    // armed: the watch counts from now; otherwise from Arm(). The watched thread outlives the
    // watch (it reads that thread's WaitingOn note).
    StallWatch(double seconds, std::function<void(Waiting)> onStall, bool armed);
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
    // The watched thread waits for a processor or on the disk: it is not stuck.
    bool IsWatchedThreadGoingOn() const;

    const double _seconds;
    const std::function<void(Waiting)> _onStall;
    clockid_t _watchedClock{};
    bool _watchable = false;
    pid_t _watchedTask = 0;
    const std::atomic<Waiting>* _watchedWait = nullptr;
    sem_t _wake{};
    std::atomic<bool> _armed{false};
    std::atomic<bool> _stopping{false};
    std::thread _thread;
};

}  // namespace platform
