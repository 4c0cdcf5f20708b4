// The fish control: its school, its saved element and its restoration, its first wish in the
// tutorial, the mouse, the sale mark and how it is drawn (fog, depth, shadow, hit area).
#include "aquarium/fish/FishControlTest.h"

#include "aquarium/comfort/TankVariableName.h"
#include "aquarium/support/StubWishSource.h"
#include "core/math/Math.h"
#include "core/storage/PermanentStorage.h"

#include <cmath>

namespace {

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(FishControlTest, OnlyASchoolOfExactlyOneLeadsFollowersAndTheTankSeesOneFishForIt) {
    AddPlainKind("Almost", FishInfo("school='0.999'"));
    OpenTank("<FishControl name='Neon'/><FishControl name='Almost'/>");
    ASSERT_EQ(SceneControl().GetClients().size(), 2u);
    EXPECT_EQ(Fish(0).GetFollowers().size(), 3u);
    EXPECT_EQ(Fish(1).GetFollowers().size(), 0u);
    EXPECT_EQ(SceneControl().GetClientCount(), 2);
    EXPECT_EQ(SceneControl().GetFishMap().at("Neon").size(), 1u);
    TankPlay(0.5f);
    LeaveScreen();
    EXPECT_EQ(Count(StoredTank(TankVariableName::CurrentTank()), "FishControl(name=Neon"), 1u)
        << StoredTank(TankVariableName::CurrentTank());
}

// The first line of "fish.s" is taken while the fish is built, unless it was restored studying:
// then it keeps its study leg until the way ends.
TEST_F(FishControlTest, ARestoredFishTakesItsFirstLineUnlessItWasStudying) {
    dir.Write("fish.s", "cursor_look\n");
    LoadScreen(SceneWith(""));
    struct Case {
        int saved;
        int expected;
    };
    for (const Case& c : {Case{0, FishStates::LOOKING}, Case{1, FishStates::STUDYING}, Case{4, FishStates::LOOKING},
             Case{9, FishStates::LOOKING}}) {
        SCOPED_TRACE(c.saved);
        ProbeFish& fish = AddFish("Plain", FishState(c.saved, "studyStartSpeed='55' studyStartDist='66'"));
        EXPECT_EQ(fish._stateId, c.expected);
        EXPECT_FLOAT_EQ(fish.GetFishSize(), 0.9f);
        EXPECT_FLOAT_EQ(fish.GetPosition().x, 100.0f);
        EXPECT_EQ(fish.GetPointB().z, 200);
        if (c.saved == 1) {
            EXPECT_FLOAT_EQ(fish._studyStartSpeed, 55.0f);
            EXPECT_FLOAT_EQ(fish._studyStartDist, 66.0f);
            EXPECT_FALSE(fish._actionTimer->HasFlared());
        } else {
            EXPECT_FLOAT_EQ(fish._studyStartSpeed, 0.0f);
        }
    }
}

TEST_F(FishControlTest, TheSavedElementRoundTripsAndASoldFishSavesNothing) {
    LoadScreen(SceneWith(""));
    ProbeFish& fish = AddFish("Plain", FishState(1, "studyStartSpeed='55' studyStartDist='66'"));
    const ObjectSmartPointer<XmlElement> saved = fish.Save();
    const ElementReader fishReader(saved);
    EXPECT_EQ(fishReader.GetName(), "FishControl");
    EXPECT_EQ(fishReader.GetString("name"), "Plain");
    EXPECT_FALSE(fishReader.FindChild("position"));
    const ElementReader state = fishReader.GetChild("state");
    EXPECT_EQ(state.GetInt("stateId"), 1);
    EXPECT_FLOAT_EQ(state.GetFloat("fishSize"), 0.9f);
    EXPECT_FLOAT_EQ(state.GetFloat("studyStartSpeed"), 55.0f);
    EXPECT_FALSE(state.GetBool("isObject"));
    EXPECT_FLOAT_EQ(state.GetChild("position").GetFloat("x"), 100.0f);
    EXPECT_EQ(state.GetChild("currentDest").GetInt("z"), 200);
    EXPECT_FLOAT_EQ(state.GetChild("oldDest").GetFloat("x"), 100.0f);

    // The element builds the same fish again.
    const ObjectSmartPointer<ProbeFish> again(new ProbeFish(ObjectWeakPointer<Control>(&SceneControl()), saved));
    EXPECT_EQ(again->GetStateId(), FishStates::STUDYING);
    EXPECT_FLOAT_EQ(again->GetPosition().y, 300.0f);
    EXPECT_FLOAT_EQ(again->GetPointA().x, 100.0f);
    EXPECT_FLOAT_EQ(again->_studyStartDist, 66.0f);

    fish._stateId = FishStates::SOLD;
    EXPECT_TRUE(fish.Save() == NULL);
}

TEST_F(FishControlTest, AGroupedFishSavesAsSwimmingAndLeavesItsGroup) {
    LoadScreen(SceneWith(""));
    ProbeFish& first = AddFish("Plain", FishState(0));
    ProbeFish& second = AddFish("Plain", FishState(0));
    PermanentStorage::SetLocalFloat("G", 1.0f);
    const std::vector<WayPoint> path = {WayPoint(FishPoint(400, 300, 200), 1.0f, 0.0f, false)};
    ASSERT_TRUE(first.JoinGroup(path, 0, "G"));
    ASSERT_TRUE(second.JoinGroup(path, 1, "G"));
    EXPECT_EQ(PermanentStorage::GetLocalInt("GAmount"), 2);

    EXPECT_EQ(ElementReader(first.Save()).GetChild("state").GetInt("stateId"), 0);
    EXPECT_EQ(PermanentStorage::GetLocalInt("GAmount"), 1);
    EXPECT_TRUE(PermanentStorage::IsLocalNameDefined("G"));
    second.Save();
    EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("GAmount"));
    EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("G"));
}

