// A school: three followers for a leader of a schooling kind in a tank (or alone), drawn at their
// offsets, dropping in, following the leader's legs (a precise one with the mouth), keeping their
// distance by their speed, restored from the leader's state, held back from changing depth past
// other clients, and never seen by the tank.
#include "aquarium/fish/FishTest.h"

#include "animation/particles/EffectLibrary.h"
#include "aquarium/fish/WaySwimmerControl.h"
#include "core/math/Math.h"
#include "core/storage/PermanentStorage.h"
#include "gui/framework/ControlContainer.h"

#include <cmath>

namespace {

class FollowersTest : public FishTest {
protected:
    void SetUp() override {
        FishTest::SetUp();
        AddPlainKind("Plain");
        AddPlainKind("Neon", FishInfo("school='1.0'"));
        AddPlainKind("Almost", FishInfo("school='0.99'"));
        AddTexture("bubble_blue", 4, 4, [](int, int) { return 0xFF8080FFu; });
        effectLibrary.LoadEffects(dir.Write("fish_effects.xml",
            "<Effects><Effect name='BubblesFishPath'><ParticleSystem numOfParticles='4' lifeInitial='0.2'>"
            "<Param name='size' initial='3'/></ParticleSystem></Effect></Effects>"));
    }
    WaySwimmerControl& Swimmer(size_t i = 0) const {
        return dynamic_cast<WaySwimmerControl&>(*SceneControl().GetClients().at(i).operator->());
    }
    // A follower of the leader made by the test, in the scene of the screen.
    ObjectSmartPointer<ProbeSlave> NewFollower(
        const FishWay& leader, const ObjectWeakPointer<XmlElement>& kind, int i = 0) {
        return ObjectSmartPointer<ProbeSlave>(
            new ProbeSlave(ObjectWeakPointer<Control>(&SceneControl()), leader, kind, i));
    }
};

TEST_F(FollowersTest, OnlyASchoolingKindInATankOrAloneLeadsThreeFollowers) {
    LoadScreen(SceneWith("<WaySwimmerControl name='Neon'/><WaySwimmerControl name='Almost'/>"
                         "<WaySwimmerControl name='Plain'/>"));
    EXPECT_EQ(Swimmer(0).GetFollowers().size(), 3u);
    EXPECT_EQ(Swimmer(1).GetFollowers().size(), 0u);
    EXPECT_EQ(Swimmer(2).GetFollowers().size(), 0u);
    // The followers are the leader's alone: the tank counts, lists and groups one fish.
    EXPECT_EQ(SceneControl().GetClients().size(), 3u);
    EXPECT_EQ(SceneControl().GetClientCount(), 3);
    EXPECT_EQ(SceneControl().GetFishMap().at("Neon").size(), 1u);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    // Inside another control the kind leads none; standing alone it does (its tank is missing).
    const ObjectWeakPointer<XmlElement> element(ReadElement("<WaySwimmerControl name='Neon'/>").GetElement());
    LoadScreen("<ControlContainer><Probe name='other'/></ControlContainer>");
    const ObjectSmartPointer<WaySwimmerControl> inOther(new WaySwimmerControl(Screen()->GetRootControl(), element));
    EXPECT_EQ(inOther->GetFollowers().size(), 0u);
    const ObjectSmartPointer<WaySwimmerControl> alone(new WaySwimmerControl(ObjectWeakPointer<Control>(), element));
    EXPECT_EQ(alone->GetFollowers().size(), 3u);
    ASSERT_FALSE(reports.Texts().empty());
    EXPECT_NE(reports.Texts().front().find("parent != NULL"), std::string::npos) << reports.Texts().front();
}

TEST_F(FollowersTest, FollowersAreDrawnAboveLevelWithAndBelowTheirPlaces) {
    LoadScreen(SceneWith("<WaySwimmerControl name='Neon'/>"));
    const std::vector<ObjectSmartPointer<FishSlave>>& school = Swimmer().GetFollowers();
    ASSERT_EQ(school.size(), 3u);
    const float heights[] = {20, 0, -20};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(school[i]->GetSchoolOffset().GetY(), heights[i], 0.0001f) << i;
        EXPECT_GE(school[i]->GetSchoolOffset().GetX(), 5) << i;
        EXPECT_LT(school[i]->GetSchoolOffset().GetX(), 15) << i;
    }
    TankPlay(1.0f, 0.05f);  // dropped in
    for (size_t i = 0; i < 3; ++i) {
        FishSlave& follower = *school[i].operator->();
        ASSERT_FALSE(follower.IsDropping());
        for (int k = 0; k < 40 && follower.IsTurning(); ++k) TankFrame(0.05f);
        ASSERT_FALSE(follower.IsTurning());
        const DrawnQuad body = LastBody(DrawnBy([&] { follower.Draw(); }));
        const FishPoint at = follower.GetPosition();
        const float d = float(at.z) / 280;
        const float scale = 0.4f * d + 0.6f;
        const FPoint wobble = follower.GetBodyOffset(FPoint(0.0f, 0.0f)) * scale;
        const FPoint centre((body.left + body.right) / 2, (body.bottom + body.top) / 2);
        EXPECT_NEAR(centre.GetX() - at.x - wobble.GetX(), follower.GetSchoolOffset().GetX(), 0.01f) << i;
        EXPECT_NEAR(centre.GetY() - follower.ProjectY(at.y, d) - wobble.GetY(), heights[i], 0.01f) << i;
    }
}

