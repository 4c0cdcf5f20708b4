// The pacer on a stepped clock: the frame's work and its swap advance the clock by set amounts,
// and the pacer's sleep advances it by what was asked (plus an oversleep where a case has one).
#include "engine/window/FramePacer.h"
#include "platform/clock/TimeSource.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct PacedRun {
    double seconds = 0;  // clock time of all frames
    double slept = 0;    // asked of the sleep
    int sleeps = 0;
};

// frames frames of work seconds of drawing and swap seconds of swapping each.
PacedRun Frames(int frames, double work, double swap, int hertz, double oversleep = 0, double longFrameAt = -1) {
    platform::ManualTimeSource clock(1000000000);
    PacedRun run;
    FramePacer pacer(&clock, [&](double seconds) {
        run.slept += seconds;
        ++run.sleeps;
        clock.AdvanceSeconds(seconds + oversleep);
    });
    pacer.SetRefreshRate(hertz);
    const double start = double(clock.GetCounter()) / 1e9;
    for (int i = 0; i < frames; ++i) {
        clock.AdvanceSeconds(i == longFrameAt ? 0.5 : work);
        pacer.SwapStarting();
        clock.AdvanceSeconds(swap);
        pacer.SwapEnded();
    }
    run.seconds = double(clock.GetCounter()) / 1e9 - start;
    return run;
}

}  // namespace

TEST(FramePacer, SwapsThatDoNotWaitArePacedToTheDisplay) {
    struct Case {
        const char* name;
        double work, swap;
        int hertz;
        double oversleep;
        double expectedSeconds;  // for 121 frames: the first starts the grid, then 120 periods
    };
    const Case cases[] = {
        {"idle screen, swap returns at once", 0.0005, 0.0002, 60, 0, 120 / 60.0 + 0.0007},
        {"unknown rate is taken as 60", 0.0005, 0.0002, 0, 0, 120 / 60.0 + 0.0007},
        {"a faster display", 0.0005, 0.0002, 144, 0, 120 / 144.0 + 0.0007},
        {"the sleep oversleeps: the grid makes it up", 0.0005, 0.0002, 60, 0.002, 120 / 60.0 + 0.0007 + 0.002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PacedRun run = Frames(121, c.work, c.swap, c.hertz, c.oversleep);
        EXPECT_NEAR(run.seconds, c.expectedSeconds, 1e-6);
        EXPECT_GE(run.sleeps, 100);
    }
    // A slow swap that waits for no display (a copy to a virtual screen) is paced all the same.
    const PacedRun slowCopy = Frames(121, 0.001, 0.006, 60);
    EXPECT_NEAR(slowCopy.seconds, 120 / 60.0 + 0.007, 1e-6);
}

TEST(FramePacer, FramesTheDisplayOrTheirOwnWorkPacesAreLeftAlone) {
    // A swap that waits for the display takes most of the period.
    const PacedRun waiting = Frames(60, 0.002, 0.0146, 60);
    EXPECT_EQ(waiting.sleeps, 0);
    EXPECT_NEAR(waiting.seconds, 60 * 0.0166, 1e-6);
    // Frames longer than the period are never slowed down further.
    const PacedRun slow = Frames(60, 0.020, 0.001, 60);
    EXPECT_EQ(slow.sleeps, 0);
    // After one long frame (loading) the grid starts again from its end instead of racing.
    const PacedRun stalled = Frames(40, 0.001, 0.0005, 60, 0, 20);
    EXPECT_NEAR(stalled.seconds, 0.0015 + 19 / 60.0 + 0.5005 + 19 / 60.0, 1e-6);
}
