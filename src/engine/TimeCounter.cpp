/*
 * Measures wall-clock seconds since construction and logs them after the counter's name.
 */
#include "engine/TimeCounter.h"

#include "engine/Log.h"

#include <cstdio>

TimeCounter::TimeCounter(const std::string& name_) : start(platform::GetWallClock().UtcNow()), name(name_) {}

float TimeCounter::GetSeconds() const {
    const platform::CalendarTime now = platform::GetWallClock().UtcNow();
    // Only hours down to milliseconds are compared. For example, from 10:59:59.900 to 11:00:00.100
    // this gives 1000 - 900 + 100 = 200 ms.
    const int milliseconds =
        (((now.hour - start.hour) * 60 - start.minute + now.minute) * 60 - start.second + now.second) * 1000 -
        start.millisecond + now.millisecond;
    return static_cast<float>(milliseconds) * 0.001f;
}

void TimeCounter::WriteToLog() const {
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "%0.2f", static_cast<double>(GetSeconds()));
    Log::Write(name + seconds);
}
