// A fish kind's body animations: the side views read in an unbroken row, the frame for a phase
// taken round, the animation names (an extra view the kind lacks is refused); the swim phase
// along a leg, the swim figures, the body's points under the mirror and the turn; the range and
// mouse-reaction texts; the landing net's two halves.
#include "aquarium/fish/FishTest.h"

#include "aquarium/fish/FishAnimation.h"
#include "aquarium/fish/FishParsers.h"
#include "aquarium/fish/LandingNet.h"

#include <cmath>
#include <limits>

namespace {

class AnimationSetTest : public FishTest {
protected:
    // A set whose animations element has the attributes given.
    FishAnimation Read(const std::string& animations) {
        return FishAnimation(ReadElement("<fish><animations " + animations + "/></fish>"));
    }
    static int FrameOf(FishAnimation& set, float phase, int baseWidth) {
        const UsingPointer<Texture> frame = set.GetFrame(phase);
        return frame == NULL ? -1 : frame->GetRectangle().width - baseWidth;
    }
};

TEST_F(AnimationSetTest, ExtraSideViewsAreReadUpToTheFirstGapAndAnOutOfRangeFigureIsRefused) {
    AddFishAnimation("a_side", 2, 40);
    AddFishAnimation("a_side1", 2, 50);
    AddFishAnimation("a_side3", 2, 70);
    AddFishAnimation("a_turn", 2, 90);
    FishAnimation set = Read("side='a_side' side_1='a_side1' side_3='a_side3' front='a_turn' back='a_turn'");
    EXPECT_EQ(set.GetSideCount(), 2);  // side_3 is not read: side_2 is missing
    EXPECT_EQ(FrameOf(set, 0, 40), 0);
    set.SetAnimation("side_swim_1");
    EXPECT_EQ(FrameOf(set, 0, 50), 0);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    // A figure the kind has no view for, and a name that is none, leave the animation shown.
    for (const char* name : {"side_swim_2", "side_swim_3", "dance"}) {
        reports.Clear();
        set.SetAnimation(name);
        EXPECT_EQ(set.GetAnimationName(), "side_swim_1") << name;
        EXPECT_EQ(FrameOf(set, 0, 50), 0) << name;
        EXPECT_EQ(reports.Texts().size(), 1u) << name;
    }
    set.SetAnimation("front_turn");
    EXPECT_EQ(FrameOf(set, 0, 90), 0);
}

TEST_F(AnimationSetTest, APhaseIsTakenRoundIntoOneTurnBeforeTheFrameIsChosen) {
    AddFishAnimation("b_side", 4, 40);
    FishAnimation set = Read("side='b_side' front='b_side' back='b_side'");
    const struct {
        float phase;
        int frame;
    } cases[] = {{0.0f, 0}, {0.3f, 1}, {0.75f, 3}, {1.0f, 0}, {-0.25f, 3}, {2.5f, 2}, {-1e-9f, 3},
        {std::numeric_limits<float>::quiet_NaN(), 0}, {std::numeric_limits<float>::infinity(), 0}};
    for (const auto& c : cases) EXPECT_EQ(FrameOf(set, c.phase, 40), c.frame) << c.phase;
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(AnimationSetTest, AMissingAnimationIsReportedAndDrawsNothing) {
    FishAnimation set = Read("side='nowhere' front='nowhere' back='nowhere'");
    EXPECT_FALSE(reports.Texts().empty());
    EXPECT_EQ(set.GetFrame(0.5f) == NULL, true);
}

TEST(FishParsers, RangesAndMouseReactions) {
    const struct {
        const char* text;
        float min, max;
    } ranges[] = {
        {"7", 7, 7}, {"1..5", 1, 5}, {"3..4", 3, 4}, {"10..200", 10, 200}, {"abc", 0, 0}, {"3..x", 3, 0}, {"3.", 3, 0}};
    for (const auto& r : ranges) {
        float min = -1, max = -1;
        ParseRange(r.text, min, max);
        EXPECT_EQ(min, r.min) << r.text;
        EXPECT_EQ(max, r.max) << r.text;
    }
    const struct {
        const char* text;
        int action;
    } actions[] = {
        {"run_away", 1}, {"run_away_on_click", 2}, {"love", 3}, {"look", 4}, {"Love", 0}, {"", 0}, {"hide", 0}};
    for (const auto& a : actions) EXPECT_EQ(ParseMouseAction(a.text), a.action) << a.text;
}

TEST_F(AnimationSetTest, TheNetsHalvesAreDrawnAroundTheFishAndASecondBackHalfIsReported) {
    const struct {
        const char* name;
        int width, height;
    } parts[] = {{"sa4ok", 30, 20}, {"sa4ok_up", 31, 20}, {"net", 32, 10}, {"net_up", 33, 10}};
    for (const auto& part : parts) AddTexture(part.name, part.width, part.height, [](int, int) { return 0xFFFFFFFFu; });
    LandingNet net;
    net.SetPosition(FPoint(200.0f, 100.0f));
    const auto drawn = [this](const std::function<void()>& draw) { return DrawnBy(draw); };
    // Each half: the rim 45 below the corner 65 left of and 25 below the net's place, then the net.
    std::vector<DrawnQuad> back = drawn([&] { net.DrawBack(); });
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].left, 135);
    EXPECT_EQ(back[0].bottom, 30);
    EXPECT_EQ(back[0].right - back[0].left, 32);
    EXPECT_EQ(back[1].left, 135);
    EXPECT_EQ(back[1].bottom, 75);
    EXPECT_EQ(back[1].right - back[1].left, 30);
    std::vector<DrawnQuad> front = drawn([&] { net.DrawFront(); });
    ASSERT_EQ(front.size(), 2u);
    EXPECT_EQ(front[0].right - front[0].left, 33);
    EXPECT_EQ(front[1].right - front[1].left, 31);
    EXPECT_TRUE(drawn([&] { net.DrawFront(); }).empty());  // no back half waits
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    drawn([&] { net.DrawBack(); });
    drawn([&] { net.DrawBack(); });
    ASSERT_EQ(reports.Texts().size(), 1u);
    EXPECT_NE(reports.Texts().front().find("!_back"), std::string::npos);
}

