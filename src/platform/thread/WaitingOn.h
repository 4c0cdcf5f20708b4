#pragma once
#include <atomic>

namespace platform {

// What a thread waits on while it is in a call that may block for long. A StallWatch reads the
// note of the thread it watches: a wait on the disk (a slow stick, a network home, a sync that
// waits for the device) takes no processor time either, but it returns, so it is not a stall;
// a wait on the display is named when the watch gives up on the thread.
enum class Waiting { Nothing, Display, Disk };

// Notes the calling thread as waiting on something for the scope's life; scopes nest, and the
// innermost one counts.
class WaitingOn {
public:
    explicit WaitingOn(Waiting what);
    ~WaitingOn();
    WaitingOn(const WaitingOn&) = delete;
    WaitingOn& operator=(const WaitingOn&) = delete;

private:
    Waiting _outer;
};

// The calling thread's note, for a watch to read from its own thread while this one lives.
const std::atomic<Waiting>* ThisThreadsWait();

// What a Waiting is, in words that end "… does not return" ("a call to its display").
const char* WaitName(Waiting what);

}  // namespace platform
