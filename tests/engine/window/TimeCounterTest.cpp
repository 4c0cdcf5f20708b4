/*
 * Checks that a TimeCounter measures the wall-clock time from its construction to the moment it is
 * read. A FixedWallClock is installed as the global clock, and each test moves its time between
 * building the counter and reading it. The reading is taken either from GetSeconds or from the
 * line WriteToLog adds to log.htm in the save folder.
 */
#include "engine/files/Log.h"
#include "engine/files/SaveFolder.h"
#include "engine/window/TimeCounter.h"
#include "platform/clock/WallClock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Builds a calendar time; the date defaults let most cases give only the time of day.
platform::CalendarTime At(
    int hour, int minute, int second, int millisecond, int year = 2026, int month = 12, int day = 12) {
    platform::CalendarTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    t.millisecond = millisecond;
    return t;
}

// Installs a fixed clock for the test's lifetime.
struct FixedClock {
    platform::FixedWallClock clock;
    FixedClock() { platform::SetWallClock(&clock); }
    // Clears the global clock again on destruction, so later tests are not left with this object
    // after it is gone.
    ~FixedClock() { platform::SetWallClock(nullptr); }
};

}  // namespace

TEST(TimeCounter, CountsAcrossHoursDaysAndYears) {
    struct Case {
        const char* what;
        platform::CalendarTime from;
        platform::CalendarTime to;
        float seconds;
    };
    // Each span is the difference of the two times, e.g. 10:59:58.900 to 11:00:00.134 is 1.234 s;
    // the leap-day case spans two days, 172800 s.
    const Case cases[] = {
        {"an hour", At(10, 59, 58, 900), At(11, 0, 0, 134), 1.234f},
        {"midnight", At(23, 59, 59, 500), At(0, 0, 1, 0, 2026, 12, 13), 1.5f},
        {"a month's end", At(23, 59, 59, 0, 2026, 2, 28), At(0, 0, 0, 250, 2026, 3, 1), 1.25f},
        {"a leap day", At(12, 0, 0, 0, 2028, 2, 28), At(12, 0, 0, 0, 2028, 3, 1), 172800.0f},
        {"a year's end", At(23, 59, 58, 0, 2026, 12, 31), At(0, 0, 2, 0, 2027, 1, 1), 4.0f},
    };
    FixedClock fixed;
    for (const Case& c : cases) {
        // The clock must hold the start time before the counter is built, since construction takes
        // the start.
        fixed.clock.utc = c.from;
        TimeCounter counter("x");
        fixed.clock.utc = c.to;
        EXPECT_FLOAT_EQ(counter.GetSeconds(), c.seconds) << c.what;
    }
}

TEST(TimeCounter, WritesNameDirectlyFollowedByTwoDecimals) {
    TempDir dir;
    const std::string previousFolder = saveFolder;
    // The log goes to the save folder, so it is pointed at the temporary folder and restored
    // before reading.
    saveFolder = dir.Path() + "/";
    FixedClock fixed;
    fixed.clock.utc = At(8, 0, 0, 0);
    TimeCounter counter("level load ");
    fixed.clock.utc = At(8, 0, 1, 234);
    counter.WriteToLog();
    saveFolder = previousFolder;
    // The name keeps its trailing space and 1.234 s is written with two decimals.
    EXPECT_NE(dir.Read("log.htm").find("level load 1.23"), std::string::npos) << dir.Read("log.htm");
}
