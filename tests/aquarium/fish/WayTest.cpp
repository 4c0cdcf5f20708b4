// How a fish swims its legs: a destination behind it is reached after a few more swim cycles and
// a turn; one too near across or too steep goes round a corner; depth changes only in turns; the
// fish keeps above the bottom; a precise leg brakes and eases out; a time budget speeds it up;
// the legs' arc lengths and slopes; and a leg of no length moves nothing into the numbers.
#include "aquarium/fish/FishTest.h"

#include "core/math/Math.h"

#include <cmath>

namespace {

class WayTest : public FishTest {
protected:
    void SetUp() override {
        FishTest::SetUp();
        AddPlainKind("Plain");      // maxAngle 45, turns of 1 s, 30 per swim cycle
        LoadScreen(SceneWith(""));  // x 50..750, invisible band 300..500
        fish.reset(new ProbeWay(Tank(), Kind("Plain")));
    }
    void TearDown() override {
        fish.reset();
        FishTest::TearDown();
    }
    // Frames of dt until the fish has arrived (or the frames run out); the number taken.
    int SwimToTheEnd(float dt = 0.1f, int frames = 1000) {
        for (int i = 0; i < frames; ++i)
            if (!fish->Move(dt)) return i;
        return frames;
    }

    std::unique_ptr<ProbeWay> fish;
};

// Swimming right from 100 to 600, at 200 with its phase at 0.4: the fish swims on 2.6 cycles (78)
// to 278 and then turns; nearer than that to its leg's end it first finishes the leg.
TEST_F(WayTest, ADestinationBehindIsReachedAfterTheSwimCyclesInHandAndATurn) {
    fish->PutOnLeg(FishPoint(100, 300, 280), FishPoint(600, 300, 280));
    fish->_position.x = 200;
    fish->_travelled = 100;
    fish->_phase = 1.4f;
    fish->SetDestination(FishPoint(50, 300, 280), -1, 0, false);
    EXPECT_NEAR(fish->GetPointB().x, 278, 0.01f);
    ASSERT_EQ(fish->_queue.size(), 1u);
    EXPECT_EQ(fish->_queue.front().where.x, 50);
    EXPECT_FALSE(fish->IsTurning());
    for (int i = 0; i < 100 && fish->GetPointB().x > 200; ++i) fish->Move(0.05f);
    EXPECT_TRUE(fish->IsTurning());
    EXPECT_EQ(fish->GetPointB().x, 50);
    EXPECT_NEAR(fish->GetPosition().x, 278, 0.01f);
    EXPECT_EQ(fish->GetAnimationName(), "front_turn");

    fish->_turnTimer = 0;
    fish->PutOnLeg(FishPoint(100, 300, 280), FishPoint(600, 300, 280));
    fish->_position.x = 550;
    fish->_phase = 0;
    fish->SetDestination(FishPoint(50, 300, 280), -1, 0, false);
    EXPECT_EQ(fish->GetPointB().x, 600);  // the leg is finished first
    EXPECT_EQ(fish->_queue.size(), 1u);
}

// 10 across: a corner 30 (a swim cycle) beyond the right-most or the left-most of the two x,
// by the coin; the second leg carries the rest of the time.
TEST_F(WayTest, ADestinationTooNearAcrossGoesRoundACorner) {
    bool seen[2] = {false, false};
    for (uint32_t seed = 1; seed < 50 && !(seen[0] && seen[1]); ++seed) {
        fish->PutOnLeg(FishPoint(100, 300, 280), FishPoint(300, 300, 280));
        fish->_position.x = 300;  // at the end of its leg
        fish->_turnTimer = 0;
        fish->_swimFigure = 0;
        Math::seedRandom(seed);
        fish->SetDestination(FishPoint(310, 300, 280), 7.0f, 0, false);
        const float corner = fish->GetPointB().x;
        ASSERT_TRUE(corner == 340 || corner == 270) << corner;
        seen[corner == 340 ? 0 : 1] = true;
        ASSERT_EQ(fish->_queue.size(), 1u);
        // ratio = from the start to the corner / both legs across: 40/70 or 30/70.
        EXPECT_NEAR(fish->_queue.front().time, corner == 340 ? 3.0f : 4.0f, 0.001f);
        EXPECT_EQ(fish->_queue.front().where.x, 310);
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

// Steeper than 45 degrees: the corner is where the rising line from the fish meets the falling
// line through the destination, pushed 100 beyond the ends when it lies within 100 of one (to the
// side nearer the middle of the tank, 400).
TEST_F(WayTest, ASteepDestinationGoesRoundACornerOnTheSteepestSlopes) {
    const struct {
        FishPoint from, to;
        float cornerX, cornerY;
    } cases[] = {
        {FishPoint(100, 50, 280), FishPoint(400, 650, 280), 550, 500},   // 150 beyond the destination
        {FishPoint(200, 100, 280), FishPoint(500, 500, 280), 650, 450},  // 50 beyond: pushed to 100 past 550
    };
    for (const auto& c : cases) {
        fish->PutOnLeg(FishPoint(c.from.x - 200, c.from.y, 280), c.from);
        fish->_position = c.from;
        fish->SetDestination(c.to, -1, 0, false);
        EXPECT_NEAR(fish->GetPointB().x, c.cornerX, 0.01f) << c.from.x;
        EXPECT_NEAR(fish->GetPointB().y, c.cornerY, 0.01f) << c.from.x;
        ASSERT_EQ(fish->_queue.size(), 1u);
        EXPECT_EQ(fish->_queue.front().where.x, c.to.x);
    }
}

// A fish that goes on in its direction keeps its depth; a turn takes it to the new depth, by at
// most zStep (40) inside the invisible band, and not at all when it may not change depth.
TEST_F(WayTest, DepthChangesOnlyInTurns) {
    const struct {
        float fromX, toX;    // the leg just swum
        float destinationX;  // the new destination, 60 levels nearer
        bool mayChangeDepth;
        int depth;
    } cases[] = {
        {100, 200, 400, true, 200},                               // on in the same direction
        {200, 100, 250, true, 260},                               // a turn outside the band
        {500, 400, 600, true, 240},                               // a turn inside the band: 40 at most
        {400, 300, 450, true, 240},                               // and on either end of it
        {400, 500, 350, true, 240}, {200, 100, 250, false, 200},  // a turn the fish may not change depth in
    };
    for (const auto& c : cases) {
        fish->PutOnLeg(FishPoint(c.fromX, 300, 200), FishPoint(c.toX, 300, 200));
        fish->_position.x = c.toX;  // the leg has ended
        fish->_swimFigure = 0;
        fish->mayChangeDepth = c.mayChangeDepth;
        fish->SetDestination(FishPoint(c.destinationX, 300, 260), -1, 0, false);
        EXPECT_EQ(fish->GetPointB().z, c.depth) << c.fromX << " " << c.mayChangeDepth;
        // The depth moves while the fish turns in place, and then stays.
        fish->Move(0.5f);
        if (fish->IsTurning()) {
            EXPECT_EQ(fish->GetPosition().x, c.toX);
            EXPECT_EQ(fish->GetPosition().z, 200 + (c.depth - 200) / 2) << c.fromX;
        }
        for (int i = 0; i < 10; ++i) fish->Move(0.1f);
        EXPECT_FALSE(fish->IsTurning());
        EXPECT_EQ(fish->GetPosition().z, c.depth) << c.fromX;
        SwimToTheEnd();
        EXPECT_EQ(fish->GetPosition().z, c.depth) << c.fromX;
    }
}

TEST_F(WayTest, AFishNeverSwimsBelowHeight30) {
    // Both ends at 35, leaving and arriving 60 degrees downwards: the curve sags far below.
    fish->PutOnLeg(FishPoint(100, 35, 280), FishPoint(500, 35, 280), -60, -60);
    float lowest = 1000;
    for (int i = 0; i < 200 && fish->Move(0.05f); ++i) lowest = std::min(lowest, fish->GetPosition().y);
    EXPECT_EQ(lowest, 30);
}

// A precise leg slows as (1 - p^3), brakes with an 11 s flare from 80 % of the leg on, and stays
// precise to its end while its mouth point is its end.
TEST_F(WayTest, APreciseLegSlowsDownAndEasesOut) {
    fish->PutOnLeg(FishPoint(0, 300, 280), FishPoint(100, 300, 280));
    fish->_position.x = 100;
    fish->SetDestination(FishPoint(400, 300, 280), -1, 0, true);
    fish->_mouthPoint = fish->GetPointB();
    const float length = fish->_length;
    fish->_travelled = length / 2;
    fish->Move(0.1f);
    EXPECT_NEAR(fish->_travelled - length / 2, (1 - 0.125f) * 100 * 0.1f, 0.001f);
    EXPECT_FALSE(fish->_stopFlare);
    fish->_travelled = length * 0.81f;
    fish->Move(0.1f);
    ASSERT_TRUE(fish->_stopFlare);
    int frames = 0;
    while (fish->Move(0.1f) && frames < 200) ++frames;
    EXPECT_NEAR(frames, 110, 2);  // the flare's 11 s
    EXPECT_FALSE(fish->IsPrecise());
    EXPECT_EQ(fish->GetPosition().x, 400);
}

// Its mouth point short of the leg's end, the fish stops braking once it passes the point.
TEST_F(WayTest, APreciseLegEndsEarlyPastItsMouthPoint) {
    fish->PutOnLeg(FishPoint(0, 300, 280), FishPoint(100, 300, 280));
    fish->_position.x = 100;
    fish->SetDestination(FishPoint(400, 300, 280), -1, 0, true);
    fish->_mouthPoint = FishPoint(360, 300, 280);
    int frames = 0;
    while (fish->IsPrecise() && frames < 200) {
        fish->Move(0.1f);
        ++frames;
    }
    EXPECT_FALSE(fish->IsPrecise());
    EXPECT_FALSE(fish->_stopFlare);
    EXPECT_GT(fish->GetPosition().x, 360);
    EXPECT_LT(frames, 60);
}

// A far leg with one second to swim it: the fish speeds up by twice its acceleration a second,
// up to 1.5 x its top speed.
TEST_F(WayTest, ATimeBudgetSpeedsTheFishUpToOneAndAHalfItsTopSpeed) {
    fish->_acceleration = 40;
    fish->_speed = 100;
    fish->PutOnLeg(FishPoint(0, 300, 280), FishPoint(60, 300, 280));
    fish->_position.x = 60;
    fish->SetDestination(FishPoint(740, 300, 280), 1.0f, 0, false);
    fish->Move(0.1f);
    EXPECT_NEAR(fish->GetSpeed(), 108, 0.001f);
    for (int i = 0; i < 60; ++i) fish->Move(0.1f);
    EXPECT_EQ(fish->GetSpeed(), 300);
}

TEST_F(WayTest, TheArcOfAStraightLegIsItsChord) {
    // Both ends on the slope of the line from (100, 100) to (400, 500).
    const float slope = std::atan(400.0f / 300.0f) * 180 / 3.1415925f;
    fish->PutOnLeg(FishPoint(100, 100, 280), FishPoint(400, 500, 280), slope, slope);
    EXPECT_NEAR(fish->CurveLength(0, 1, 0), 500, 0.05f);
    EXPECT_NEAR(fish->ChordLength(0, 1), 500, 0.05f);
    EXPECT_NEAR(fish->_length, 495, 0.05f);  // the last hundredth is not counted
}

// The slope is positive where the leg rises to the right or falls to the left (the body turns
// counter-clockwise); no width, no slope.
TEST_F(WayTest, TheSlopesSign) {
    const struct {
        float fromX, fromY, toX, toY;
        float rise;  // the slope of the heights, so that the curve is the chord
        int sign;
    } cases[] = {{100, 100, 400, 300, 33.69f, 1}, {100, 300, 400, 100, -33.69f, -1}, {400, 100, 100, 300, 33.69f, -1},
        {400, 300, 100, 100, -33.69f, 1}, {100, 100, 100, 300, 0, 0}};
    for (const auto& c : cases) {
        fish->PutOnLeg(FishPoint(c.fromX, c.fromY, 280), FishPoint(c.toX, c.toY, 280), c.rise, c.rise);
        for (float t : {0.0f, 0.5f, 0.9f})
            EXPECT_EQ(Math::sign(fish->GetAngle(t)), c.sign) << c.fromX << " " << c.fromY << " " << t;
    }
}

// A turn begun at a standstill has no speed to scale its pace by: it takes the slowest pace,
// turnTime / 0.75.
TEST_F(WayTest, ATurnBegunAtAStandstillTakesTheSlowestPace) {
    fish->PutOnLeg(FishPoint(300, 300, 200), FishPoint(200, 300, 200));
    fish->_position.x = 200;
    fish->_speed = 0;
    fish->SetDestination(FishPoint(500, 300, 240), -1, 0, false);
    ASSERT_TRUE(fish->IsTurning());
    for (int i = 0; i < 13; ++i) fish->Move(0.1f);
    EXPECT_TRUE(fish->IsTurning());
    fish->Move(0.1f);
    EXPECT_FALSE(fish->IsTurning());
    EXPECT_EQ(fish->GetPosition().z, 240);
}

// A fish before its first destination stands on a leg of no length, which counts as finished:
// it stays where it is, and a group it leads gets a number for its pace.
TEST_F(WayTest, ALegOfNoLengthIsFinished) {
    const FishPoint start = fish->GetPosition();
    fish->_groupValue =
        ObjectSmartPointer<PermanentVariable<Local, float>>(new PermanentVariable<Local, float>("test group"));
    fish->_joinNumber = 1;
    EXPECT_FALSE(fish->Move(0.1f));
    EXPECT_EQ(fish->GetPosition().x, start.x);
    EXPECT_EQ(fish->GetPosition().y, start.y);
    EXPECT_TRUE(std::isfinite(fish->_groupValue->GetValue()));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

}  // namespace
