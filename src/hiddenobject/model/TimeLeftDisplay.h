#pragma once

// The play screen's clock's receiver name: the timer tells it the time, the clock sends itself
// its fly-in, the statistics' time bonus swells it about its own middle.
inline constexpr const char* kPlayClock = "ISpyClockControl";

// A receiver that shows the level timer's remaining time (the play screen's clock). The timer
// hands such a receiver the figure itself every frame; any other receiver of the clock's name
// hears it as the "Set time to" message.
class TimeLeftDisplay {
public:
    virtual void SetTimeLeft(float timeLeft) = 0;

protected:
    ~TimeLeftDisplay() = default;
};
