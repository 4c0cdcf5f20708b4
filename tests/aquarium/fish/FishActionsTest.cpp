// The fish's actions: the picker's commands (a plant's visit, the study of a clicked plant, the
// way to the cursor), hiding behind a plant, feeding, group runs and the approach to a point.
#include "aquarium/fish/FishControlTest.h"

#include "core/storage/PermanentStorage.h"

namespace {

// Tests of the actions a fish takes: each test loads a scene, adds fish through the fixture, gives
// a command to ChooseAction, TakeCommand or the group and approach calls, then checks the state,
// the action timer and the mouth point the fish aims at. TimerDoneAfter tests the one-shot action
// timer by stepping a copy, so one fish can be checked against several times in a row. PreciseEnd
// finds the end of the leg marked precise, whether the fish is on it now or has it queued. Group
// tests read and write group names and counts through PermanentStorage.
class FishActionsTest : public FishControlTest {
protected:
    // Whether the one-shot action timer has run out after seconds (stepped on a copy).
    static bool TimerDoneAfter(const ProbeFish& fish, float seconds) {
        // A copy, so the fish's own timer is never advanced and each later check starts from the
        // same moment.
        FlarePosition timer = *fish._actionTimer;
        timer.Update(seconds);
        return timer.HasFlared();
    }
    // The end of the precise leg the fish is heading for (its mouth meets the target there).
    static FishPoint PreciseEnd(ProbeFish& fish) {
        // The current leg wins if it is precise; otherwise the first precise queued way point.
        // With neither, the test fails and a default point is returned.
        if (fish._precise) return fish.GetPointB();
        for (const WayPoint& w : fish._queue)
            if (w.precise) return w.where;
        ADD_FAILURE() << "no precise leg";
        return FishPoint();
    }
};

TEST_F(FishActionsTest, SwimSetsItsTimerAndStudyWithoutAPlantSwimsTwoSeconds) {
    LoadScreen(SceneWith(""));
    ProbeFish& fish = AddFish("Plain", FishState(0));
    // "swim 3..3" is a range of exactly 3 s, so 2.95 and 3.05 bracket the moment the timer flares.
    EXPECT_TRUE(fish.ChooseAction("swim 3..3"));
    EXPECT_EQ(fish._stateId, FishStates::SWIMMING);
    EXPECT_FALSE(TimerDoneAfter(fish, 2.95f));
    EXPECT_TRUE(TimerDoneAfter(fish, 3.05f));

    fish._stateId = FishStates::LOOKING;
    // With no clicked plant to study, the command returns false and the fish falls back to
    // swimming for 2 s, whatever range it gave.
    EXPECT_FALSE(fish.ChooseAction("study 5..9"));
    EXPECT_EQ(fish._stateId, FishStates::SWIMMING);
    EXPECT_FALSE(TimerDoneAfter(fish, 1.95f));
    EXPECT_TRUE(TimerDoneAfter(fish, 2.05f));
}

// "around" visits a plant's point for its time, or with no plant only waits 2 s; "study_by_click"
// studies as "study 3..5" does, then goes by its own state; each sets the timer its range says.
TEST_F(FishActionsTest, AroundAndStudyByClickGoByAPlantWhenThereIsOne) {
    const char* plant = "<StubClientControl name='near' kind='WaterPlant' key='0.8' x='300' y='100'/>";
    struct Case {
        const char* command;
        bool withPlant;
        int state;
        // A range a..b is bracketed as a − 0.05 and b + 0.05: "around 5..6" gives 4.95 and 6.05;
        // "study_by_click" behaves as "study 3..5" and gives 2.95 and 5.05.
        float before, after;  // the timer runs past `after` and not `before`
    };
    const Case cases[] = {
        {"around 5..6", true, FishStates::VISITING, 4.95f, 6.05f},
        {"around 5..6", false, FishStates::SWIMMING, 1.95f, 2.05f},
        {"study_by_click", true, FishStates::CLICK_STUDYING, 2.95f, 5.05f},
        {"study_by_click", false, FishStates::CLICK_STUDYING, 1.95f, 2.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + (c.withPlant ? " by a plant" : " with no plant"));
        LoadScreen(SceneWith(c.withPlant ? plant : ""));
        // The plant points are refreshed after the load so the new fish can find the plant.
        SceneControl().RefreshPlantPoints();
        ProbeFish& fish = AddFish("Plain", FishState(0));
        EXPECT_FALSE(fish.ChooseAction(c.command));
        EXPECT_EQ(fish._stateId, c.state);
        EXPECT_FALSE(TimerDoneAfter(fish, c.before));
        EXPECT_TRUE(TimerDoneAfter(fish, c.after));
        if (c.withPlant && c.state == FishStates::VISITING) {
            // The plant's point: its x and depth, 30 to 50 above its foot.
            EXPECT_FLOAT_EQ(fish._mouthPoint.x, 300.0f);
            // The plant's key 0.8 of the tank depth 280 gives the depth 224.
            EXPECT_EQ(fish._mouthPoint.z, 224);
            EXPECT_GE(fish._mouthPoint.y, 30.0f);
            EXPECT_LT(fish._mouthPoint.y, 50.0f);
        }
    }
}

// "cursor_love" comes to the cursor, 40 levels nearer, for 15 to 20 s.
TEST_F(FishActionsTest, CursorLoveComesToTheCursorANearerLevel) {
    LoadScreen(SceneWith(""));
    ProbeFish& fish = AddFish("Plain", FishState(0));
    // A frame, the mouse move and an update come before the command, so the cursor's place is
    // known when "cursor_love" reads it.
    TankFrame(0.0f);
    MoveTo(420, 250);
    Update(0.01f);
    EXPECT_FALSE(fish.ChooseAction("cursor_love"));
    EXPECT_EQ(fish._stateId, FishStates::COMING);
    EXPECT_FALSE(TimerDoneAfter(fish, 14.95f));
    EXPECT_TRUE(TimerDoneAfter(fish, 20.05f));
    EXPECT_FLOAT_EQ(fish._mouthPoint.x, 420.0f);
    // 40 levels nearer than the depth 280 gives 240, and projecting the mouth's height at that
    // depth lands on the cursor's y of 250.
    EXPECT_EQ(fish._mouthPoint.z, 240);
    EXPECT_NEAR(fish.ProjectY(fish._mouthPoint.y, 240.0f / 280.0f), 250.0f, 0.5f);
}

TEST_F(FishActionsTest, AFishHidesOnlyBehindTheNearestPlantJustInFrontOfIt) {
    struct Case {
        const char* plants;
        int fishDepth;
        bool hides;
    };
    // Plant depths are key × 280: behind (168) is behind a fish at 200; the front plant (280) and
    // the far one (221, against a fish at 140) are too far in front; a client of another kind is
    // no plant. With two plants, the nearer one at 224, not 266, is chosen.
    const Case cases[] = {
        {"", 200, false},
        {"<StubClientControl name='behind' kind='WaterPlant' key='0.6' x='300' y='100'/>", 200, false},
        {"<StubClientControl name='front' kind='WaterPlant' key='1.0' x='300' y='100'/>", 200, false},
        {"<StubClientControl name='far' kind='WaterPlant' key='0.79' x='300' y='100'/>", 140, false},
        {"<StubClientControl name='fish' kind='PlainControlTemplate' key='0.8' x='300' y='100'/>", 200, false},
        {"<StubClientControl name='far' kind='WaterPlant' key='0.95' x='600' y='100'/>"
         "<StubClientControl name='near' kind='WaterPlant' key='0.8' x='300' y='100'/>",
            200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plants);
        LoadScreen(SceneWith(c.plants));
        const std::string depth = std::to_string(c.fishDepth);
        // The fish is heading from x 100 to x 500 at the case's depth, passing the plants at x
        // 300.
        ProbeFish& fish = AddFish("Plain", "fishSize='1' stateId='0'><position x='100' y='300' z='" + depth +
                                               "'/><currentDest x='500' y='300' z='" + depth +
                                               "' angle='0'/><oldDest x='100' y='300' z='" + depth + "' angle='0'/>");
        EXPECT_EQ(fish.ChooseAction("hide 3..4"), c.hides);
        if (c.hides) {
            EXPECT_EQ(fish._stateId, FishStates::HIDING);
            EXPECT_FLOAT_EQ(fish._mouthPoint.x, 300.0f);
            EXPECT_EQ(fish._mouthPoint.z, c.fishDepth);
            EXPECT_FALSE(TimerDoneAfter(fish, 2.9f));
        } else {
            EXPECT_EQ(fish._stateId, FishStates::SWIMMING);
            // A refused hide leaves the fish swimming for 20 s.
            EXPECT_FALSE(TimerDoneAfter(fish, 19.9f));
            EXPECT_TRUE(TimerDoneAfter(fish, 20.1f));
        }
    }
}

TEST_F(FishActionsTest, ASoldFishRefusesEverythingAndAPillHoldsOffTheSale) {
    LoadScreen(SceneWith(""));
    ProbeFish& fish = AddFish("Plain", FishState(0));
    // A pending pill holds off the sale: the fish keeps swimming and keeps its plain name.
    fish._pillPending = true;
    EXPECT_FALSE(fish.ChooseAction("start_sell"));
    EXPECT_EQ(fish._stateId, FishStates::SWIMMING);
    EXPECT_EQ(fish.GetName(), "Plain");
    fish._pillPending = false;
    EXPECT_FALSE(fish.ChooseAction("start_sell"));
    EXPECT_EQ(fish._stateId, FishStates::SOLD);
    // Once sold, every command is refused, a second "start_sell" included, and the state stays
    // SOLD.
    for (const char* command : {"swim 1..2", "hide 3..4", "buy", "start_sell"}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(fish.ChooseAction(command));
        EXPECT_EQ(fish._stateId, FishStates::SOLD);
    }
}

TEST_F(FishActionsTest, AnUnknownCommandOnlyEndsTheStudyAndTheLove) {
    LoadScreen(SceneWith(""));
    ProbeFish& fish = AddFish("Plain", FishState(0));
    // The fish is made the studying one, so the unknown command must clear that link.
    SceneControl().SetStudyingFish(ObjectWeakPointer<ZOrderClientControl>(&fish));
    EXPECT_FALSE(fish.TakeCommand("dance"));
    EXPECT_TRUE(SceneControl().GetStudyingFish().GetIfAlive() == nullptr);
    EXPECT_EQ(fish._stateId, FishStates::SWIMMING);
}

TEST_F(FishActionsTest, FeedingGoesToTheFeedingPointOfTheFishsTank) {
    struct Case {
        const char* tank;
        const char* eat;
        const char* medic;
    };
    // Tank "4" has no feeding points, and both calls give empty strings.
    for (const Case& c : {Case{"1", "73,455", "310,544"}, Case{"2", "51,476", "300,555"},
             Case{"3", "48,444", "279,548"}, Case{"4", "", ""}}) {
        SCOPED_TRACE(c.tank);
        EXPECT_EQ(FishControl::FeedingPoint(c.tank, false), c.eat);
        EXPECT_EQ(FishControl::FeedingPoint(c.tank, true), c.medic);
    }
    LoadScreen(SceneWith(""));
    SetCurrentTank("2");
    ProbeFish& eating = AddFish("Plain", FishState(0));
    EXPECT_FALSE(eating.ChooseAction("eat 3..4"));
    EXPECT_EQ(eating._stateId, FishStates::FEEDING);
    EXPECT_FLOAT_EQ(eating._mouthPoint.x, 51.0f);
    EXPECT_FALSE(eating.IsPillPending());

    ProbeFish& healing = AddFish("Plain", FishState(0));
    healing.ChooseAction("medic 3..4");
    EXPECT_EQ(healing._stateId, FishStates::FEEDING);
    EXPECT_FLOAT_EQ(healing._mouthPoint.x, 300.0f);
    // Only "medic" leaves a pill pending and sets the tint phase to 1; "eat" goes to the eating
    // point with none.
    EXPECT_TRUE(healing.IsPillPending());
    EXPECT_EQ(healing._tintPhase, 1);
}

// A tank without a feeder's place sends no order with an empty point: the fish swims on.
TEST_F(FishActionsTest, FeedingInATankWithoutFeedingPointsSendsNoOrder) {
    LoadScreen(SceneWith(""));
    SetCurrentTank("4");
    ProbeFish& fish = AddFish("Plain", FishState(0));
    // The mouth point is kept so the test can show that a refused feeding leaves it unchanged.
    const FishPoint mouth = fish._mouthPoint;
    reports.Clear();
    EXPECT_FALSE(fish.ChooseAction("eat 3..4"));
    EXPECT_EQ(fish._stateId, FishStates::SWIMMING);
    EXPECT_FLOAT_EQ(fish._mouthPoint.x, mouth.x);
    ASSERT_EQ(reports.Texts().size(), 1u);
    EXPECT_NE(reports.Texts()[0].find("No feeding point in tank \"4\""), std::string::npos) << reports.Texts()[0];
}

TEST_F(FishActionsTest, TwoReadyFishOfAKindSwimAsAGroupAndOneAloneMakesNone) {
    LoadScreen(SceneWith(""));
    ProbeFish& alone = AddFish("Plain", FishState(0));
    // The Neon fish is another kind and does not count towards a Plain group.
    AddFish("Neon", FishState(0));
    EXPECT_FALSE(alone.TryCreateGroup());
    EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("PlainControlTemplate"));

