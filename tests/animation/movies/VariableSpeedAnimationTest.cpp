// Frames counted at a changing speed: the mean speed of a step, the four play modes, a source of
// one frame or none, and the modes' faults.
#include "animation/movies/MovieFixture.h"

#include "animation/movies/resources/VariableSpeedAnimationService.h"

#include <limits>
#include <vector>

namespace {

class VariableSpeedAnimationTest : public MovieFixture {
protected:
    // A source of that many frames (no pictures: only the count is read).
    ObjectSmartPointer<MovieEditorAnimationResource> Source(int frames) {
        ObjectSmartPointer<MovieEditorAnimationResource> source(new MovieEditorAnimationResource());
        source->frames.Assign(frames, nullptr);
        return source;
    }
};

TEST_F(VariableSpeedAnimationTest, TheFramesFollowTheMeanSpeedOfEachStep) {
    struct Case {
        float startSpeed, dt, newSpeed;
        int frame;
        float phase;
    } cases[] = {
        {10, 0.25f, 10, 2, 0.5f},  // 2.5 frames
        {20, 0.1f, 0, 1, 0.0f},    // falling from 20 to 0: a mean of 10
        {8, 0.125f, 40, 3, 0.0f},  // a fast speed passes several frames in one step
        {8, 0.125f, -8, 0, 0.0f},  // no progress
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startSpeed);
        const auto source = Source(10);
        VariableSpeedAnimationService service(source, c.startSpeed);
        service.SetPlayMode(4);
        service.Update(c.dt, c.newSpeed);
        EXPECT_EQ(service.GetCurrentFrame(), c.frame);
        EXPECT_NEAR(service.GetPhase(), c.phase, 1e-5f);
    }
    EXPECT_TRUE(reports.Texts().empty());
}

// A start speed of 0 is reported and used as given: a step rising to 20 over 0.1 s moves one frame.
TEST_F(VariableSpeedAnimationTest, ASpeedRisingFromZeroMovesByItsMean) {
    const auto source = Source(4);
    VariableSpeedAnimationService service(source, 0);
    EXPECT_TRUE(reports.Contains("startSpeed > 0.0f"));
    service.SetPlayMode(4);
    service.Update(0.1f, 20);
    EXPECT_EQ(service.GetCurrentFrame(), 1);
}

