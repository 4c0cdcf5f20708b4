// The air compressor: bought without show paths its work starts at once and its layers rest; with
// them, the layers move along their paths after a wait while the show effects play; the light's
// switch-on keeps the dark overlay for 0.55 s and then cross-fades it into the light one over
// 0.3 s; a rebind stops the work's sound.
#include "aquarium/support/TankTest.h"

#include "animation/effects/EffectObserver.h"
#include "animation/particles/EffectLibrary.h"
#include "aquarium/comfort/CompressorComfort.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"

#include <memory>

namespace {

const char* const kCompressorEffects =
    "<Effects><Effect name='Work'><ParticleSystem numOfParticles='1' lifeInitial='100'>"
    "<Param name='size' initial='2'/><Param name='alpha' initial='255'/></ParticleSystem>"
    "</Effect><Effect name='Show'><ParticleSystem numOfParticles='1' lifeInitial='100'>"
    "<Param name='size' initial='3'/><Param name='alpha' initial='255'/></ParticleSystem>"
    "</Effect></Effects>";

// Two layers: a body with light and dark overlays at (100, 50), a lid with a light one only at
// (100, 130); the lid (and, when asked, the body) with a show path.
std::string Compressor(const std::string& bodyExtra = "", const std::string& lidExtra = "") {
    return "<compressor1Comfort variable='c.tankId. air'><sounds buy='buy'/><hartsAround x='0' y='0'/>"
           "<lightVariable name='c.tankId. light'/>"
           "<workEffects><effect name='Work' x='130' y='140'/></workEffects>"
           "<showEffects><effect name='Show' x='130' y='90'/></showEffects>"
           "<textures><texture usual='body' light='body_light' dark='body_dark' x='100' y='50'>" +
           bodyExtra + "</texture><texture usual='lid' light='lid_light' x='100' y='130'>" + lidExtra +
           "</texture></textures></compressor1Comfort>";
}

const char* const kLidPath = "<showSpline><key x='100' y='230' alpha='0'/><key x='100' y='130'/></showSpline>";

class CompressorTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        const auto solid = [](int, int) { return 0xFF808080u; };
        for (const char* name : {"body", "body_light", "body_dark"}) AddTexture(name, 64, 80, solid);
        for (const char* name : {"lid", "lid_light"}) AddTexture(name, 64, 24, solid);
        AddSample("buy");
        AddSample("compressor_work");
        effectLibrary.LoadEffects(dir.Write("effects.xml", kCompressorEffects));
        reports.Clear();
    }
    std::unique_ptr<CompressorComfort> Build(const std::string& xml) {
        return std::make_unique<CompressorComfort>(ReadElement(xml));
    }
    // Frames of the item (and of the observer that runs its effects); the last one drawn.
    std::vector<DrawnQuad> Play(CompressorComfort& item, int frames, float dt = 0.05f) {
        for (int i = 0; i < frames; ++i) {
            Core::effectObserver.Update(dt);
            item.Update(dt);
        }
        drawing.gpu->ClearRecord();
        item.Draw();
        return DrawnQuads();
    }
    // "name@x,y alpha" of every picture drawn, in order.
    std::vector<std::string> Pictures(const std::vector<DrawnQuad>& quads) const {
        std::vector<std::string> found;
        for (const DrawnQuad& quad : quads) {
            if (quad.texture == 0) continue;
            found.push_back(TextureName(quad.texture) + "@" + std::to_string(int(quad.left)) + "," +
                            std::to_string(int(quad.bottom)) + " " + std::to_string(quad.alpha()));
        }
        return found;
    }
};