    ProbeFish& second = AddFish("Plain", FishState(0));
    ProbeFish& busy = AddFish("Plain", FishState(0));
    // A feeding fish is not ready and is left out of the group, which then has just the two
    // swimming fish.
    busy._stateId = FishStates::FEEDING;
    EXPECT_TRUE(alone.TryCreateGroup());
    EXPECT_EQ(alone._stateId, FishStates::GROUPED);
    EXPECT_EQ(second._stateId, FishStates::GROUPED);
    EXPECT_EQ(busy._stateId, FishStates::FEEDING);
    EXPECT_EQ(alone._joinNumber, 1);
    EXPECT_EQ(second._joinNumber, 2);
    // Ten orders wait in the fish's queue; they are handed to its way at the next frame.
    EXPECT_EQ(alone._orders.size(), 10u);
    EXPECT_EQ(PermanentStorage::GetLocalInt("PlainControlTemplateAmount"), 2);
    // The orders reach the way at the next frame.
    TankFrame(0.05f);
    EXPECT_TRUE(alone._orders.empty());
    EXPECT_EQ(alone._stateId, FishStates::GROUPED);
}

TEST_F(FishActionsTest, AGroupTakesTheKindsNameWithAOneMoreForEachGroupThatStillExists) {
    LoadScreen(SceneWith(""));
    ProbeFish& first = AddFish("Plain", FishState(0));
    ProbeFish& second = AddFish("Plain", FishState(0));
    // Each new group made while the last one's name is still stored adds a "1":
    // PlainControlTemplate, then PlainControlTemplate1, then PlainControlTemplate11, each counting
    // 2 members.
    for (const char* name : {"PlainControlTemplate", "PlainControlTemplate1", "PlainControlTemplate11"}) {
        SCOPED_TRACE(name);
        first._stateId = second._stateId = FishStates::SWIMMING;
        ASSERT_TRUE(first.TryCreateGroup());
        EXPECT_TRUE(PermanentStorage::IsLocalNameDefined(name));
        EXPECT_EQ(PermanentStorage::GetLocalInt(std::string(name) + "Amount"), 2);
    }
}

