/*
 * Computes elapsed wall-clock time by turning both calendar times into milliseconds since 1970 and
 * subtracting them.
 */
#include "engine/window/TimeCounter.h"

#include "engine/files/Log.h"

#include <cstdint>
#include <cstdio>

namespace {

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int year, int month, int day) {
    // Treating March as the year's first month puts the leap day last; for example, 1970-01-01
    // gives y = 1969, dayOfYear = 306, and the result is 0.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

int64_t Milliseconds(const platform::CalendarTime& t) {
    // Counting in 64-bit milliseconds keeps differences across days exact before converting to
    // float.
    const int64_t seconds = ((DaysFromCivil(t.year, t.month, t.day) * 24 + t.hour) * 60 + t.minute) * 60 + t.second;
    return seconds * 1000 + t.millisecond;
}

}  // namespace

TimeCounter::TimeCounter(const std::string& name_) : _start(platform::GetWallClock().UtcNow()), _name(name_) {}

float TimeCounter::GetSeconds() const {
    // The date counts too: a stopwatch that runs across midnight keeps counting up.
    const int64_t milliseconds = Milliseconds(platform::GetWallClock().UtcNow()) - Milliseconds(_start);
    return static_cast<float>(milliseconds) * 0.001f;
}

void TimeCounter::WriteToLog() const {
    char seconds[64];
    // The two-decimal text is appended directly to the name, with no separator.
    std::snprintf(seconds, sizeof seconds, "%0.2f", static_cast<double>(GetSeconds()));
    Log::Write(_name + seconds);
}
