// The still screen on a stepped clock: frames come 1/60 s apart, each presented or not, and the
// loop may wait only once the screen has stood still long enough with nothing changing off it.
#include "engine/window/StillScreen.h"
#include "platform/clock/TimeSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A run of frames written as letters: 'P' presented, '.' not presented, 's' not presented while a
// sound fades; with the last a change is announced that many seconds ahead. Gives the wait the
// loop may take a frame after the last.
double WaitAfter(const std::string& frames, double announced = StillScreen::kNoChangeComing) {
    platform::ManualTimeSource clock(1000000000);
    StillScreen still(&clock);
    for (size_t i = 0; i < frames.size(); ++i) {
        still.FrameDone(frames[i] == 'P', frames[i] == 's', i + 1 == frames.size() ? announced : 1e9);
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
        double announced = StillScreen::kNoChangeComing;
    };
    const Case cases[] = {
        {"every frame presented", std::string(60, 'P'), 0},
        {"alike for less than the settling time", "P" + std::string(size_t(stillFrames - 3), '.'), 0},
        // The longest wait counts from the last frame built, a frame before the question.
        {"alike long enough", "P" + still, StillScreen::kLongestWait - kFrame},
        {"a frame presented ends the stillness", "P" + still + "P", 0},
        {"alike again after a presented frame counts anew", "P" + still + "P.", 0},
        {"a sound fading keeps the frames coming", "P" + still + "s", 0},
        {"after the fade the settling starts over", "P" + still + "s" + still, StillScreen::kLongestWait - kFrame},
        {"a change announced within the limit ends the wait then", "P" + still, 0.1 - kFrame, 0.1},
        {"a change due by the next frame is built at once", "P" + still, 0, kFrame / 2},
        {"a change announced later than the limit waits the limit", "P" + still, StillScreen::kLongestWait - kFrame,
            5.0},
        {"an announcement does not make a changing screen wait", "P" + still + "P", 0, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(WaitAfter(c.frames, c.announced), c.wait, 1e-6);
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

// A control's timer that shows at 3 s, announced every frame: the loop sleeps until then and builds
// the frame that shows it on time, not up to a whole wait late.
TEST(StillScreen, AnAnnouncedChangeIsBuiltWhenItIsDue) {
    platform::ManualTimeSource clock(1000000000);
    StillScreen still(&clock);
    const auto now = [&] { return double(clock.GetCounter()) / double(clock.GetFrequency()); };
    const double start = now(), due = start + 3.0;
    still.FrameDone(true, false);
    int frames = 0;
    while (now() < due - 1e-6) {
        clock.AdvanceSeconds(std::max(still.WaitSeconds(), kFrame));
        still.FrameDone(false, false, due - now());
        ++frames;
    }
    EXPECT_LT(now() - due, 1e-6) << "the change showed late";
    EXPECT_LT(frames, int(3.0 / StillScreen::kLongestWait) + 20) << "frames built while nothing changed";
}

// The menu's music wants a refill about twice a second. A still screen wakes for it and feeds the
// streams without building a frame; frames still come at least every longest wait (an unannounced
// timer's change shows that late at most), and a control's change is built when it is due, also
// between two refills.
TEST(StillScreen, TheSoundsRefillAloneIsFedWithoutAFrame) {
    platform::ManualTimeSource clock(1000000000);
    StillScreen still(&clock);
    const auto now = [&] { return double(clock.GetCounter()) / double(clock.GetFrequency()); };
    constexpr double kRefill = 0.45;
    const double start = now(), due = start + 7.3;
    still.FrameDone(true, false, due - now(), kRefill);
    int frames = 0, feeds = 0;
    double lastFrame = start, lastFeed = start, longestGap = 0, longestFeedGap = 0;
    bool dueBuilt = false;
    while (now() < start + 10) {
        clock.AdvanceSeconds(std::max(still.WaitSeconds(), kFrame));
        if (still.FeedDueAlone()) {
            ++feeds;
            still.Fed(kRefill);
        } else {
            ++frames;
            longestGap = std::max(longestGap, now() - lastFrame);
            lastFrame = now();
            dueBuilt = dueBuilt || std::abs(now() - due) < 1e-6;
            still.FrameDone(false, false, now() < due ? due - now() : StillScreen::kNoChangeComing, kRefill);
        }
        longestFeedGap = std::max(longestFeedGap, now() - lastFeed);
        lastFeed = now();
    }
    EXPECT_TRUE(dueBuilt) << "the announced change was not built when due";
    EXPECT_LE(longestGap, StillScreen::kLongestWait + 1e-6) << "a frame came later than the longest wait";
    EXPECT_LE(longestFeedGap, kRefill + 1e-6) << "the streams waited past their refill";
    // The frames of the first settling, then one a longest wait and the announced one.
    EXPECT_LT(frames, int(StillScreen::kStillAfter / kFrame + 10 / StillScreen::kLongestWait) + 4)
        << "refills built frames";
    EXPECT_GT(feeds, 8) << "the refills were not fed on their own";
}
