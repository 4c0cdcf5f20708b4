/*
 * Checks the process-wide time source and wall clock: the real counter runs in nanoseconds and
 * never decreases, and a manual or fixed replacement installed with the setter is what the getter
 * returns until nullptr puts the real one back.
 */
#include "platform/clock/TimeSource.h"
#include "platform/clock/WallClock.h"

#include <gtest/gtest.h>

#include <ctime>

TEST(TimeSource, TheRealClockNeverGoesBackAndAReplacementCanBeInstalled) {
    platform::TimeSource& real = platform::GetTimeSource();
    EXPECT_EQ(real.GetFrequency(), 1000000000);
    int64_t previous = real.GetCounter();
    for (int i = 0; i < 1000; ++i) {
        int64_t now = real.GetCounter();
        EXPECT_GE(now, previous);
        previous = now;
    }

    platform::ManualTimeSource manual(1000, 5);
    platform::SetTimeSource(&manual);
    manual.AdvanceSeconds(0.25);
    // The expected 255 is 0.25 s at 1000 ticks a second, 250, on top of the 5 the manual source
    // was made with.
    EXPECT_EQ(platform::GetTimeSource().GetCounter(), 255);
    platform::SetTimeSource(nullptr);
    EXPECT_EQ(&platform::GetTimeSource(), &real);
}

TEST(WallClock, SystemTimeAgreesWithTheCLibrary) {
    time_t before = time(nullptr);
    platform::CalendarTime utc = platform::GetWallClock().UtcNow();
    tm expected{};
    // gmtime_r counts years from 1900 and months from 0, hence the +1900 and +1 below.
    gmtime_r(&before, &expected);
    // Taken within a second of each other; compare down to the minute unless a minute just turned.
    if (expected.tm_sec < 59) {
        EXPECT_EQ(utc.year, expected.tm_year + 1900);
        EXPECT_EQ(utc.month, expected.tm_mon + 1);
        EXPECT_EQ(utc.day, expected.tm_mday);
        EXPECT_EQ(utc.hour, expected.tm_hour);
        EXPECT_EQ(utc.minute, expected.tm_min);
    }
    EXPECT_GE(utc.millisecond, 0);
    EXPECT_LT(utc.millisecond, 1000);

    // A fixed clock answers LocalNow with the day it was built with.
    platform::FixedWallClock fixed({2026, 12, 10, 9, 5, 7, 0});
    platform::SetWallClock(&fixed);
    EXPECT_EQ(platform::GetWallClock().LocalNow().day, 10);
    platform::SetWallClock(nullptr);
    EXPECT_NE(&platform::GetWallClock(), &fixed);
}
