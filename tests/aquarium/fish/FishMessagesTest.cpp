// What a fish answers to the tank's, the shop's and other fish's messages.
#include "aquarium/fish/FishControlTest.h"
#include "aquarium/fish/FishWishes.h"
#include "aquarium/support/StubWishSource.h"

#include "core/storage/PermanentStorage.h"
#include "engine/resources/ResourceManager.h"

namespace {

using FishMessagesTest = FishControlTest;

const Texture* Picture(const std::string& name) { return resourceManager.GetTexture(name).operator->(); }
const Texture* Of(const UsingPointer<Texture>& texture) { return texture.operator->().GetIfAlive(); }

TEST_F(FishMessagesTest, GroupReadySlowSpeedAndHeartsAnswerByTheFishsState) {
    LoadScreen(SceneWith(""));
    ProbeFish& fish = AddFish("Plain", FishState(0));
    for (int state = 0; state <= 10; ++state) {
        fish._stateId = state;
        EXPECT_EQ(fish.IsReadyForGroup(), state < 6) << state;
    }
    fish._stateId = FishStates::SWIMMING;
    fish._speed = fish.GetMinSpeed() + 1.0f;
    EXPECT_TRUE(fish.IsSwimmingSlowly());
    fish._speed = fish.GetMinSpeed() + 1.5f;
    EXPECT_FALSE(fish.IsSwimmingSlowly());
    const size_t hearts = fish._hearts.GetEffectCount();
    fish.ShowHearts();
    fish.ShowHearts();
    EXPECT_EQ(fish._hearts.GetEffectCount(), hearts + 2);
}

TEST_F(FishMessagesTest, StartSellWaitsForThePill) {
    LoadScreen(SceneWith(""));
    ProbeFish& fish = AddFish("Plain", FishState(0));
    fish._pillPending = true;
    fish.StartSell();
    EXPECT_EQ(fish._stateId, FishStates::SWIMMING);
    fish._pillPending = false;
    fish.StartSell();
    EXPECT_EQ(fish._stateId, FishStates::SOLD);
    EXPECT_EQ(fish.GetName(), "PlainSold");
}

TEST_F(FishMessagesTest, AnOrderIsTakenOnlyBelowTheBusyStatesAndWithNumbers) {
    LoadScreen(SceneWith(""));
    ProbeFish& fish = AddFish("Plain", FishState(0));
    struct Case {
        int state;
        const char* message;
        bool taken;
    };
    for (const Case& c : {Case{8, "order to 400,300,200,5,160", false}, Case{7, "order to 400,300,200,5,160", false},
             Case{0, "order to 400,300,200,5,160", true}, Case{6, "order to 400,300,200,5,160", true},
             Case{0, "order to 400,,200,5,160", false}, Case{0, "order to 400,300,200,5", false},
             Case{0, "order to 400,x300,200,5,160", false}}) {
        SCOPED_TRACE(c.message);
        SCOPED_TRACE(c.state);
        fish._stateId = c.state;
        fish._mouthPoint = FishPoint();
        EXPECT_EQ(fish.TakeCommand(c.message), c.taken);
        EXPECT_FLOAT_EQ(fish._mouthPoint.x, c.taken ? 400.0f : 0.0f);
        if (c.taken) {
            EXPECT_FLOAT_EQ(fish._speed, 100.0f);
        }
    }
}

TEST_F(FishMessagesTest, AWishFromTheShopTakesTheColourOfItsKind) {
    LoadScreen(SceneWith(""));
    ProbeFish& fish = AddFish("Plain", FishState(0));
    // No shop, no wish.
    EXPECT_FALSE(fish.ShowWish());
    EXPECT_FALSE(fish.HasWish());

    StubWishSource shop;
    struct Case {
        const char* kind;   // "" when the shop offers nothing
        const char* cloud;  // the big cloud's picture
        bool shown;
    };
    for (const Case& c : {Case{"Fish", "cloud_red", true}, Case{"WaterPlant", "cloud_green", true},
             Case{"Comfort", "cloud_purple", true}, Case{"", "", false}}) {
        SCOPED_TRACE(c.kind);
        shop.wish = {c.kind, "goldfish_icon"};
        shop.offers = c.shown;
        reports.Clear();
        EXPECT_EQ(fish.ShowWish(), c.shown);
        EXPECT_TRUE(reports.Texts().empty());
        if (!c.shown) continue;
        ASSERT_TRUE(fish.HasWish());
        ASSERT_EQ(fish.GetWishes()->GetClouds().size(), 4u);
        EXPECT_TRUE(Of(fish.GetWishes()->GetClouds()[2].texture) == Picture(c.cloud));
        EXPECT_TRUE(Of(fish.GetWishes()->GetClouds()[3].texture) == Picture("goldfish_icon"));
    }
    // A fixed picture is a wish of its own; a fish being sold or just bought shows none.
    EXPECT_TRUE(fish.ShowWishPicture("wish_eat"));
    EXPECT_TRUE(Of(fish.GetWishes()->GetClouds()[2].texture) == Picture("cloud_blue"));
    for (int state : {9, 10}) {
        fish._stateId = state;
        EXPECT_FALSE(fish.ShowWishPicture("wish_eat"));
    }
}

// The bubble of a second wish replaces the first and is shown for its own time.
TEST_F(FishMessagesTest, ASecondWishReplacesTheFirstAndGoesAfterItsTime) {
    LoadScreen(SceneWith(""));
    ProbeFish& fish = AddFish("Plain", FishState(0));
    EXPECT_TRUE(fish.ShowWishPicture("wish_eat"));
    TankPlay(2.0f, 0.1f);
    EXPECT_TRUE(fish.ShowWishPicture("wish_medic"));
    // The first would have burst by now; the second shows on.
    TankPlay(3.0f, 0.1f);
    EXPECT_TRUE(fish.HasWish());
    // Shown for 4 s, burst within 0.5 s more: then the fish drops it.
    TankPlay(2.0f, 0.1f);
    EXPECT_FALSE(fish.HasWish());
}

TEST_F(FishMessagesTest, ARunAwayTurnsAFishAwayFromTheDangerAhead) {
    struct Case {
        float dangerX;
        float fromX, toX;  // the leg the fish is on
        float expectedX;   // where it darts to
    };
    // The fish stands at x 300 on each leg.
    for (const Case& c :
        {Case{100, 500, 100, 400}, Case{500, 100, 500, 200}, Case{500, 500, 100, 300}, Case{100, 100, 500, 300}}) {
        SCOPED_TRACE(c.dangerX);
        SCOPED_TRACE(c.toX);
        LoadScreen(SceneWith(""));
        ProbeFish& fish = AddFish("Plain", FishState(0));
        // With a pill pending the fish does not stop first, which would lay a new leg at random.
        fish._pillPending = true;
        fish.PutOnLeg(FishPoint(c.fromX, 300, 200), FishPoint(c.toX, 300, 200));
        fish.Position().x = 300;
        fish.RunAwayFrom(int(c.dangerX), 300);
        EXPECT_FLOAT_EQ(fish._speed, 200.0f);
        // The dart's destination, after the turn if the fish must turn.
        const FishPoint end = fish._queue.empty() ? fish.GetPointB() : fish._queue.back().where;
        EXPECT_NEAR(end.x, c.expectedX, 0.01f);
    }
}

}  // namespace