TEST_F(FishControlTest, AFishBoughtInTheTutorialShowsItsWishOnceThreeSecondsOn) {
    StubWishSource shop;
    LoadScreen(SceneWith(""));
    PermanentStorage::SetLocalBool("inTutorial", true);
    ProbeFish& tutorial = AddFish("Plain");
    EXPECT_FLOAT_EQ(tutorial._wishDelay, 3.0f);
    for (int frame = 1; frame <= 5; ++frame) TankFrame(0.5f);
    EXPECT_EQ(shop.asked, 0);
    TankFrame(0.5f);
    EXPECT_EQ(shop.asked, 1);
    EXPECT_TRUE(tutorial.HasWish());
    TankFrame(0.5f);
    EXPECT_EQ(shop.asked, 1);

    PermanentStorage::SetLocalBool("inTutorial", false);
    shop.asked = 0;
    ProbeFish& plain = AddFish("Plain");
    EXPECT_FLOAT_EQ(plain._wishDelay, 0.0f);
    TankPlay(4.0f, 0.5f);
    EXPECT_FALSE(plain.HasWish());
}

// A kind with `jump` speeds up by four times its acceleration while its extra swim figure plays
// and slows by its acceleration otherwise, never below its least speed (40); both on top of what
// its way does to the speed, which a kind without it shows.
TEST_F(FishControlTest, AJumpingKindSpeedsUpInItsSwimFigureAndSlowsAfter) {
    AddFishAnimation("Jumper_side", 4, 40);
    LoadTemplate(dir.Write("kind_Jumper.xml",
        "<Templates><Template templateName='JumperControlTemplate'><fish name='Jumper' jump='true'><animations "
        "side='Jumper_side' front='Plain_front' back='Plain_back' shadow='Plain_shadow'/>" +
            FishInfo() + "</fish></Template></Templates>"));
    LoadScreen(SceneWith(""));
    ProbeFish& jumper = AddFish("Jumper", FishState(0));
    ProbeFish& plain = AddFish("Plain", FishState(0));
    const struct {
        int figure;
        float speed;  // both fish's before the frame of 0.25 s
        float more;   // the jumper's speed after it, less the plain fish's
    } cases[] = {{1, 100.0f, 40.0f}, {0, 100.0f, -10.0f}, {0, 45.0f, -5.0f}};
    for (const auto& c : cases) {
        jumper._swimFigure = plain._swimFigure = c.figure;
        jumper._speed = plain._speed = c.speed;
        jumper.Update(0.25f);
        plain.Update(0.25f);
        EXPECT_NEAR(jumper._speed - plain._speed, c.more, 0.01f) << c.figure << " from " << c.speed;
    }
    TemplateLib::RemoveTemplate("JumperControlTemplate");
}

