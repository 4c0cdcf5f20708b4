// The feeder on a rope and on chains: hanging in place when installed before, the drop after a
// switch-on, the landing (its effects finished once, its bounce's length), the settled swing and
// sway within their bounds over many renewals, the mesh's fixed top row, the rope behind or over
// the body, and a feeder without a rope or chains picture.
#include "aquarium/support/TankTest.h"

#include "animation/effects/EffectObserver.h"
#include "animation/particles/EffectLibrary.h"
#include "aquarium/comfort/FeedComfort.h"
#include "aquarium/pages/TankShowcaseControl.h"
#include "core/math/Math.h"

#include <cmath>
#include <memory>
#include <set>
#include <string>

namespace {

using Lines = std::vector<std::string>;

std::string Feeder(const std::string& textures, const std::string& effects = "front='FeedFront' back='FeedBack'") {
    return "<feederComfort variable='showcase.tankId. Feed'><sounds buy='buy_feed'/><hartsAround x='0' y='0'/>"
           "<textures backId='feed_back' frontId='feed_front' " +
           textures +
           "/><physModel xCenter='20' yCenter='40' ropeUp='30' ropeWidth='8'/><position x='300' y='400'/>"
           "<kroshki shift='2' textureId='feed_crumbs' x='5' y='5'/><effects " +
           effects + "/></feederComfort>";
}
const std::string kRope = Feeder("ropeId='feed_rope'");
const std::string kChains = Feeder("chainsId='feed_chains'", "staticEffect='FeedStatic'");

class FeederTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        AddSample("buy_feed");
        AddTexture("feed_back", 40, 60, [](int, int) { return 0xFF806040u; });
        AddTexture("feed_front", 40, 60, [](int, int) { return 0xFFA08060u; });
        // As wide as the body: the rope's strip is cut from it around the body's centre.
        AddTexture("feed_rope", 40, 200, [](int, int) { return 0xFFC0A080u; });
        AddTexture("feed_chains", 16, 200, [](int, int) { return 0xFF808080u; });
        AddTexture("feed_crumbs", 8, 8, [](int, int) { return 0xFF604020u; });
        // Endless until finished; their particles live 0.2 s.
        std::string effects = "<Effects>";
        for (const char* name : {"FeedFront", "FeedBack", "FeedStatic"})
            effects += std::string("<Effect name='") + name +
                       "'><ParticleSystem numOfParticles='4' lifeInitial='0.2'><Param name='size' initial='2'/>"
                       "<Param name='alpha' initial='255'/></ParticleSystem></Effect>";
        effectLibrary.LoadEffects(dir.Write("effects.xml", effects + "</Effects>"));
        ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    }
    std::unique_ptr<FeedComfort> Build(const std::string& xml) {
        return std::make_unique<FeedComfort>(ReadElement(xml));
    }
    // The top row of the mesh stays on its grid points whatever the feeder does.
    static void ExpectTopRowInPlace(const FeedComfort& feeder) {
        TextureMesh* mesh = feeder.GetMesh();
        ASSERT_NE(mesh, nullptr);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(mesh->GetPosition(i, 2).GetX(), mesh->GetGridPoint(i, 2).GetX());
            EXPECT_EQ(mesh->GetPosition(i, 2).GetY(), mesh->GetGridPoint(i, 2).GetY());
        }
    }
};

TEST_F(FeederTest, ARopeFeederInstalledAtLoadHangsInPlaceAndSwingsAboutThreeDegreesOverThreeSeconds) {
    SetTankInt("showcase.tankId. Feed", 1);
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        Math::seedRandom(seed);
        std::unique_ptr<FeedComfort> feeder = Build(kRope);
        EXPECT_TRUE(feeder->IsSettled());
        EXPECT_EQ(feeder->GetCurrentPosition().y, 400);
        const float amplitude = feeder->GetSwingAmplitude();
        EXPECT_GE(amplitude, 2.8f);
        EXPECT_LE(amplitude, 3.2f);
        EXPECT_EQ(feeder->GetCycleLife(), 3.0f);
        float highest = 0;
        for (int frame = 0; frame < 60; ++frame) {
            feeder->Update(0.05f);
            highest = std::max(highest, std::fabs(feeder->GetSwingAngle()));
            ExpectTopRowInPlace(*feeder);
        }
        EXPECT_NEAR(highest, amplitude, 0.05f);
        EXPECT_EQ(feeder->GetCurrentPosition().y, 400);
    }
    EXPECT_TRUE(PlayedSamples().empty());
}

