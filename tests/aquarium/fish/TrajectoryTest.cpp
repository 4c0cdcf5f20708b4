// Where a fish swims next: a water plant when allowed and there is one, the tutorial's band, a
// point across (wrapping round the box), in the upper half of the heights, at a depth clear of
// the levels other fish hold; where new fish start; the perspective of the heights.
#include "aquarium/fish/FishTest.h"

#include "aquarium/fish/WaySwimmerControl.h"
#include "core/math/Math.h"
#include "core/storage/PermanentStorage.h"

#include <cmath>

namespace {

class TrajectoryTest : public FishTest {
protected:
    void SetUp() override {
        FishTest::SetUp();
        AddPlainKind("Plain");
    }
    // A fish of the kind in the scene of the screen.
    std::unique_ptr<ProbeWay> NewFish(const std::string& kind = "Plain") {
        return std::unique_ptr<ProbeWay>(new ProbeWay(Tank(), Kind(kind)));
    }
    // A seed whose next three draws are of this kind: the two floats of a destination's x and y,
    // then its depth step; picks the first seed whose step is the one given.
    static uint32_t SeedForDepthStep(int step) {
        for (uint32_t seed = 1; seed < 100000; ++seed) {
            Math::seedRandom(seed);
            Math::nextRandom();
            Math::nextRandom();
            if (Math::randomIntRange(-40, 40) == step) return seed;
        }
        return 0;
    }
};

TEST_F(TrajectoryTest, APlantDrawsTheFishOnlyWhenAllowedAndThenToJustAboveItsFoot) {
    LoadScreen(SceneWith("<StubClientControl name='P' kind='WaterPlant' x='222' y='100' key='0.5'/>"));
    std::unique_ptr<ProbeWay> fish = NewFish();
    const FishPoint from(400, 300, 200);
    bool used = true;
    const FishPoint free = fish->GetNextDestination(from, false, &used);
    EXPECT_FALSE(used);
    EXPECT_NE(free.x, 222);
    for (int i = 0; i < 20; ++i) {
        used = false;
        const FishPoint plant = fish->GetNextDestination(from, true, &used);
        EXPECT_TRUE(used);
        EXPECT_EQ(plant.x, 222);
        EXPECT_EQ(plant.z, 140);
        EXPECT_GE(plant.y, 30);
        EXPECT_LT(plant.y, 50);
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TrajectoryTest, WithoutPlantsNoDestinationIsAPlant) {
    LoadScreen(SceneWith(""));
    std::unique_ptr<ProbeWay> fish = NewFish();
    for (int i = 0; i < 20; ++i) {
        bool used = true;
        fish->GetNextDestination(FishPoint(400, 300, 200), true, &used);
        EXPECT_FALSE(used);
    }
}

TEST_F(TrajectoryTest, InTheTutorialEveryPlaceIsInTheFrontBand) {
    PermanentStorage::SetLocalBool("inTutorial", true);
    LoadScreen(SceneWith(""));
    std::unique_ptr<ProbeWay> fish = NewFish();
    const auto inBand = [](const FishPoint& p) {
        return p.z == 280 && 100 <= p.x && p.x < 700 && 100 <= p.y && p.y < 150;
    };
    EXPECT_TRUE(inBand(fish->GetPosition()));
    EXPECT_FALSE(DepthLevelTable::IsClaimed(280));  // no level is claimed in the tutorial
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(inBand(fish->GetNextDestination(FishPoint(400, 300, 10), false)));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// From x 150 in the box 100..700, a draw of x below 150 is moved minStep (200) left, to -50, and
// wraps round to 550.
TEST_F(TrajectoryTest, ADestinationTooNearAcrossMovesAwayAndWrapsRoundTheBox) {
    LoadScreen(SceneWith("", "minX='100' maxX='700'"));
    std::unique_ptr<ProbeWay> fish = NewFish();
    int checked = 0;
    for (uint32_t seed = 1; seed < 2000 && checked < 3; ++seed) {
        Math::seedRandom(seed);
        const float drawn = Math::randomRange(100, 700);
        if (drawn >= 150) continue;
        Math::seedRandom(seed);
        EXPECT_EQ(fish->GetNextDestination(FishPoint(150, 300, 200), false).x, 550) << drawn;
        ++checked;
    }
    EXPECT_EQ(checked, 3);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The box's heights are 40..560: destinations lie between the middle (300) and the top.
TEST_F(TrajectoryTest, DestinationsLieInTheUpperHalfOfTheHeights) {
    AddPlainKind("Flat", FishInfo("maxAngle='5'"));
    LoadScreen(SceneWith(""));
    std::unique_ptr<ProbeWay> fish = NewFish("Flat");
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(fish->GetNextDestination(FishPoint(400, 50, 200), false).y, 300);
        EXPECT_EQ(fish->GetNextDestination(FishPoint(400, 700, 200), false).y, 560);
    }
}

// From level 100 with 101..139 held, a draw of 130 halves towards 100 (115, 107, 103, 101) and,
// ending within 2 of it on a held level, stays at 100.
TEST_F(TrajectoryTest, ADepthHeldByOthersIsHalvedTowardsTheFishsOwn) {
    LoadScreen(SceneWith(""));
    std::unique_ptr<ProbeWay> fish = NewFish();
    for (int level = 101; level <= 139; ++level) DepthLevelTable::Claim(level);
    const uint32_t seed = SeedForDepthStep(30);
    ASSERT_NE(seed, 0u);
    Math::seedRandom(seed);
    EXPECT_EQ(fish->GetNextDestination(FishPoint(400, 300, 100), false).z, 100);
    // A free level is taken as drawn.
    DepthLevelTable::Release(130);
    Math::seedRandom(seed);
    EXPECT_EQ(fish->GetNextDestination(FishPoint(400, 300, 100), false).z, 130);
}

TEST_F(TrajectoryTest, NewFishTakeTheFrontMostFreeLevels) {
    LoadScreen(SceneWith("<WaySwimmerControl name='Plain'/><WaySwimmerControl name='Plain'/>"
                         "<WaySwimmerControl name='Plain'/>"));
    std::vector<int> levels;
    for (const auto& client : SceneControl().GetClients())
        levels.push_back(dynamic_cast<WaySwimmerControl&>(*client.operator->()).GetPosition().z);
    EXPECT_EQ(levels, (std::vector<int>{280, 279, 278}));
    for (int level = 0; level <= 280; ++level) DepthLevelTable::Claim(level);
    EXPECT_EQ(NewFish()->GetPosition().z, 0);  // all held: the back level, shared
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TrajectoryTest, HeightsAreProjectedIntoTheBandOfTheirDepthAndBack) {
    LoadScreen(SceneWith(""));  // maxY 560
    std::unique_ptr<ProbeWay> fish = NewFish();
    float floor = 0;
    EXPECT_FLOAT_EQ(fish->ProjectY(0, 1.0f, &floor), 20);
    EXPECT_FLOAT_EQ(floor, 20);
    EXPECT_FLOAT_EQ(fish->ProjectY(0, 0.0f, &floor), 300);
    EXPECT_FLOAT_EQ(floor, 300);
    EXPECT_FLOAT_EQ(fish->ProjectY(540, 0.0f), 560);  // the top of every band is maxY
    for (float depth : {0.0f, 0.5f, 1.0f})
        for (float y : {0.0f, 100.0f, 333.0f, 540.0f})
            EXPECT_NEAR(fish->UnprojectY(fish->ProjectY(y, depth), depth), y, 0.01f) << depth << " " << y;
}

// A band of no height has nothing to divide by: its heights all lie on the floor line.
TEST_F(TrajectoryTest, ABandOfNoHeightProjectsOntoItsFloorLine) {
    LoadScreen(SceneWith("", "minY='20' maxY='20'"));
    reports.Clear();  // the tank reports a maxY this low
    std::unique_ptr<ProbeWay> fish = NewFish();
    EXPECT_FLOAT_EQ(fish->ProjectY(50, 0.5f), 160);                              // the floor line at half depth
    LoadScreen("<ControlContainer><Probe name='between'/></ControlContainer>");  // one tank at a time
    LoadScreen(SceneWith("", "maxY='300'"));
    reports.Clear();
    std::unique_ptr<ProbeWay> back = NewFish();
    EXPECT_EQ(back->UnprojectY(400, 0.0f), 0);  // the back level's band 300..300
    EXPECT_TRUE(std::isfinite(back->UnprojectY(400, 0.5f)));
}

}  // namespace
