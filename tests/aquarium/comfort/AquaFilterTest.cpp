// The aqua filter: its looped work sample from its binding, the purchase's cross-fade from the
// lit patch to the filter, the light's own fade-in, a filter without pictures, and a picture kind
// it does not know. Alphas are read from the drawn quads by texture.
#include "aquarium/support/TankTest.h"

#include "animation/particles/EffectLibrary.h"
#include "aquarium/comfort/AquaFilterComfort.h"
#include "aquarium/pages/TankShowcaseControl.h"

#include <map>
#include <string>

namespace {

using Lines = std::vector<std::string>;

std::string Filter(const std::string& render = "<sprite textureId='filter_body' x='10' y='20'/>"
                                               "<rotate3D textureId='filter_wheel' pivotX='4' pivotY='4' angleX='0'"
                                               " angleY='30' speed='0.5' x='30' y='60'/>") {
    return "<aquaFilterComfort variable='showcase.tankId. Filter'><sounds buy='buy_filter'/>"
           "<hartsAround x='0' y='0'/><lightVariable name='showcase.tankId. Light'/><render>" +
           render +
           "</render><lightAfter textureId='filter_after' x='5' y='5'/>"
           "<lightBefore textureId='filter_before' x='0' y='0'/>"
           "<workEffect name='FilterWork' x='20' y='100'/><showEffect name='FilterShow' x='20' y='50'/>"
           "</aquaFilterComfort>";
}

class AquaFilterTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        for (const char* sample : {"buy_filter", "filter_work"}) AddSample(sample);
        for (const char* texture : {"filter_body", "filter_wheel", "filter_after", "filter_before"})
            AddTexture(texture, 8, 8, [](int, int) { return 0xFF4080C0u; });
        effectLibrary.LoadEffects(dir.Write("effects.xml",
            "<Effects><Effect name='FilterWork'><ParticleSystem numOfParticles='1' lifeInitial='100'>"
            "<Param name='size' initial='2'/><Param name='alpha' initial='255'/></ParticleSystem></Effect>"
            "<Effect name='FilterShow'><ParticleSystem numOfParticles='1' lifeInitial='100'>"
            "<Param name='size' initial='3'/><Param name='alpha' initial='255'/></ParticleSystem></Effect>"
            "</Effects>"));
        ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    }
    void Show(const std::string& filter = Filter()) {
        // Show loads the filter inside a showcase control as a new screen. The assert stops a test
        // whose screen did not build before any alphas are read.
        LoadScreen("<ControlContainer><TankShowcaseControl>" + filter + "</TankShowcaseControl></ControlContainer>");
        ASSERT_NE(Showcase(), nullptr);
    }
    // The alpha of each texture's quad in the last frame (-1 for the particles).
    std::map<std::string, int> Alphas() const {
        // Quads are keyed by texture name, so a later quad of the same texture overwrites an
        // earlier one. Both effects' particles share the one key "particle".
        std::map<std::string, int> alphas;
        for (const DrawnQuad& quad : DrawnQuads()) {
            const std::string name = TextureName(quad.texture);
            // Particles always record -1, whatever their alpha, so the expected maps only check
            // that particles appear.
            alphas[name.empty() ? "particle" : name] = name.empty() ? -1 : quad.alpha();
        }
        return alphas;
    }
    // Looping channels that play now.
    int LiveLoops() const {
        int loops = 0;
        // Only channels that are both playing and looping count. One-shot samples such as the buy
        // sound never add to the number.
        for (const auto& channel : audio.channels) loops += channel.second.playing && channel.second.loop ? 1 : 0;
        return loops;
    }
};

