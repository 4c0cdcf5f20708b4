#pragma once
#include <cstdint>
#include <functional>

namespace platform {
class TimeSource;
}

// Keeps the frame loop from drawing faster than the display shows frames. A window that honours
// the swap interval makes the buffer swap wait for the display, which paces the loop by itself;
// where the swap does not wait (a virtual X server, some compositors, a driver setting) the loop
// would draw as fast as it can, a screen where nothing moves included. The pacer times each swap:
// one that took a good part of the display's period and ended about a period after the last frame
// waited for the display, and the frame is left alone; after any other, the pacer sleeps until
// the frame's period is over. Frames keep to a grid of whole periods, so a sleep that oversleeps
// a little is made up by the next.
//
// Game time is not its business: the frame clock still measures every frame's step, sleep included.
class FramePacer {
public:
    // Waits the given seconds.
    using Sleep = std::function<void(double seconds)>;

    // The clock defaults to the program-wide time source, the sleep to the system's.
    explicit FramePacer(platform::TimeSource* clock = nullptr, Sleep sleep = Sleep());

    // The display's refresh rate in frames a second; 0 or less when unknown, then 60 is used.
    void SetRefreshRate(int hertz);

    // Around the swap of every frame.
    void SwapStarting();
    void SwapEnded();

    // Whether a whole period has passed since the last frame ended (or none was drawn yet). A loop
    // with other work between its frames (start-up loading behind the splash) draws a frame only
    // then: it keeps the display's pace, and the pacer never sleeps after such a frame.
    bool IsFrameDue() const { return !_hasFrameEnd || Now() >= _frameEnd + _period; }

private:
    double Now() const;

    platform::TimeSource* _clock;
    Sleep _sleep;
    double _period = 1.0 / 60.0;
    double _swapStart = 0;
    double _frameEnd = 0;  // where the last frame ended on the grid
    bool _hasFrameEnd = false;
    double _lastSleep = 0;
};
