// The swimming engine: random waypoints, segments that end on their waypoints, the turn, the
// swim cycles, the drawing rule; segments and turns that take no time; the decorative fish.
#include "hiddenobject/fish/FishBase.h"
#include "hiddenobject/fish/SimpleFishControl.h"

#include "core/math/Math.h"
#include "engine/render/RenderDevice.h"
#include "gui/framework/ControlContainer.h"
#include "hiddenobject/support/FishFixture.h"

#include <cmath>

namespace {

using Lines = std::vector<std::string>;

class FishBaseTest : public FishFixture {
protected:
    void SetUp() override {
        FishFixture::SetUp();
        AddAnimation("side", 8);
        AddAnimation("front", 5);
        Math::seedRandom(7);
    }
    // A fish swimming through the points given, then at random.
    std::unique_ptr<FishBase> Along(std::initializer_list<FPoint> points, float speed = 100) {
        std::unique_ptr<FishBase> fish = MakeFish(Description(speed));
        for (const FPoint& p : points) fish->AddWaypoint(p, "");
        fish->Init();
        return fish;
    }
    static void ExpectAt(const FPoint& p, float x, float y) {
        EXPECT_NEAR(p.GetX(), x, 1e-3) << p.GetX() << "," << p.GetY();
        EXPECT_NEAR(p.GetY(), y, 1e-3) << p.GetX() << "," << p.GetY();
    }
};

// Each long update ends one segment (or one turn), so the chain of waypoints shows.
TEST_F(FishBaseTest, RandomWaypointsKeepTheirDistanceAndSlopeInsideTheRectangle) {
    std::unique_ptr<FishBase> fish = Along({});
    const float slope = std::tan(30 * Math::PI / 180);
    int segments = 0;
    for (int i = 0; i < 300; ++i) {
        const FPoint a = fish->GetFromPoint(), b = fish->GetToPoint();
        const float dx = std::fabs(b.GetX() - a.GetX()), dy = std::fabs(b.GetY() - a.GetY());
        EXPECT_GE(dx, 100.0f) << i;
        EXPECT_LE(dy, slope * dx + 1e-3f) << i;
        EXPECT_TRUE(b.GetX() >= 0 && b.GetX() < 400 && b.GetY() >= 0 && b.GetY() <= 200) << i;
        const FPoint before = fish->GetToPoint();
        fish->Update(100.0f);
        segments += fish->GetFromPoint() == before ? 1 : 0;
    }
    EXPECT_GT(segments, 100);
    EXPECT_EQ(ReportLines(), Lines{});
}

// The position lags an update: each update places the fish where the previous one left it.
TEST_F(FishBaseTest, ASegmentEndsOnItsWaypointAndTheRestOfTheStepIsNotCarried) {
    std::unique_ptr<FishBase> fish = Along({{0, 100}, {100, 100}, {200, 100}, {300, 100}});
    fish->Update(0.5f);
    ExpectAt(fish->GetPosition(), 0, 100);
    fish->Update(1.0f);  // 0.5 s too much: the segment ends at (100, 100)
    ExpectAt(fish->GetPosition(), 100, 100);
    ExpectAt(fish->GetFromPoint(), 100, 100);
    fish->Update(0.25f);
    ExpectAt(fish->GetPosition(), 100, 100);
    fish->Update(0.25f);
    ExpectAt(fish->GetPosition(), 125, 100);
}

// A reversal at (200, 100) plays the 5 front frames once in 5 / 25 s at any speed, bulging out
// along u = (2, 0) by D / 8 at its peak, D being the distance swum in that time.
TEST_F(FishBaseTest, AReversalPlaysTheFrontAnimationOnceBulgingPastTheWaypoint) {
    for (float speed : {100.0f, 400.0f}) {
        std::unique_ptr<FishBase> fish = Along({{0, 100}, {200, 100}, {0, 100}, {200, 100}}, speed);
        fish->Update(200 / speed);
        ASSERT_TRUE(fish->IsTurning()) << speed;
        ExpectAt(fish->GetPosition(), 200, 100);
        EXPECT_EQ(Shown(*fish), FrameOf("front", 0));
        fish->Update(0.02f);  // a tenth of the turn: steps in the middle of the frames
        std::vector<Texture*> frames;
        for (int i = 0; i < 4; ++i) {
            fish->Update(0.04f);
            frames.push_back(Shown(*fish));
        }
        EXPECT_EQ(frames,
            (std::vector<Texture*>{FrameOf("front", 1), FrameOf("front", 2), FrameOf("front", 3), FrameOf("front", 4)}))
            << speed;
        const float d = 0.2f * speed;  // 0.18 s: the bulge is on its way back
        EXPECT_NEAR(fish->GetPosition().GetX(), 200 + 2 * d / 8 * std::sin(Math::PI * 0.9f), 0.01) << speed;
        fish->Update(0.04f);
        EXPECT_FALSE(fish->IsTurning()) << speed;
        ExpectAt(fish->GetFromPoint(), 200, 100);
        ExpectAt(fish->GetPosition(), 200, 100);
    }
}

// Equal x counts as rightward: up and then right is no reversal, up and then left is one.
TEST_F(FishBaseTest, AWaypointStraightAboveCountsAsRightward) {
    std::unique_ptr<FishBase> right = Along({{100, 0}, {100, 50}, {200, 50}, {300, 50}});
    right->Update(0.5f);
    EXPECT_FALSE(right->IsTurning());
    ExpectAt(right->GetFromPoint(), 100, 50);
    std::unique_ptr<FishBase> left = Along({{100, 0}, {100, 50}, {0, 50}, {-100, 50}});
    left->Update(0.5f);
    EXPECT_TRUE(left->IsTurning());
}

// Twice the time scale covers the same path and frames in half the time; a segment of 2 s is 50
// frames, stretched to 7 whole cycles of 8: it ends on the cycle's last frame.
TEST_F(FishBaseTest, ATimeScaleOfTwoKeepsWholeCycles) {
    std::unique_ptr<FishBase> normal = Along({{0, 100}, {200, 100}, {400, 100}, {600, 100}});
    std::unique_ptr<FishBase> fast = Along({{0, 100}, {200, 100}, {400, 100}, {600, 100}});
    fast->SetTimeScale(2.0f);
    for (int i = 0; i < 15; ++i) {
        normal->Update(0.125f);
        fast->Update(0.0625f);
        EXPECT_EQ(Shown(*normal), Shown(*fast)) << i;
        EXPECT_EQ(normal->GetPosition(), fast->GetPosition()) << i;
    }
    normal->Update(0.1f);  // 1.975 s: frame 55 of 56
    EXPECT_EQ(Shown(*normal), FrameOf("side", 7));
}

// A segment of 2 s is 7 cycles: through the first six the fish keeps the segment's direction,
// in the last it turns its nose by the part of the cycle swum towards the next segment's.
TEST_F(FishBaseTest, TheLastCycleOfASegmentTiltsIntoTheNext) {
    std::unique_ptr<FishBase> fish = Along({{0, 100}, {200, 100}, {400, 200}, {600, 200}});
    for (int i = 0; i < 3; ++i) fish->Update(0.5f);
    EXPECT_EQ(fish->GetAngle(), 0.0f);  // 0.75 of the way: before the last cycle
    fish->Update(0.4f);                 // 0.95: 0.65 of the last cycle
    const float tilt = fish->GetAngle();
    fish->Update(0.2f);  // over the waypoint: the next segment
    fish->Update(0.1f);
    ExpectAt(fish->GetFromPoint(), 200, 100);
    const float next = fish->GetAngle();
    EXPECT_NEAR(std::fabs(next), std::atan(0.5f), 1e-4);
    EXPECT_NEAR(tilt, next * (0.95f - 6.0f / 7.0f) * 7.0f, 1e-4);
}

// Facing left the picture stands as drawn; swimming right it is mirrored: the picture's left
// edge is on the right.
TEST_F(FishBaseTest, NothingIsDrawnBeforeTheFirstUpdateAndRightwardIsMirrored) {
    std::unique_ptr<FishBase> left = Along({{300, 100}, {100, 100}, {0, 100}, {-100, 100}});
    drawing.gpu->ClearRecord();
    left->Draw();
    EXPECT_TRUE(DrawnQuads().empty());
    left->Update(0.0f);
    left->Draw();
    ASSERT_EQ(DrawnQuads().size(), 1u);
    EXPECT_NEAR(PictureLeftEdgeX(), 300 - 16, 1e-3);
    std::unique_ptr<FishBase> right = Along({{100, 100}, {300, 100}, {400, 100}, {500, 100}});
    right->Update(0.0f);
    drawing.gpu->ClearRecord();
    right->Draw();
    ASSERT_EQ(DrawnQuads().size(), 1u);
    EXPECT_NEAR(PictureLeftEdgeX(), 100 + 16, 1e-3);
    EXPECT_EQ(ReportLines(), Lines{});
}

// A repeated waypoint, an update of 0, a segment too short for one frame and a turn without
// frames would divide by zero: each is over at once or keeps its direction, and no coordinate is
// ever not a number.
TEST_F(FishBaseTest, SegmentsAndTurnsThatTakeNoTimeAreOverAtOnce) {
    std::unique_ptr<FishBase> repeated = Along({{50, 50}, {50, 50}, {150, 50}, {250, 50}});
    repeated->Update(0.0f);
    ExpectAt(repeated->GetFromPoint(), 50, 50);
    ExpectAt(repeated->GetToPoint(), 150, 50);
    ExpectAt(repeated->GetPosition(), 50, 50);
    repeated->Update(0.5f);
    ExpectAt(repeated->GetPosition(), 50, 50);
    repeated->Update(0.25f);
    ExpectAt(repeated->GetPosition(), 100, 50);

    // One unit at 100 a second is a quarter of a frame: no cycle, and the angle stays the
    // segment's own.
    std::unique_ptr<FishBase> tiny = Along({{0, 0}, {1, 1}, {100, 1}, {200, 1}});
    tiny->Update(0.009f);
    EXPECT_FLOAT_EQ(tiny->GetAngle(), Math::PI / 4);

    std::unique_ptr<FishBase> noTurn = MakeFish(Description(100,
        "x='0' y='0' width='400' height='200' "
        "minDistX='100' maxAngleDegrees='30'",
        "side", "nowhere"));
    reports.Clear();
    for (const FPoint& p : {FPoint(0, 100), FPoint(200, 100), FPoint(0, 100), FPoint(200, 100)})
        noTurn->AddWaypoint(p, "");
    noTurn->Init();
    noTurn->Update(2.0f);  // reaches (200, 100) and turns in no time
    EXPECT_FALSE(noTurn->IsTurning());
    ExpectAt(noTurn->GetFromPoint(), 200, 100);
    ExpectAt(noTurn->GetPosition(), 200, 100);
    noTurn->Update(1.0f);
    ExpectAt(noTurn->GetPosition(), 200, 100);
    noTurn->Update(1.0f);  // back at (0, 100), turned again
    EXPECT_FALSE(noTurn->IsTurning());
    ExpectAt(noTurn->GetPosition(), 0, 100);
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(FishBaseTest, ADescriptionThatCannotSwimIsReported) {
    MakeFish(Description(0));
    const Lines zeroSpeed = ReportLines();
    ASSERT_EQ(zeroSpeed.size(), 1u);
    EXPECT_NE(zeroSpeed[0].find("speed > 0"), std::string::npos) << zeroSpeed[0];
    reports.Clear();
    MakeFish(Description(100, "x='0' y='0' width='200' height='200' minDistX='100' maxAngleDegrees='30'"));
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: 2 * _minDistX < _swimRect.width"});
}

// The control's fish swims in the control's frame and draws nothing before its first update.
TEST_F(FishBaseTest, ADecorativeFishSwimsInItsControlsPlace) {
    LoadScreen("<ControlContainer><SimpleFishControl><position x='100' y='200'/>" +
               Description(60, "x='0' y='0' width='300' height='100' minDistX='100' maxAngleDegrees='20'") +
               "</SimpleFishControl></ControlContainer>");
    ASSERT_EQ(ReportLines(), Lines{});
    auto* control = dynamic_cast<SimpleFishControl*>(Screen()->GetRootControl().operator->());
    ASSERT_NE(control, nullptr);
    Draw();
    EXPECT_TRUE(DrawnQuads().empty());
    Update(0.5f);
    Draw();
    const std::vector<DrawnQuad> quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 1u);
    const FPoint p = control->GetFish().GetPosition();
    EXPECT_NEAR((quads[0].left + quads[0].right) / 2, 100 + p.GetX(), 0.5);
    EXPECT_NEAR((quads[0].bottom + quads[0].top) / 2, 200 + p.GetY(), 0.5);
}

}  // namespace
