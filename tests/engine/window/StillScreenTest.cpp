// The still screen on a stepped clock: frames come 1/60 s apart, each presented or not, and the
// loop may wait only once the screen has stood still long enough with nothing changing off it.
#include "engine/window/StillScreen.h"
#include "platform/clock/TimeSource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A run of frames written as letters: 'P' presented, '.' not presented, 's' not presented while a
// sound fades. Gives the wait the loop may take after the last.
double WaitAfter(const std::string& frames) {
    platform::ManualTimeSource clock(1000000000);
    StillScreen still(&clock);
    for (char frame : frames) {
        still.FrameDone(frame == 'P', frame == 's');
        clock.AdvanceSeconds(kFrame);
    }
    return still.WaitSeconds();
}

}  // namespace

TEST(StillScreen, WaitsOnlyOnceFramesHaveBeenAlikeForAWhile) {
    const int stillFrames = int(StillScreen::kStillAfter / kFrame) + 1;
    const std::string still(size_t(stillFrames), '.');
    struct Case {
        const char* name;
        std::string frames;
        double wait;
    };
    const Case cases[] = {
        {"every frame presented", std::string(60, 'P'), 0},
        {"alike for less than the settling time", "P" + std::string(size_t(stillFrames - 3), '.'), 0},
        {"alike long enough", "P" + still, StillScreen::kLongestWait},
        {"a frame presented ends the stillness", "P" + still + "P", 0},
        {"alike again after a presented frame counts anew", "P" + still + "P.", 0},
        {"a sound fading keeps the frames coming", "P" + still + "s", 0},
        {"after the fade the settling starts over", "P" + still + "s" + still, StillScreen::kLongestWait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WaitAfter(c.frames), c.wait);
    }
}

// The loop wakes from a wait on its own and builds a frame: a still screen that stays still
// keeps waiting, one frame a wait, each wait no longer than the limit.
TEST(StillScreen, AWaitThatEndsWithoutInputIsFollowedByAnotherWhileStill) {
    platform::ManualTimeSource clock(1000000000);
    StillScreen still(&clock);
    still.FrameDone(true, false);
    double waited = 0;
    int frames = 0;
    while (clock.GetCounter() < 10 * 1000000000LL) {
        still.FrameDone(false, false);
        ++frames;
        const double wait = still.WaitSeconds();
        EXPECT_LE(wait, StillScreen::kLongestWait);
        waited += wait;
        clock.AdvanceSeconds(wait > 0 ? wait : kFrame);
    }
    EXPECT_LT(frames, 10 / StillScreen::kLongestWait + 20) << "frames built while nothing changed";
    EXPECT_GT(waited, 9.0);
}