TEST_F(FishActionsTest, LeavingAGroupGoesBackToTheInterruptedStateOrSwims) {
    LoadScreen(SceneWith(""));
    ProbeFish& fish = AddFish("Plain", FishState(0));
    // Leaving with no group swims on, with a timer that flares between 1 and 2 s.
    fish.LeaveGroup();
    EXPECT_EQ(fish._stateId, FishStates::SWIMMING);
    EXPECT_FALSE(TimerDoneAfter(fish, 0.95f));
    EXPECT_TRUE(TimerDoneAfter(fish, 2.05f));

    fish._stateId = FishStates::LOOKING;
    // The group variable G is stored before joining; joining counts GAmount as 1, and leaving
    // removes GAmount, restores the interrupted LOOKING state and resets the join number to 0.
    PermanentStorage::SetLocalFloat("G", 1.0f);
    ASSERT_TRUE(fish.JoinGroup({WayPoint(FishPoint(400, 300, 200), 1.0f, 0.0f, false)}, 0, "G"));
    EXPECT_EQ(PermanentStorage::GetLocalInt("GAmount"), 1);
    fish.LeaveGroup();
    EXPECT_EQ(fish._stateId, FishStates::LOOKING);
    EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("GAmount"));
    EXPECT_EQ(fish._joinNumber, 0);
}