// A fish under a click stops what it was doing, whether or not the roll brought hearts.
TEST_F(FishControlTest, AClickOnAFishStopsItsActivityWithOrWithoutHearts) {
    LoadScreen(SceneWith(""));
    ProbeFish& fish = AddFish("Plain", FishState(0));
    TankFrame(0.0f);
    bool sawNoHearts = false, sawHearts = false;
    // The seeds spread the first draw of the generator over its range.
    for (uint32_t seed = 7919; seed < 40 * 7919 && !(sawNoHearts && sawHearts); seed += 7919) {
        fish._stateId = FishStates::STUDYING;
        fish.PutOnLeg(FishPoint(400, 300, 280), FishPoint(600, 300, 280));
        const size_t hearts = fish._hearts.GetEffectCount();
        const int x = 400, y = int(fish.ProjectY(300, 1.0f));
        MoveTo(x, y);
        Math::seedRandom(seed);
        Click(x, y);
        EXPECT_EQ(fish._stateId, FishStates::SWIMMING);
        (fish._hearts.GetEffectCount() > hearts ? sawHearts : sawNoHearts) = true;
        Update(0.5f);
    }
    EXPECT_TRUE(sawNoHearts);
    EXPECT_TRUE(sawHearts);
}

// Every fish reads the same script: one without a command line is reported once, when the fish
// is made, and the fish then takes nothing from it.
TEST_F(FishControlTest, AScriptWithoutACommandLineIsReportedOnce) {
    dir.Write("fish.s", "- only a note\n\n");
    LoadScreen(SceneWith(""));
    reports.Clear();
    ProbeFish& fish = AddFish("Plain", FishState(0));
    TankPlay(1.0f, 0.1f);
    ASSERT_EQ(reports.Texts().size(), 1u);
    EXPECT_NE(reports.Texts()[0].find("fish.s holds no command line"), std::string::npos) << reports.Texts()[0];
    EXPECT_EQ(fish._stateId, FishStates::SWIMMING);
}

// The partner is only linked: once it has gone the chase ends, and a client that is no fish is
// no partner.
TEST_F(FishControlTest, APartnerThatHasGoneEndsTheChase) {
    LoadScreen(SceneWith("<StubClientControl name='plant' kind='WaterPlant'/>"));
    ProbeFish& chaser = AddFish("Plain", FishState(0));
    {
        const ObjectWeakPointer<XmlElement> element(
            ReadElement("<FishControl name='Plain'><state " + FishState(0) + "</state></FishControl>").GetElement());
        const ObjectSmartPointer<ProbeFish> partner(
            new ProbeFish(ObjectWeakPointer<Control>(&SceneControl()), element));
        chaser.SetPartner(partner);
        EXPECT_TRUE(chaser.GetPartner().GetIfAlive() == partner.operator->());
        TankFrame(0.1f);
    }
    TankFrame(0.1f);
    EXPECT_TRUE(chaser.GetPartner().GetIfAlive() == nullptr);
    for (const ZOrderControl::ClientPointer& client : SceneControl().GetClients())
        if (client->GetKindName() == "WaterPlant") chaser.SetPartner(client);
    EXPECT_TRUE(chaser.GetPartner().GetIfAlive() == nullptr);
}

TEST_F(FishControlTest, ASoldFishIsCaughtInTheNetAndLeavesTheTankWhenItsTimeIsUp) {
    LoadScreen(SceneWith(""));
    AddFish("Plain", FishState(0)).StartSell();
    TankPlay(1.0f, 0.1f);
    size_t net = 0;
    for (const DrawnQuad& quad : DrawnQuads()) net += TextureName(quad.texture).find("sa4ok") != std::string::npos;
    EXPECT_EQ(net, 2u);
    TankPlay(2.85f, 0.1f);
    EXPECT_EQ(SceneControl().GetClients().size(), 1u);
    TankPlay(0.3f, 0.1f);
    EXPECT_TRUE(SceneControl().GetClients().empty());
}

TEST_F(FishControlTest, ASoldFishGoesByAnotherName) {
    LoadScreen(SceneWith(""));
    ProbeFish& fish = AddFish("Plain", FishState(0));
    fish.MarkSold();
    EXPECT_EQ(fish.GetName(), "PlainSold");
    EXPECT_EQ(fish.GetKindName(), "PlainSoldControlTemplate");
}

