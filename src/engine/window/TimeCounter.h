#pragma once
#include "platform/clock/WallClock.h"

#include <string>

// A wall-clock stopwatch for scripts ("TimeCounter"), on the system's UTC time.
class TimeCounter {
public:
    explicit TimeCounter(const std::string& name);

    float GetSeconds() const;
    // The log line name + seconds with two decimals, nothing between them.
    void WriteToLog() const;

private:
    platform::CalendarTime _start;
    std::string _name;
};
