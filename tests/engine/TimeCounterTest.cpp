/*
 * Tests the stopwatch against a fixed wall clock installed for each test: a counter is made at one
 * time and read at another, and its log line goes to a temporary save folder.
 */
#include "engine/Log.h"
#include "engine/SaveFolder.h"
#include "engine/TimeCounter.h"
#include "platform/clock/WallClock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Sets only the time-of-day fields; the date fields keep their defaults.
platform::CalendarTime At(int hour, int minute, int second, int millisecond) {
    platform::CalendarTime t;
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
    ~FixedClock() { platform::SetWallClock(nullptr); }
};

}  // namespace

TEST(TimeCounter, ReadsTimeOfDayAcrossAnHour) {
    FixedClock fixed;
    fixed.clock.utc = At(10, 59, 58, 900);
    TimeCounter counter("x");
    fixed.clock.utc = At(11, 0, 0, 134);
    // From 10:59:58.900 to 11:00:00.134 is 1.1 s to the hour plus 0.134 s, so 1.234 s.
    EXPECT_FLOAT_EQ(counter.GetSeconds(), 1.234f);
    // Only the time of day counts: across midnight the stopwatch reads negative.
    fixed.clock.utc = At(0, 0, 1, 0);
    EXPECT_LT(counter.GetSeconds(), 0.0f);
}

TEST(TimeCounter, WritesNameDirectlyFollowedByTwoDecimals) {
    TempDir dir;
    const std::string previousFolder = saveFolder;
    // The log file is written in the save folder, so pointing it at the temporary directory lets
    // the test read log.htm there.
    saveFolder = dir.Path() + "/";
    FixedClock fixed;
    fixed.clock.utc = At(8, 0, 0, 0);
    TimeCounter counter("level load ");
    fixed.clock.utc = At(8, 0, 1, 234);
    counter.WriteToLog();
    saveFolder = previousFolder;
    // 1.234 s at two decimals is 1.23, written right after the name.
    EXPECT_NE(dir.Read("log.htm").find("level load 1.23"), std::string::npos) << dir.Read("log.htm");
}