TEST_F(VariableSpeedAnimationTest, EachModeRunsItsSequence) {
    struct Case {
        int mode;
        std::vector<int> frames;  // after each of eight steps of one frame
        bool playing;
    } cases[] = {
        {0, {1, 2, 3, 3, 3, 3, 3, 3}, false},
        {4, {1, 2, 3, 0, 1, 2, 3, 0}, true},
        {6, {1, 2, 3, 2, 1, 0, 1, 2}, true},
        {2, {1, 2, 3, 2, 1, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const auto source = Source(4);
        VariableSpeedAnimationService service(source, 8);
        service.SetPlayMode(c.mode);
        std::vector<int> frames;
        for (int step = 0; step < 8; ++step) {
            service.Update(0.125f, 8);
            frames.push_back(service.GetCurrentFrame());
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(service.IsPlaying(), c.playing);
    }
    EXPECT_TRUE(reports.Texts().empty());
}

// Many frames in one step land where as many steps of one frame land, in every mode, and leave
// the direction of a ping-pong such that the following steps agree as well.
TEST_F(VariableSpeedAnimationTest, ManyFramesInOneStepLandWhereSingleFramesDo) {
    for (int mode : {0, 2, 4, 6}) {
        for (int frames : {1, 2, 3, 4, 5, 6, 7, 13, 1001}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << frames << " frames a step");
            const auto source = Source(4);
            VariableSpeedAnimationService fast(source, 8.0f * frames), slow(source, 8);
            fast.SetPlayMode(mode);
            slow.SetPlayMode(mode);
            for (int step = 0; step < 3; ++step) {
                fast.Update(0.125f, 8.0f * frames);
                for (int frame = 0; frame < frames; ++frame) slow.Update(0.125f, 8);
                ASSERT_EQ(fast.GetCurrentFrame(), slow.GetCurrentFrame()) << "after step " << step;
                ASSERT_EQ(fast.IsPlaying(), slow.IsPlaying()) << "after step " << step;
            }
            // A single run that ended keeps the frames it did not take.
            if (mode == 0 && frames == 13) {
                EXPECT_NEAR(fast.GetPhase(), 10.0f, 1e-4f);
            }
        }
    }
    // A run started again on its last frame goes back to the first and runs to the end once more.
    const auto source = Source(4);
    VariableSpeedAnimationService service(source, 8);
    service.SetPlayMode(0);
    service.Update(0.375f, 8);  // three frames: the end, with nothing left over
    ASSERT_EQ(service.GetCurrentFrame(), 3);
    ASSERT_FALSE(service.IsPlaying());
    service.SetPlaying(true);
    service.Update(0.125f, 8);
    EXPECT_EQ(service.GetCurrentFrame(), 0);
    EXPECT_TRUE(service.IsPlaying());
    service.Update(0.5f, 8);
    EXPECT_EQ(service.GetCurrentFrame(), 3);
    EXPECT_FALSE(service.IsPlaying());
    EXPECT_TRUE(reports.Texts().empty());
}

// A billion frames a second used to be counted off one at a time: the step never ended. A speed
// beyond any number leaves the frame where it is.
TEST_F(VariableSpeedAnimationTest, AnEnormousSpeedTakesItsFramesAtOnce) {
    const auto source = Source(4);
    for (int mode : {0, 2, 4, 6}) {
        SCOPED_TRACE(mode);
        VariableSpeedAnimationService service(source, 1e9f);
        service.SetPlayMode(mode);
        for (int step = 0; step < 3; ++step) service.Update(0.02f, 1e30f);
        EXPECT_GE(service.GetCurrentFrame(), 0);
        EXPECT_LE(service.GetCurrentFrame(), 3);
        EXPECT_EQ(service.IsPlaying(), mode == 4 || mode == 6);
    }
    VariableSpeedAnimationService endless(source, 8);
    endless.SetPlayMode(4);
    endless.Update(0.125f, 8);
    endless.Update(0.125f, std::numeric_limits<float>::infinity());
    EXPECT_EQ(endless.GetCurrentFrame(), 1);
    EXPECT_FLOAT_EQ(endless.GetPhase(), 0.0f);
    EXPECT_TRUE(reports.Texts().empty());
}

// A new mode rewinds a finished run but does not start it again; a stop keeps the frame and a
// start goes on from it.
TEST_F(VariableSpeedAnimationTest, AModeRewindsWithoutRestarting) {
    const auto source = Source(4);
    VariableSpeedAnimationService service(source, 8);
    service.SetPlayMode(0);
    for (int step = 0; step < 4; ++step) service.Update(0.125f, 8);
    ASSERT_FALSE(service.IsPlaying());
    service.SetPlayMode(0);
    EXPECT_EQ(service.GetCurrentFrame(), 0);
    service.Update(0.125f, 8);
    EXPECT_EQ(service.GetCurrentFrame(), 0);
    EXPECT_FALSE(service.IsPlaying());

    service.SetPlaying(true);
    service.Update(0.125f, 8);
    EXPECT_EQ(service.GetCurrentFrame(), 1);
    service.SetPlaying(false);
    service.Update(0.125f, 8);
    EXPECT_EQ(service.GetCurrentFrame(), 1);
}

TEST_F(VariableSpeedAnimationTest, AnUnknownModeIsReportedAndChangesNothing) {
    const auto source = Source(4);
    VariableSpeedAnimationService service(source, 8);
    service.SetPlayMode(4);
    service.Update(0.25f, 8);
    service.SetPlayMode(3);
    EXPECT_EQ(reports.Count(), 1u);
    EXPECT_TRUE(reports.Contains("Assertion failed: false"));
    EXPECT_EQ(service.GetCurrentFrame(), 2);
    service.Update(0.25f, 8);  // still the loop
    EXPECT_EQ(service.GetCurrentFrame(), 0);
}

// One frame never moves; no frames at all (an unknown id) is reported once and stays on 0.
TEST_F(VariableSpeedAnimationTest, ASourceOfOneFrameOrNoneStandsStill) {
    const auto one = Source(1);
    VariableSpeedAnimationService single(one, 30);
    single.SetPlayMode(6);
    for (int step = 0; step < 5; ++step) single.Update(0.5f, 30);
    EXPECT_EQ(single.GetCurrentFrame(), 0);
    EXPECT_TRUE(reports.Texts().empty());

    for (const ObjectSmartPointer<MovieEditorAnimationResource>& none :
        {Source(0), ObjectSmartPointer<MovieEditorAnimationResource>()}) {
        reports.Clear();
        VariableSpeedAnimationService empty(none, 30);
        empty.SetPlayMode(4);
        for (int step = 0; step < 5; ++step) empty.Update(0.5f, 30);
        EXPECT_EQ(empty.GetCurrentFrame(), 0);
        EXPECT_EQ(reports.Count(), 1u);
        EXPECT_TRUE(reports.Contains("_firstFrame < _lastFrame"));
    }
}

}  // namespace