// A new follower falls from 640 - y above its place to its place over 0.75 s, trailing bubbles
// that stop when it lands.
TEST_F(FollowersTest, ANewFollowerDropsInTrailingBubbles) {
    LoadScreen(SceneWith("<WaySwimmerControl name='Plain'/>"));
    const size_t tankEffects = RunningEffects();
    LoadScreen("<ControlContainer><Probe name='between'/></ControlContainer>");  // one tank at a time
    LoadScreen(SceneWith("<WaySwimmerControl name='Neon'/>"));
    FishSlave& follower = *Swimmer().GetFollowers().front().operator->();
    ASSERT_TRUE(follower.IsDropping());
    EXPECT_EQ(RunningEffects(), tankEffects + 3);
    const auto lift = [&] {
        const DrawnQuad body = LastBody(DrawnBy([&] { follower.Draw(); }));
        const FishPoint at = follower.GetPosition();
        const float d = float(at.z) / 280;
        return (body.bottom + body.top) / 2 - follower.ProjectY(at.y, d) - follower.GetSchoolOffset().GetY();
    };
    const float dropHeight = 640 - follower.GetPosition().y;
    EXPECT_NEAR(lift(), dropHeight, 6);             // the wobble's few pixels
    for (int i = 0; i < 15; ++i) TankFrame(0.05f);  // 0.75 s
    EXPECT_FALSE(follower.IsDropping());
    EXPECT_NEAR(lift(), 0, 6);
    TankPlay(0.5f, 0.05f);
    EXPECT_EQ(RunningEffects(), tankEffects);  // the trails stopped and their bubbles are gone
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// At rest at the leader's leg end, a follower heads for the leader's next one; a precise one it
// reaches with its mouth 5 short of the point, and takes the player's "inLove".
TEST_F(FollowersTest, APreciseLegOfTheLeaderBringsAFollowersMouthToItsEnd) {
    LoadScreen(SceneWith(""));
    ProbeWay leader(Tank(), Kind("Plain"));
    leader.PutOnLeg(FishPoint(100, 300, 200), FishPoint(200, 300, 200));
    leader._position.x = 200;
    const ObjectSmartPointer<ProbeSlave> follower = NewFollower(leader, Kind("Neon"));
    for (int i = 0; i < 400 && (follower->GetQueueSize() > 0 || follower->GetPosition().x != 200); ++i)
        follower->Update(0.05f);
    ASSERT_EQ(follower->GetPosition().x, 200);
    EXPECT_EQ(follower->GetStateId(), FishSlave::STATE_FOLLOWING);
    EXPECT_FALSE(PermanentStorage::GetLocalBoolOrDef("inLove", false));

    leader.SetDestination(FishPoint(500, 320, 200), -1, 0, true);
    follower->Update(0.05f);
    // The mouth (20 ahead of the body, facing left) ends 5 right of the point: the body 25.
    EXPECT_EQ(follower->GetPointB().x, 525);
    EXPECT_EQ(follower->GetPointB().y, 320);
    EXPECT_TRUE(follower->IsPrecise());
    EXPECT_EQ(follower->_mouthPoint.x, 500);
    EXPECT_TRUE(PermanentStorage::GetLocalBoolOrDef("inLove", false));
    for (int i = 0; i < 600 && follower->GetPosition().x != 525; ++i) follower->Update(0.05f);
    EXPECT_EQ(follower->GetPosition().x, 525);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// With nothing queued a follower speeds up while it is more than 15 (plus its wobble) behind the
// leader, slows down while it is ahead by more, and else swims at the leader's speed; the step
// is one acceleration a frame, whatever the frame's time.
TEST_F(FollowersTest, AFollowerKeepsItsDistanceToTheLeaderByItsSpeed) {
    LoadScreen(SceneWith(""));
    ProbeWay leader(Tank(), Kind("Plain"));
    leader.PutOnLeg(FishPoint(100, 300, 280), FishPoint(700, 300, 280));
    leader._position.x = 400;  // 300 to go
    leader._speed = 90;
    const ObjectSmartPointer<ProbeSlave> follower = NewFollower(leader, Kind("Neon"));
    follower->PointA() = FishPoint(100, 300, 280);
    follower->PointB() = FishPoint(700, 300, 280);
    follower->BuildCurve(0, 0);
    const struct {
        float toGo;  // the follower's way to the leg's end
        float speed;
    } cases[] = {{300 + 30, 100 + 40}, {300 - 30, 100 - 40}, {300, 90}};
    for (const auto& c : cases) {
        follower->_queue.clear();
        follower->_turnTimer = 0;
        follower->_speed = 100;
        follower->_followWobble.offsetX = 5;
        follower->Position().x = 700 - c.toGo;
        follower->Update(0.0f);
        EXPECT_EQ(follower->_speed, c.speed) << c.toGo;
    }
    follower->_queue.push_back(WayPoint(FishPoint(650, 300, 280), -1, 0, false));
    follower->Update(0.0f);
    EXPECT_EQ(follower->_speed, 135);  // catching up along a queue: 1.5 x the leader's
}

TEST_F(FollowersTest, ARestoredSchoolStartsFromTheLeadersSavedLegs) {
    LoadScreen(SceneWith(""));
    ProbeWay leader(Tank(), Kind("Plain"));  // level 280
    leader.PutOnLeg(FishPoint(100, 220, 120), FishPoint(400, 250, 120));
    const ElementReader kind = ReadElement(
        "<fish name='Neon'><animations side='Neon_side' front='Neon_front' back='Neon_back' shadow='Neon_shadow'/>" +
        FishInfo("school='1.0'") +
        "<state stateId='1' studyStartSpeed='3' studyStartDist='4'><position x='250' y='230' z='150'/>"
        "<currentDest x='400' y='250' z='150' angle='10'/><oldDest x='100' y='220' z='120' angle='-5'/></state>"
        "</fish>");
    const ObjectSmartPointer<ProbeSlave> follower =
        NewFollower(leader, ObjectWeakPointer<XmlElement>(kind.GetElement()));
    EXPECT_FALSE(follower->IsDropping());
    EXPECT_EQ(follower->GetStateId(), FishSlave::STATE_STUDY);
    EXPECT_EQ(follower->GetPointA().x, 100);
    EXPECT_EQ(follower->GetPointA().y, 220);
    EXPECT_EQ(follower->GetPointB().x, 400);
    EXPECT_EQ(follower->GetPointB().z, 120);  // a leg keeps its start's depth
    EXPECT_TRUE(DepthLevelTable::IsClaimed(150));
    EXPECT_FALSE(DepthLevelTable::IsClaimed(279));  // the level it took when made is free again
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Inside the invisible band a follower does not change depth while its box overlaps a client
// whose depth lies in the range it would cross.
TEST_F(FollowersTest, AFollowerKeepsItsDepthWhileItOverlapsAClientInTheDepthsItWouldCross) {
    LoadScreen(SceneWith("<StubClientControl name='S' x='400' y='300' key='0.5'/>"));
    ProbeWay leader(Tank(), Kind("Plain"));
    const ObjectSmartPointer<ProbeSlave> follower = NewFollower(leader, Kind("Neon"));
    const auto place = [&](float x, int from, int to) {
        follower->Position() = FishPoint(x, 0, from);
        follower->PointA() = follower->Position();
        follower->PointB() = FishPoint(x + 100, 0, to);
        // The body (40 x 20, frame 0) around the stub's square at (400, 300).
        follower->Position().y = follower->UnprojectY(305, float(from) / 280);
    };
    place(420, 100, 200);
    EXPECT_FALSE(follower->CanChangeDepth());
    StubClientControl::Find("S")->key = 0.9f;  // nearer than the depths crossed
    EXPECT_TRUE(follower->CanChangeDepth());
    StubClientControl::Find("S")->key = 0.5f;
    place(420, 150, 150);  // no change of depth
    EXPECT_TRUE(follower->CanChangeDepth());
    place(220, 100, 200);  // outside the band: nobody sees it pass
    EXPECT_TRUE(follower->CanChangeDepth());
}

}  // namespace