// Front height 60: both start 70 above their place; a rope falls that in 1 s and bounces 4 s,
// chains fall it in 0.7 s and bounce 3 s. The switch-on effects run while the feeder drops and
// are finished once when it arrives.
TEST_F(FeederTest, ASwitchOnDropsTheFeederLandsItAndFinishesItsEffects) {
    struct Case {
        const char* name;
        std::string xml;
        float speed;    // pixels a second
        float landing;  // seconds of bouncing
    };
    const Case cases[] = {{"rope", kRope, 70, 4}, {"chains", kChains, 100, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTankInt("showcase.tankId. Feed", 0);
        std::unique_ptr<FeedComfort> feeder = Build(c.xml);
        SetTankInt("showcase.tankId. Feed", 1);
        const float dt = 0.01f;
        feeder->Update(dt);
        EXPECT_FALSE(feeder->IsSettled());
        EXPECT_NEAR(feeder->GetFallY(), 470 - c.speed * dt, 0.01f);
        EXPECT_EQ(feeder->GetRunningEffects(), 2u);
        int frame = 1;
        for (const int half = int(35 / c.speed / dt); frame < half; ++frame) feeder->Update(dt);
        EXPECT_NEAR(feeder->GetFallY(), 470 - c.speed * dt * float(frame), 0.05f);
        EXPECT_FALSE(feeder->IsLanded());
        EXPECT_EQ(feeder->GetRunningEffects(), 2u);
        for (; !feeder->IsLanded() && frame < 1000; ++frame) feeder->Update(dt);
        EXPECT_NEAR(float(frame) * dt, 70 / c.speed, 0.02f);
        // The effects fade out and are gone once their particles have lived.
        for (int i = 0; i < 40; ++i) {
            Core::effectObserver.Update(dt);
            feeder->Update(dt);
            ExpectTopRowInPlace(*feeder);
        }
        EXPECT_EQ(feeder->GetRunningEffects(), 0u);
        const int landed = frame;
        frame += 40;
        for (; !feeder->IsSettled() && frame < landed + 1000; ++frame) feeder->Update(dt);
        EXPECT_NEAR(float(frame - landed) * dt, c.landing, 0.03f);
        EXPECT_EQ(feeder->GetCurrentPosition().y, 400);
        ExpectTopRowInPlace(*feeder);
    }
    EXPECT_EQ(PlayedSamples(), (Lines{"buy_feed", "buy_feed"}));
}

// Many renewals: the rope's swing never leaves [0.5, 4.3] degrees, the chains' sway (0, 5).
TEST_F(FeederTest, SettledSwingsAndSwaysStayInTheirBoundsOverManyRenewals) {
    SetTankInt("showcase.tankId. Feed", 1);
    std::unique_ptr<FeedComfort> rope = Build(kRope);
    std::set<float> swings;
    // A step that is no fraction of the cycles, so the cycle's start falls anywhere in a step.
    for (int frame = 0; frame < 100000; ++frame) {
        rope->Update(0.07f);
        const float a = rope->GetSwingAmplitude();
        swings.insert(a);
        ASSERT_GE(a, 0.5f) << frame;
        ASSERT_LE(a, 4.3f) << frame;
        ASSERT_GE(rope->GetCycleLife(), 3.0f);
        ASSERT_LE(rope->GetCycleLife(), 6.0f);
    }
    EXPECT_GT(swings.size(), 10u);
    ExpectTopRowInPlace(*rope);

    // Renewed every 3 to 5 s at the end of a 3 s cycle; a renewal may repeat 0.1, the floor.
    std::unique_ptr<FeedComfort> chains = Build(kChains);
    int changes = 0;
    for (int frame = 0; frame < 120000; ++frame) {
        const float before = chains->GetSwayAmplitude();
        chains->Update(0.0005f);
        const float a = chains->GetSwayAmplitude();
        changes += a != before ? 1 : 0;
        ASSERT_GT(a, 0.0f) << frame;
        ASSERT_LT(a, 5.0f) << frame;
    }
    EXPECT_GE(changes, 3);
    ExpectTopRowInPlace(*chains);
}

// A rope hangs behind the feeder's body unless the model says `ropeOnTop`: then it is drawn over it.
TEST_F(FeederTest, TheRopeIsDrawnBehindTheBodyOrOnTopOfIt) {
    for (bool onTop : {false, true}) {
        SCOPED_TRACE(onTop ? "on top" : "behind");
        std::string xml = kRope;
        if (onTop) xml.replace(xml.find("ropeWidth='8'"), 13, "ropeWidth='8' ropeOnTop='true'");
        SetTankInt("showcase.tankId. Feed", 1);
        LoadScreen("<ControlContainer><TankShowcaseControl>" + xml + "</TankShowcaseControl></ControlContainer>");
        TankPlay(0.5f, 0.05f);
        Lines drawn;
        for (const DrawnQuad& quad : DrawnQuads()) {
            const std::string name = TextureName(quad.texture);
            if (name.compare(0, 5, "feed_") == 0 && (drawn.empty() || drawn.back() != name)) drawn.push_back(name);
        }
        const Lines behind = {"feed_rope", "feed_back", "feed_crumbs", "feed_front"};
        const Lines over = {"feed_back", "feed_crumbs", "feed_front", "feed_rope"};
        EXPECT_EQ(drawn, onTop ? over : behind);
    }
    EXPECT_EQ(ReportLines(), Lines{});
}

// Without a rope or chains picture there is no mesh to build (a picture of size 0 would divide):
// reported where the textures stand, and the body is drawn alone.
TEST_F(FeederTest, AFeederWithoutRopeOrChainsIsReportedAndDrawsItsBodyAlone) {
    SetTankInt("showcase.tankId. Feed", 1);
    LoadScreen("<ControlContainer><TankShowcaseControl>" + Feeder("") + "</TankShowcaseControl></ControlContainer>");
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: false"});
    ASSERT_FALSE(lines.Texts().empty());
    EXPECT_NE(lines.Texts()[0].find("feederComfort/textures"), std::string::npos) << lines.Texts()[0];
    ASSERT_NE(Showcase(), nullptr);
    auto* piece = dynamic_cast<ItemPiece<FeedComfort>*>(Showcase()->FindPiece("feederComfort"));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->Get().GetMesh(), nullptr);
    TankPlay(0.5f, 0.05f);
    Lines drawn;
    for (const DrawnQuad& quad : DrawnQuads()) drawn.push_back(TextureName(quad.texture));
    EXPECT_EQ(drawn, (Lines{"feed_back", "feed_crumbs", "feed_front"}));
}

}  // namespace
