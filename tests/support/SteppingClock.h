#pragma once
#include "platform/clock/TimeSource.h"

// A clock whose every reading is a second later than the one before: work measured on it (a
// script call under the watchdog) is over any budget of seconds after as many readings, however
// fast or busy the machine.
class SteppingClock final : public platform::TimeSource {
public:
    int64_t GetCounter() override { return ++_seconds; }
    int64_t GetFrequency() override { return 1; }

private:
    int64_t _seconds = 0;
};
