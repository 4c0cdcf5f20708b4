// The cassette and the cups of the tank choice screen.
#include "ChooseFixture.h"

#include "animation/particles/EffectLibrary.h"

namespace {

const char* const kChooseItemsEffects =
    "<Effects>"
    "<Effect name='CupFireWork'><ParticleSystem numOfParticles='1' lifeInitial='100'>"
    "<Param name='size' initial='4'/><Param name='alpha' initial='255'/></ParticleSystem></Effect>"
    "<Effect name='CupShine'><ParticleSystem numOfParticles='1' lifeInitial='100'>"
    "<Param name='size' initial='4'/><Param name='alpha' initial='255'/></ParticleSystem></Effect>"
    "</Effects>";

class ChooseItemsTest : public ChooseTest {
protected:
    void SetUp() override {
        ChooseTest::SetUp();
        if (effectLibrary._effects.count("CupShine") == 0)
            effectLibrary.LoadEffects(dir.Write("effects.xml", kChooseItemsEffects));
    }

    // A cassette whose picture (50 x 30) stands at (630, 430); keys: its own path.
    std::string Cassette(const std::string& keys = "", bool darkened = false) const {
        return "<cassetItem textRes='CassetteLabel'><rols><upTexture textureId='reels_up'/>"
               "<leftRol textureId='reel'/><rightRol textureId='reel'/></rols>"
               "<exactPosition x='650' y='450' z='0.4' depth='2' OnMouseUp='4' OnMouseRotate='10'>" +
               keys + "</exactPosition><texturePos textureId='cassette_picture' x='630' y='430'" +
               (darkened ? " darkned='true'" : "") + "/><texture textureId='" + Cover() + "'/></cassetItem>";
    }