TEST_F(FishControlTest, FogKeyDepthAndShadowAlphaFollowDepthAndHeight) {
    struct KeyCase {
        float zOrder;
        int key;
    };
    // Truncated toward zero, never rounded.
    for (const KeyCase& c :
        {KeyCase{1.0f, 40}, KeyCase{0.0f, 320}, KeyCase{0.5f, 180}, KeyCase{0.999f, 40}, KeyCase{0.123f, 285}}) {
        SCOPED_TRACE(c.zOrder);
        EXPECT_EQ(FishControl::FogKey(c.zOrder), c.key);
    }
    EXPECT_FLOAT_EQ(FishControl::FogDepth(0.0f), -999.9f);
    EXPECT_FLOAT_EQ(FishControl::FogDepth(1.0f), 999.9f);
    struct AlphaCase {
        float y;
        float alpha;
    };
    for (const AlphaCase& c :
        {AlphaCase{10, 1}, AlphaCase{20, 1}, AlphaCase{85, 0.5f}, AlphaCase{150, 0}, AlphaCase{300, 0}}) {
        SCOPED_TRACE(c.y);
        EXPECT_FLOAT_EQ(FishControl::ShadowAlpha(c.y), c.alpha);
    }
    // A tank whose top is at the fog's base height divides by nothing.
    EXPECT_FLOAT_EQ(FishControl::FogBlend(10, 20), 0.0f);
    EXPECT_FLOAT_EQ(FishControl::FogBlend(20, 20), 0.0f);
    EXPECT_FLOAT_EQ(FishControl::FogBlend(30, 20), 1.0f);
    EXPECT_FLOAT_EQ(FishControl::FogBlend(290, 560), 0.5f);
}

TEST_F(FishControlTest, TheBodyIsDrawnInFogAtTheDepthOfItsFogRateWithItsShadowOnTheGround) {
    LoadScreen(SceneWith(""));
    ProbeFish& fish = AddFish("Plain", FishState(0));
    fish.PutOnLeg(FishPoint(400, 20, 140), FishPoint(600, 20, 140));
    fish._stateId = FishStates::STUDYING;
    Draw();
    const std::vector<DrawnQuad> quads = DrawnQuads();
    const DrawnQuad body = LastBody(quads);
    EXPECT_TRUE(body.fog);
    // Depth key 0.5: fog key 180, rate 0.15 x 120 / 147 between the heights 60 and 207.
    const float rate = 0.15f * 120.0f / 147.0f;
    EXPECT_NEAR(body.depth, FishControl::FogDepth(rate), 1.0f);
    bool shadow = false;
    for (const DrawnQuad& quad : quads)
        if (TextureName(quad.texture).find("Plain_shadow") != std::string::npos) {
            shadow = true;
            EXPECT_EQ(quad.alpha(), 255) << quad.Describe();
        }
    EXPECT_TRUE(shadow);
}

// The hit area reaches half as far up and down as the frame: a point 8 pixels above the middle
// of a frame 20 high is the frame's row 14, one 24 above is off the frame.
TEST_F(FishControlTest, TheHitTestReadsTheFramesOpacityWithAHalvedHeight) {
    LoadScreen(SceneWith(""));
    ProbeFish& fish = AddFish("Plain", FishState(0));
    fish.PutOnLeg(FishPoint(400, 300, 280), FishPoint(600, 300, 280));
    fish._bodyScale = 1.0f;
    fish._wobbleX = fish._wobbleY = 0.0f;
    struct Case {
        float above;
        bool hit;
    };
    for (const Case& c : {Case{0, true}, Case{16, true}, Case{-16, true}, Case{24, false}, Case{-24, false}}) {
        SCOPED_TRACE(c.above);
        fish.RememberMousePos(Point(400, int(std::lround(fish.ProjectY(300 + c.above, 1.0f)))));
        EXPECT_EQ(fish.IsUnderMouse(), c.hit);
    }
    fish.RememberMousePos(Point(400 + 25, int(fish.ProjectY(300, 1.0f))));
    EXPECT_FALSE(fish.IsUnderMouse());
}

}  // namespace