TEST_F(FishActionsTest, ADirectApproachNeedsWidthSteepnessAndNearDepth) {
    LoadScreen(SceneWith(""));
    ProbeFish& fish = AddFish("Plain", FishState(0));  // maxAngle 45, minStep 200, zStep 40
    struct Case {
        FishPoint to;
        bool direct;
    };
    // From (100, 100, 100): width 200 and rise 201 is direct; a rise of 199 is not steep enough; a
    // width of 199 is too short; a depth change of 40 passes and 41 fails. The last case runs the
    // other way, with width 200, rise 201 and depth change −40, and is still direct.
    for (const Case& c : {Case{FishPoint(300, 301, 100), true}, Case{FishPoint(300, 299, 100), false},
             Case{FishPoint(299, 400, 100), false}, Case{FishPoint(300, 400, 140), true},
             Case{FishPoint(300, 400, 141), false}, Case{FishPoint(-100, -101, 60), true}}) {
        SCOPED_TRACE(c.to.x);
        EXPECT_EQ(fish.AllowsDirectApproach(FishPoint(100, 100, 100), c.to), c.direct);
    }
}

TEST_F(FishActionsTest, AnApproachTakesItsAngleRoundAndFlattensNearTheBottom) {
    struct Flat {
        float angle, y, result;
    };
    // From height 60 down to 30 the angle turns less and less towards the horizontal.
    for (const Flat& c : {Flat{150, 60, 150}, Flat{150, 30, 150}, Flat{150, 45, 120}, Flat{210, 0, 210},
             Flat{210, 45, 240}, Flat{60, 45, 60}, Flat{300, 45, 300}, Flat{180, 45, 135}}) {
        SCOPED_TRACE(c.angle);
        SCOPED_TRACE(c.y);
        EXPECT_FLOAT_EQ(FishControl::FlattenNearBottom(c.angle, c.y), c.result);
    }
    LoadScreen(SceneWith(""));
    const FishPoint target(600, 300, 200);
    FishPoint ends[3];
    // −90, 270 and 630 are one direction taken round by whole turns, so all three must give the
    // same precise end.
    const float angles[3] = {-90.0f, 270.0f, 630.0f};
    for (int i = 0; i < 3; ++i) {
        ProbeFish& fish = AddFish("Plain", FishState(0));
        fish.ApproachPoint(target, 70.0f, angles[i], -1.0f);
        ends[i] = PreciseEnd(fish);
        EXPECT_FLOAT_EQ(fish._mouthPoint.x, 600.0f);
    }
    for (int i = 1; i < 3; ++i) {
        EXPECT_FLOAT_EQ(ends[i].x, ends[0].x);
        EXPECT_FLOAT_EQ(ends[i].y, ends[0].y);
    }
    // The precise end keeps the target's depth of 200.
    EXPECT_EQ(ends[0].z, 200);
}

}  // namespace
