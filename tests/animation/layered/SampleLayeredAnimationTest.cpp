// The sample game's layered animation and scene effects, read from the run folder as the game
// reads them: no report, and the script moves what it says.
#include "animation/layered/LayeredFixture.h"

#include "animation/effects/EffectObserver.h"
#include "animation/effects/ParticleEffectHolder.h"
#include "animation/layered/LoTexture.h"

namespace {

class SampleLayeredAnimationTest : public LayeredFixture {
protected:
    void SetUp() override {
        LayeredFixture::SetUp();
        ASSERT_EQ(chdir(CD_GAME_DIR), 0) << CD_GAME_DIR;
    }
};

TEST_F(SampleLayeredAnimationTest, TheLagoonPlaysWithoutAReport) {
    CapturedReports reports;
    // As start.lua loads them: the gallery's stage holds an effect of each file.
    effectLibrary.LoadParticles("particles/particles.xml");
    for (const char* file : {"particles/particles.xml", "particles/effects_inline.xml", "particles/effects_scenes.xml"})
        effectLibrary.LoadEffects(file);
    LayeredAnimation& control = Make();
    ASSERT_TRUE(control.IsLoaded());
    LayerSet& set = control.GetLayerSet();
    EXPECT_EQ(set._name, "Lagoon");
    ASSERT_EQ(set._layers.size(), 3u);
    auto* blue = static_cast<LoTexture*>(set.getLayer("Water")->getObject("blue"));
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(blue->_texture, nullptr);

    size_t draws = 0;
    for (int frame = 0; frame < 30 * 8; ++frame) {
        Frame(1 / 30.0f);
        gpu->ClearRecord();
        control.Draw();
        draws += gpu->Draws().size();
    }
    // Four pictures and, once bubbles rise, the effect, every frame; the gallery's effects wait
    // hidden.
    EXPECT_GE(draws, size_t(30 * 8 * 4));
    EXPECT_TRUE(blue->_wrapH);  // the blue fish has turned round
    EXPECT_NE(set.getLayer("Front")->getObject("plant")->_angle, 0);
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

TEST_F(SampleLayeredAnimationTest, TheFireworksEndByThemselvesAndTheFountainRunsOn) {
    CapturedReports reports;
    effectLibrary.LoadEffects("particles/effects_scenes.xml");
    EXPECT_TRUE(effectLibrary.IsEffectFinite("Fireworks"));
    EXPECT_FALSE(effectLibrary.IsEffectFinite("Fountain"));
    const ParticleEffect& fireworks = effectLibrary.GetEffect("Fireworks");
    ASSERT_EQ(fireworks._systems.size(), 3u);
    EXPECT_LT(fireworks._systems[0]._bornTime, fireworks._systems[1]._bornTime);
    EXPECT_LT(fireworks._systems[1]._bornTime, fireworks._systems[2]._bornTime);

    Core::EffectObserver observer;
    ParticleEffectHolder holder(observer);
    ParticleEffectHandle finite = holder.StartEffect("Fireworks");
    ParticleEffectHandle endless = holder.StartEffect("Fountain");
    int frames = 0;
    while (finite && frames < 30 * 10) {
        observer.Update(1 / 30.0f);
        holder.DrawAll();
        ++frames;
    }
    EXPECT_FALSE(finite);
    EXPECT_GT(frames, 30);  // the last burst starts at 0.8 s
    EXPECT_TRUE(endless);
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

}  // namespace