    // The draws of the last frame with the test's texture of that name.
    int QuadsOf(const std::string& name) {
        int count = 0;
        for (const DrawnQuad& quad : DrawnQuads())
            if (TextureName(quad.texture) == name) ++count;
        return count;
    }
};

TEST_F(ChooseItemsTest, AHiddenCassetteIsNeitherDrawnNorHit) {
    ChooseControl* screen = Load(Book("1", 100) + Cassette());
    Step(2.1f);
    Draw();
    EXPECT_EQ(QuadsOf("cassette_picture"), 0);
    MoveTo(650, 440);
    EXPECT_EQ(screen->GetHoveredItem(), nullptr);

    PermanentStorage::SetLocalBool("is show CassetteLabel", true);
    screen = Load(Book("1", 100) + Cassette());
    Step(2.1f);
    Draw();
    EXPECT_EQ(QuadsOf("cassette_picture"), 1);
    MoveTo(650, 440);
    EXPECT_EQ(screen->GetHoveredItem(), Nth<ChooseControlCasset>(screen, 0));
}

// The cut-scene's command shows a hidden cassette in its close-up, stands the books by, and
// flies it back: the darkening lifts for 0.6 s, then the return takes a second. The player's flag
// stays the scripts' business.
TEST_F(ChooseItemsTest, TheCutScenesCommandBringsTheCassetteBackFromItsCloseUp) {
    ChooseControl* screen = Load(Book("1", 100) + Cassette());
    ChooseControlCasset* cassette = Nth<ChooseControlCasset>(screen, 0);
    ChooseControlBook* book = Nth<ChooseControlBook>(screen, 0);
    SendMessage("Choose", "From movie CassetteLabel");
    EXPECT_EQ(screen->GetActiveItem(), cassette);
    EXPECT_TRUE(cassette->IsShown());
    EXPECT_TRUE(cassette->IsBusy());
    EXPECT_FALSE(book->IsBusy()) << "the book's fly-in gave way";
    EXPECT_FALSE(PermanentStorage::GetLocalBool("is show CassetteLabel")) << "the scripts set the flag";
    EXPECT_EQ(PlayedSamples().back(), "cassete_fly_out");
    EXPECT_FLOAT_EQ(cassette->GetTopBar(), 47.0f);
    EXPECT_FLOAT_EQ(cassette->GetBottomBar(), 112.0f);
    Draw();
    Step(0.7f);
    EXPECT_FLOAT_EQ(cassette->GetTopBar(), 0.0f);
    EXPECT_EQ(chooser->received, Lines{});
    Step(1.0f);
    EXPECT_EQ(chooser->received, Lines{"Cassete on position"});
    EXPECT_NEAR(cassette->GetSample().x, 650.0f, 1e-3);
    EXPECT_EQ(ReportLines(), Lines{});
}

// Without keys the flight follows the four built-in ones; the click reports at once, the end of
// the darkening (0.5 s after the flight, 0.6 s long) reports the choice.
TEST_F(ChooseItemsTest, AClickedCassetteFliesItsBuiltInPathAndReportsInOrder) {
    PermanentStorage::SetLocalBool("is show CassetteLabel", true);
    ChooseControl* screen = Load(Book("1", 100) + Cassette());
    ChooseControlCasset* cassette = Nth<ChooseControlCasset>(screen, 0);
    Step(2.1f);
    chooser->received.clear();
    MoveTo(650, 440);
    Click(650, 440);
    EXPECT_EQ(chooser->received, Lines{"Choose tank fly cassete"});
    const struct { float x, y, depth, xAngle, yAngle, zAngle; } at06 = {477, 375, 1.25f, 49, 180, 45};
    for (int i = 0; i < 3; ++i) Update(0.2f);
    const ExactPositionSpline& s = cassette->GetSample();
    EXPECT_NEAR(s.x, at06.x, 1e-2);
    EXPECT_NEAR(s.y, at06.y, 1e-2);
    EXPECT_NEAR(s.depth, at06.depth, 1e-4);
    EXPECT_NEAR(s.xAngle, at06.xAngle, 1e-2);
    EXPECT_NEAR(s.yAngle, at06.yAngle, 1e-2);
    EXPECT_NEAR(s.zAngle, at06.zAngle, 1e-2);
    EXPECT_FLOAT_EQ(cassette->GetDepth(), 1.0f) << "on top from 0.15 of the path";
    Step(0.45f);
    EXPECT_NEAR(cassette->GetSample().x, 400.0f, 1e-2);
    EXPECT_EQ(PlayedSamples().back(), "rools");
    Step(1.0f);
    EXPECT_EQ(chooser->received, Lines{"Choose tank fly cassete"});
    Step(0.2f);
    EXPECT_EQ(chooser->received, (Lines{"Choose tank fly cassete", "Choose tank cassete CassetteLabel"}));
    Draw();
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST(ChooseCassetteReels, SpeedUpAndBrakeByTheirRates) {
    struct Case {
        float speed;
        bool braking;
        float angleAfter, speedAfter;
    } cases[] = {
        {0.0f, false, 0.0f, 24.375f},    // + 1.25 x 0.1 x 195
        {190.0f, false, 19.0f, 195.0f},  // capped at the maximum
        {195.0f, true, 19.5f, 146.25f},  // - 2.5 x 0.1 x 195
        {20.0f, true, 2.0f, 0.0f},       // not below 0
    };
    for (const Case& c : cases) {
        ChooseControlCasset::Reels reels;
        reels.speed = c.speed;
        reels.braking = c.braking;
        reels.Step(0.1f);
        EXPECT_NEAR(reels.angle, c.angleAfter, 1e-4) << c.speed;
        EXPECT_NEAR(reels.speed, c.speedAfter, 1e-4) << c.speed;
    }
    ChooseControlCasset::Reels turning;
    turning.angle = 359.0f;
    turning.speed = 195.0f;
    turning.Step(0.1f);
    EXPECT_NEAR(turning.angle, 18.5f, 1e-3) << "wraps at 360";
}

// A darkened cassette's hover tells every item "hide dark", its leaving "show dark".
TEST_F(ChooseItemsTest, AnItemsPseMessageGoesToEveryItem) {
    PermanentStorage::SetLocalBool("is show CassetteLabel", true);
    resourceManager._strings["show dark"] = "Dark";
    ChooseControl* screen = Load(Book("1", 100) + Cassette("", true) +
                                 "<cassetItem textRes='show dark'><rols><upTexture textureId='reels_up'/>"
                                 "<leftRol textureId='reel'/><rightRol textureId='reel'/></rols>"
                                 "<exactPosition x='100' y='100' z='0.4' depth='2' OnMouseUp='4' OnMouseRotate='10'/>"
                                 "<texture textureId='" +
                                 Cover() + "'/></cassetItem>");
    ChooseControlCasset* listener = Nth<ChooseControlCasset>(screen, 1);
    Step(2.1f);
    MoveTo(650, 440);
    EXPECT_FALSE(listener->IsShown());
    MoveTo(300, 50);
    EXPECT_TRUE(listener->IsShown()) << "\"show dark\" reached the other cassette as its command";
}

// Cups: a cup already won stands at its place; one not won shows a ghost at the end of its path
// under the mouse, and its click plays nothing.
TEST_F(ChooseItemsTest, ShownCupsStandInPlaceAndOthersShowAGhostUnderTheMouse) {
    PermanentStorage::SetLocalString("1 Cup", "Silver");
    PermanentStorage::SetLocalString("1 Cup Last Show", "Silver");
    ChooseControl* screen = Load(Book("1", 100) + Cup("1", "Silver") + Cup("1", "Gold"));
    ChooseControlCup *silver = Nth<ChooseControlCup>(screen, 0), *gold = Nth<ChooseControlCup>(screen, 1);
    Step(2.1f);
    EXPECT_TRUE(silver->IsShown());
    EXPECT_FALSE(gold->IsShown());
    EXPECT_FLOAT_EQ(gold->GetX(), 600.0f);
    EXPECT_FLOAT_EQ(gold->GetY(), 100.0f);
    Draw();
    int cups = 0;
    for (const DrawnQuad& quad : DrawnQuads())
        if (TextureName(quad.texture) == "cup") {
            ++cups;
            EXPECT_FLOAT_EQ(quad.left, 600.0f);
            EXPECT_FLOAT_EQ(quad.bottom, 100.0f);
            EXPECT_EQ(quad.alpha(), 255);
        }
    EXPECT_EQ(cups, 1) << "the Silver cup; the Gold one is not won";

    // The strip under the place of the Gold cup (both cups share it here) is the ghost's.
    MoveTo(605, 95);
    EXPECT_EQ(screen->GetHoveredItem(), gold);
    Update(0.5f);
    Draw();
    int ghostCells = 0;
    for (const DrawnQuad& quad : DrawnQuads())
        if (TextureName(quad.texture) == "cup" && quad.alpha() < 255) {
            ++ghostCells;
            EXPECT_NEAR(quad.alpha(), int(0.3f * 0.5f * 255), 1);
        }
    EXPECT_GT(ghostCells, 0);
    const size_t played = PlayedSamples().size();
    Click(605, 95);
    EXPECT_EQ(PlayedSamples().size(), played) << "a cup not won is silent";
}

// The mega cup reveals nothing before 9.5 s of its flight and starts two fireworks; an arrival
// effect holds the report for 2 s.
TEST_F(ChooseItemsTest, TheMegaCupRisesIntoViewLateAndAnArrivalEffectDelaysTheReport) {
    ChooseControl* screen =
        Load(Book("1", 100) + "<cupItem mega='true' soundFly='cup_fly' soundClick='cup_click'>"
                              "<times flyStartTime='0' flyTime='15' showTime='15'/><texture textureId='cup'/>"
                              "<exactPosition x='380' y='200' z='0.3'><key time='0' x='380' y='200' z='1' scale='1'/>"
                              "<key time='1' x='380' y='200' z='1' scale='1'/></exactPosition>"
                              "<effects name='CupShine' dx='10' dy='20'/></cupItem>");
    ChooseControlCup* mega = Nth<ChooseControlCup>(screen, 0);
    Step(2.1f);
    SendMessage("Choose", "show mega cup");
    EXPECT_EQ(screen->GetActiveItem(), mega);
    Step(9.4f);
    Draw();
    EXPECT_EQ(QuadsOf("cup"), 0) << mega->GetRevealPosition();
    Step(0.2f);
    Draw();
    EXPECT_EQ(QuadsOf("cup"), 1);
    Step(5.4f);
    EXPECT_EQ(chooser->received, (Lines{"book finished"}));
    Step(1.9f);
    EXPECT_EQ(chooser->received, (Lines{"book finished"})) << "the arrival effect plays first";
    Step(0.2f);
    EXPECT_EQ(chooser->received, (Lines{"book finished", "cup finished"}));
}

// A cup's fly-by circles it while it is presented, and goes with the presentation.
TEST_F(ChooseItemsTest, AFlyByCirclesAPresentedCup) {
    PermanentStorage::SetLocalString("1 Cup", "Silver");
    ChooseControl* screen =
        Load(Book("1", 100) + Cup("1", "Silver",
                                  "<cupEffect time='4'><paths><path n='1' timeMul='1' type='circle' radius='60' "
                                  "xC='0' yC='0'/></paths><itemsGroup textureId='reel' count='2' deltaTime='0.1'>"
                                  "<pathKey n='1' startTime='0' finishTime='1'/>"
                                  "<pathKey n='1' startTime='0' finishTime='1'/></itemsGroup></cupEffect>"));
    ASSERT_NE(screen->GetActiveItem(), nullptr);
    Step(0.5f);
    Draw();
    EXPECT_GT(QuadsOf("reel"), 0);
    Step(0.7f);
    EXPECT_EQ(chooser->received, Lines{"cup finished"});
    Step(2.0f);
    Draw();
    EXPECT_EQ(QuadsOf("reel"), 0);
    EXPECT_EQ(ReportLines(), Lines{});
}

// A presented cup without a path ends its presentation with the show (it used to stay busy, and
// the screen with it).
TEST_F(ChooseItemsTest, ACupWithoutAPathEndsItsPresentationWithTheShow) {
    PermanentStorage::SetLocalString("1 Cup", "Silver");
    const std::string still = "<cupItem tank='1' type='Silver' soundFly='cup_fly' soundClick='cup_click'>"
                              "<times showTime='0.5'/><texture textureId='cup'/>"
                              "<exactPosition x='600' y='100' z='0.3'/></cupItem>";
    ChooseControl* screen = Load(Book("1", 100) + still);
    EXPECT_EQ(screen->GetActiveItem(), Nth<ChooseControlCup>(screen, 0));
    Step(0.6f);
    EXPECT_EQ(chooser->received, Lines{"cup finished"});
    EXPECT_EQ(screen->GetActiveItem(), nullptr);
}

}  // namespace