// A flat leg 3.5 swim cycles long: two whole cycles, then the last one stretched over 1.5.
TEST_F(AnimationSetTest, TheLastSwimCycleOfALegStretchesToItsEnd) {
    AddPlainKind("Plain");  // 30 per cycle
    LoadScreen(Scene());
    ProbeWay fish(Tank(), Kind("Plain"));
    // The leg's length counts 0.99 of its width.
    fish.PutOnLeg(FishPoint(100, 300, 280), FishPoint(100 + 105 / 0.99f, 300, 280));
    ASSERT_NEAR(fish._length, 105.0f, 0.01f);
    const struct {
        float swum;
        int cycle;
        float phase;
    } cases[] = {{15, 0, 0.5f}, {45, 1, 0.5f}, {60, 2, 0.0f}, {82.5f, 2, 0.5f}, {105, 2, 1.0f}};
    for (const auto& c : cases) {
        // The arc swum is the part of the leg's whole width that travelled is of its length.
        fish._travelled = c.swum * 0.99f;
        int cycle = -1, count = -1;
        EXPECT_NEAR(fish.GetSwimPhase(&cycle, &count), c.phase, 0.001f) << c.swum;
        EXPECT_EQ(cycle, c.cycle) << c.swum;
        EXPECT_EQ(count, 3) << c.swum;
    }
}

// With four side views a leg of five cycles plays three figures: the first two cycles, then the
// one before the last, and the plain view in the last.
TEST_F(AnimationSetTest, FourSideViewsPlayTheirFiguresAtTheirCycles) {
    for (int n = 0; n < 4; ++n) AddFishAnimation("Four_side" + std::to_string(n), 4, 40 + 10 * n);
    AddFishAnimation("Four_turn", 4, 90);
    AddKind("Four",
        "side='Four_side0' side_1='Four_side1' side_2='Four_side2' side_3='Four_side3' front='Four_turn' "
        "back='Four_turn' shadow='Four_side0'",
        FishInfo());
    LoadScreen(Scene());
    ProbeWay fish(Tank(), Kind("Four"));
    fish.PutOnLeg(FishPoint(600, 300, 280), FishPoint(600 - 156 / 0.99f, 300, 280));
    fish._cycles = 5;
    fish._swimFigure = 0;
    const struct {
        const char* animation;
        int width;  // of its first frame
    } expected[] = {
        {"side_swim_1", 50}, {"side_swim_2", 60}, {"side_swim_2", 60}, {"side_swim_3", 70}, {"side_swim", 40}};
    for (int cycle = 0; cycle < 5; ++cycle) {
        fish._travelled = (30.0f * float(cycle) + 1.0f) * 0.99f;  // early in the cycle: its first frame
        const DrawnQuad body = DrawnBy([&] { fish.DrawBody(); }).back();
        EXPECT_EQ(fish.GetAnimationName(), expected[cycle].animation) << cycle;
        EXPECT_EQ(body.right - body.left, expected[cycle].width) << cycle;
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A point of the body: as drawn facing left, mirrored facing right; while turning, mirrored back
// about the body's drift and turned half round.
TEST_F(AnimationSetTest, APointOfTheBodyFollowsTheMirrorAndTheTurn) {
    AddPlainKind("Plain");
    LoadScreen(Scene());
    ProbeWay fish(Tank(), Kind("Plain"));
    const FPoint point(10.0f, 5.0f);
    const struct {
        float fromX, toX;
        bool turning;
        float x, y;
    } cases[] = {
        {400, 100, false, 10, 5}, {100, 400, false, -10, 5}, {100, 400, true, -14, 5}, {400, 100, true, 14, 5}};
    for (const auto& c : cases) {
        fish.PutOnLeg(FishPoint(c.fromX, 300, 280), FishPoint(c.toX, 300, 280));
        fish._turnTimer = 0;
        const FPoint wobble = fish.GetBodyOffset(FPoint(0.0f, 0.0f));
        fish._turnTimer = c.turning ? 0.5f : 0.0f;
        fish._turnShift = 4.0f;
        const FPoint offset = fish.GetBodyOffset(point) - wobble;
        EXPECT_NEAR(offset.GetX(), c.x, 0.001f) << c.fromX << " " << c.turning;
        EXPECT_NEAR(offset.GetY(), c.y, 0.001f) << c.fromX << " " << c.turning;
    }
}

}  // namespace
