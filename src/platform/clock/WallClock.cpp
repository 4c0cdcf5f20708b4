/*
 * Reads CLOCK_REALTIME and turns it into local or UTC calendar fields through the reentrant
 * conversions, and keeps the program-wide clock, which null resets to the system's.
 */
#include "platform/clock/WallClock.h"

#include <ctime>

namespace platform {

namespace {

CalendarTime FromTm(const tm& t, long nanoseconds) {
    CalendarTime c;
    // tm counts years from 1900 and months from zero, so tm_mon 0 becomes month 1.
    c.year = t.tm_year + 1900;
    c.month = t.tm_mon + 1;
    c.day = t.tm_mday;
    c.hour = t.tm_hour;
    c.minute = t.tm_min;
    // A leap second reads as the last ordinary second of its minute.
    c.second = t.tm_sec > 59 ? 59 : t.tm_sec;
    // Nanoseconds truncate to milliseconds: 999999999 gives 999.
    c.millisecond = static_cast<int>(nanoseconds / 1000000);
    return c;
}

SystemWallClock systemClock;
WallClock* current = &systemClock;

}  // namespace

CalendarTime SystemWallClock::LocalNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm t{};
    localtime_r(&now.tv_sec, &t);
    return FromTm(t, now.tv_nsec);
}

CalendarTime SystemWallClock::UtcNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm t{};
    gmtime_r(&now.tv_sec, &t);
    return FromTm(t, now.tv_nsec);
}

WallClock& GetWallClock() { return *current; }

void SetWallClock(WallClock* clock) { current = clock ? clock : &systemClock; }

}  // namespace platform