TEST_F(CompressorTest, WithoutShowPathsTheWorkStartsAtTheSwitchOnAndTheLayersRest) {
    std::unique_ptr<CompressorComfort> item = Build(Compressor());
    EXPECT_EQ(item->GetWorkEffectCount(), 0u);
    SetTankInt("c.tankId. air", 1);
    const std::vector<DrawnQuad> quads = Play(*item, 1);
    EXPECT_TRUE(item->IsShown());
    EXPECT_EQ(item->GetWorkEffectCount(), 1u);
    EXPECT_EQ(item->GetShowEffectCount(), 0u);
    EXPECT_EQ(
        Pictures(quads), (std::vector<std::string>{"body@100,50 255", "body_dark@100,50 255", "lid@100,130 255"}));
    EXPECT_EQ(PlayedSamples(), std::vector<std::string>{"buy"});
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A show path moves its layer (and fades it by the path's alpha) after 0.55 s, over 0.8 s; the
// layer without one rests; the work begins when the show is over.
TEST_F(CompressorTest, TheShowMovesTheLayersWithPathsAfterAWaitAndThenTheWorkBegins) {
    std::unique_ptr<CompressorComfort> item = Build(Compressor("", kLidPath));
    SetTankInt("c.tankId. air", 1);
    std::vector<std::string> pictures = Pictures(Play(*item, 1));
    EXPECT_FALSE(item->IsShown());
    EXPECT_EQ(item->GetShowEffectCount(), 1u);
    EXPECT_EQ(item->GetWorkEffectCount(), 0u);
    EXPECT_EQ(pictures, (std::vector<std::string>{"body@100,50 255", "body_dark@100,50 255", "lid@100,230 0"}));
    pictures = Pictures(Play(*item, 18));  // 0.95 s: half way
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures[2].substr(0, 8), "lid@100,");
    EXPECT_NE(pictures[2], "lid@100,230 0");
    EXPECT_NE(pictures[2], "lid@100,130 255");
    pictures = Pictures(Play(*item, 10));  // 1.45 s: over
    EXPECT_TRUE(item->IsShown());
    EXPECT_EQ(pictures, (std::vector<std::string>{"body@100,50 255", "body_dark@100,50 255", "lid@100,130 255"}));
    EXPECT_EQ(item->GetWorkEffectCount(), 1u);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(CompressorTest, TheLightKeepsTheDarkOverlayForAWaitThenCrossFadesIntoTheLightOne) {
    SetTankInt("c.tankId. air", 1);
    std::unique_ptr<CompressorComfort> item = Build(Compressor());
    SetTankInt("c.tankId. light", 1);
    // The wait: the body keeps its dark overlay, the lid (no dark one) shows nothing over it.
    EXPECT_EQ(Pictures(Play(*item, 1)),
        (std::vector<std::string>{"body@100,50 255", "body_dark@100,50 255", "lid@100,130 255"}));
    EXPECT_TRUE(item->IsLit());
    EXPECT_EQ(Pictures(Play(*item, 9)),  // 0.5 s
        (std::vector<std::string>{"body@100,50 255", "body_dark@100,50 255", "lid@100,130 255"}));
    // Half way through the fade (0.7 s): light and dark overlays share the alpha.
    const std::vector<std::string> fading = Pictures(Play(*item, 4));
    ASSERT_EQ(fading.size(), 5u) << ::testing::PrintToString(fading);
    EXPECT_EQ(fading[1].substr(0, 18), "body_light@100,50 ");
    EXPECT_EQ(fading[2].substr(0, 17), "body_dark@100,50 ");
    const int light = std::stoi(fading[1].substr(18)), dark = std::stoi(fading[2].substr(17));
    EXPECT_NEAR(light, 128, 20);
    EXPECT_NEAR(light + dark, 255, 2);
    EXPECT_EQ(fading[4].substr(0, 17), "lid_light@100,130");
    // Over: the light overlays alone.
    EXPECT_EQ(Pictures(Play(*item, 4)), (std::vector<std::string>{"body@100,50 255", "body_light@100,50 255",
                                            "lid@100,130 255", "lid_light@100,130 255"}));
    EXPECT_FALSE(item->HasLightFlare());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(CompressorTest, ARebindStopsTheWorksSound) {
    std::unique_ptr<CompressorComfort> item = Build(Compressor());
    Sound::soundSystem.PlaySamplePanned("compressor_work", Sound::SoundSample::NO_PAN, true);
    const int stops = audio.CountCalls("StopSample");
    item->Rebind();
    EXPECT_EQ(audio.CountCalls("StopSample"), stops + 1);
}

// Installed by a step past 1 there is no show: the layers rest where their element puts them, with
// show paths or without, and the work begins.
TEST_F(CompressorTest, AnItemInstalledWithoutItsShowRestsAndWorks) {
    for (const char* lid : {"", kLidPath}) {
        SCOPED_TRACE(lid);
        SetTankInt("c.tankId. air", 0);
        std::unique_ptr<CompressorComfort> item = Build(Compressor("", lid));
        SetTankInt("c.tankId. air", 2);
        EXPECT_EQ(Pictures(Play(*item, 1)),
            (std::vector<std::string>{"body@100,50 255", "body_dark@100,50 255", "lid@100,130 255"}));
        EXPECT_EQ(item->GetWorkEffectCount(), 1u);
        EXPECT_TRUE(PlayedSamples().empty());
    }
}

// A clip rectangle bounds its layer at the bottom edge alone; one of no size is reported once where
// it stands, and the layer is drawn unclipped (the device would refuse it at every draw).
TEST_F(CompressorTest, AClipRectangleBoundsTheLayerBelowAndOneOfNoSizeIsReportedOnce) {
    SetTankInt("c.tankId. air", 1);
    std::unique_ptr<CompressorComfort> clipped =
        Build(Compressor("<clippingRect x='80' y='60' width='100' height='200'/>"));
    const std::vector<DrawnQuad> quads = Play(*clipped, 1);
    ASSERT_FALSE(quads.empty());
    EXPECT_TRUE(quads[0].isClipped);
    EXPECT_FLOAT_EQ(quads[0].clipBottom, 60);
    EXPECT_LT(quads[0].clipLeft, -1e8f);
    EXPECT_GT(quads[0].clipTop, 1e8f);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    std::unique_ptr<CompressorComfort> flat = Build(Compressor("<clippingRect x='80' y='60' width='100' height='0'/>"));
    EXPECT_EQ(ReportLines(), std::vector<std::string>{"Assertion failed: height > 0"});
    EXPECT_FALSE(Play(*flat, 3).at(0).isClipped);
    EXPECT_EQ(reports.Count(), 1u);
}

}  // namespace