TEST_F(AquaFilterTest, InstalledAtLoadItWorksFromItsConstructionWithoutAFadeIn) {
    // Both variables are 1 before the screen loads, so the filter starts its loop and plays
    // "filter_work" while it is being built. No frame has passed at that point.
    SetTankInt("showcase.tankId. Filter", 1);
    SetTankInt("showcase.tankId. Light", 1);
    Show();
    EXPECT_EQ(LiveLoops(), 1);
    EXPECT_EQ(PlayedSamples(), Lines{"filter_work"});
    TankFrame(0.05f);
    const std::map<std::string, int> alphas = Alphas();
    // After one frame the body, wheel and after-light are at full alpha, and the patch
    // ("filter_before") is not drawn at all.
    EXPECT_EQ(alphas, (std::map<std::string, int>{
                          {"filter_body", 255}, {"filter_wheel", 255}, {"filter_after", 255}, {"particle", -1}}));
    // Gone with the screen, the filter takes its loop with it.
    LoadScreen("<ControlContainer><TankShowcaseControl/></ControlContainer>");
    // Loading a showcase without the filter destroys it, and the loop count drops from 1 to 0.
    EXPECT_EQ(LiveLoops(), 0);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Bought: for 0.55 s the patch shows whole and the filter not at all, then for a second one fades
// out as the other fades in.
TEST_F(AquaFilterTest, APurchaseFadesThePatchOutAndTheFilterIn) {
    SetTankInt("showcase.tankId. Light", 1);
    Show();
    TankFrame(0.05f);
    // With the light on and the filter not yet bought, only the patch is drawn, at full alpha, and
    // nothing loops.
    EXPECT_EQ(Alphas(), (std::map<std::string, int>{{"filter_before", 255}}));
    EXPECT_EQ(LiveLoops(), 0);
    SetTankInt("showcase.tankId. Filter", 1);
    struct Step {
        float seconds;  // since the purchase
        int body;       // -2: not drawn
        int patch;
    };
    // At 0.3 s the patch is still whole and the body is at 0, inside the 0.55 s hold. At 1.05 s
    // the fade is half done (0.5 of its 1 s), so both are near 128. At 1.6 s the fade ended at
    // 1.55 and the patch is gone.
    const Step steps[] = {{0.3f, 0, 255}, {1.05f, 128, 128}, {1.6f, 255, -2}};
    float played = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.seconds);
        // Only the time since the previous step is played, so the steps' times add up from the
        // purchase, in 0.05 s frames.
        TankPlay(step.seconds - played, 0.05f);
        played = step.seconds;
        std::map<std::string, int> alphas = Alphas();
        // -2 stands for "not drawn", kept apart from the -1 that particles record.
        const int body = alphas.count("filter_body") ? alphas["filter_body"] : -2;
        const int patch = alphas.count("filter_before") ? alphas["filter_before"] : -2;
        EXPECT_NEAR(body, step.body, 2);
        EXPECT_NEAR(patch, step.patch, 2);
    }
    EXPECT_EQ(LiveLoops(), 1);
    // The work sample starts before the buy sample in the played order.
    EXPECT_EQ(PlayedSamples(), (Lines{"filter_work", "buy_filter"}));
}

TEST_F(AquaFilterTest, TheLightSwitchedOnBeforeThePurchaseFadesThePatchIn) {
    Show();
    TankFrame(0.05f);
    // Neither variable is set, so the filter draws nothing.
    EXPECT_TRUE(DrawnQuads().empty());
    SetTankInt("showcase.tankId. Light", 1);
    // The light's fade is checked at three points: not drawn at 0.3 s, about half at 0.7 s, whole
    // at 1.0 s.
    const std::pair<float, int> steps[] = {{0.3f, -2}, {0.7f, 128}, {1.0f, 255}};
    float played = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.first);
        TankPlay(step.first - played, 0.05f);
        played = step.first;
        std::map<std::string, int> alphas = Alphas();
        EXPECT_NEAR(alphas.count("filter_before") ? alphas["filter_before"] : -2, step.second, 2);
    }
}

TEST_F(AquaFilterTest, AnEmptyRenderDrawsTheOverlaysAndEffectsAndAnUnknownPictureIsSkipped) {
    SetTankInt("showcase.tankId. Filter", 1);
    SetTankInt("showcase.tankId. Light", 1);
    // With an empty render only the after-light and the particles are drawn. The patch stays
    // hidden because the filter is installed.
    Show(Filter(""));
    TankFrame(0.05f);
    EXPECT_EQ(Alphas(), (std::map<std::string, int>{{"filter_after", 255}, {"particle", -1}}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    Show(Filter("<picture textureId='filter_wheel'/><sprite textureId='filter_body' x='10' y='20'/>"));
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: false"});
    ASSERT_EQ(lines.Texts().size(), 1u);
    EXPECT_NE(lines.Texts()[0].find("aquaFilterComfort/render/picture"), std::string::npos) << lines.Texts()[0];
    TankFrame(0.05f);
    EXPECT_EQ(Alphas().count("filter_body"), 1u);
    EXPECT_EQ(Alphas().count("filter_wheel"), 0u);
}

}  // namespace
