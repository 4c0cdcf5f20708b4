// Frames counted at a changing speed: the mean speed of a step, the four play modes, a source of
// one frame or none, and the modes' faults.
#include "animation/movies/MovieFixture.h"

#include "animation/movies/VariableSpeedAnimationService.h"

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
        {10, 0.25f, 10, 2, 0.5f},   // 2.5 frames
        {20, 0.1f, 0, 1, 0.0f},     // falling from 20 to 0: a mean of 10
        {8, 0.125f, 40, 3, 0.0f},   // a fast speed passes several frames in one step
        {8, 0.125f, -8, 0, 0.0f},   // no progress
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
        std::vector<int> frames;   // after each of eight steps of one frame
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
    service.Update(0.25f, 8);   // still the loop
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
