// The sample game's particle and effect files, read from the run folder as start.lua reads them.
#include "animation/particles/ParticleFixture.h"

#include <set>

namespace {

using SampleParticlesTest = ParticleFixture;

TEST_F(SampleParticlesTest, TheSampleFilesLoadAndPlayWithoutAReport) {
    // Paths in the sample files are relative to the game folder.
    ASSERT_EQ(chdir(CD_GAME_DIR), 0) << CD_GAME_DIR;
    CapturedReports reports;
    // The same file is read twice, once for its particle systems and once for its effects.
    effectLibrary.LoadParticles("particles/particles.xml");
    effectLibrary.LoadEffects("particles/particles.xml");
    effectLibrary.LoadEffects("particles/effects_inline.xml");

    std::set<int> emitters;
    bool velocity = false, position = false, sheet = false, linked = false, oriented = false, alphaBlended = false;
    for (const auto& entry : effectLibrary._systems) {
        const ParticleSystem& system = entry.second;
        SCOPED_TRACE(entry.first);
        EXPECT_GT(system.GetParticleCount(), 0);
        // A zero handle would mean the texture named by the system was not loaded.
        EXPECT_NE(system._tex._tex, 0u);
        emitters.insert(system._emitterType);
        (system._isVelocity ? velocity : position) = true;
        sheet |= system._isAnimation;
        linked |= system._linkedParticles;
        oriented |= system._orientParticles;
        alphaBlended |= !system._additive;
    }
    // Point, line, rect and ellipse must each be used by some sample.
    EXPECT_EQ(emitters.size(), 4u);
    EXPECT_TRUE(velocity && position && sheet && linked && oriented && alphaBlended);
    EXPECT_EQ(effectLibrary._effects.size(), 4u);
    EXPECT_FALSE(effectLibrary.IsEffectFinite("Bubbles"));
    EXPECT_TRUE(effectLibrary.IsEffectFinite("Burst"));
    EXPECT_TRUE(effectLibrary.IsEffectFinite("Glints"));

    for (const auto& entry : effectLibrary._effects) {
        ParticleEffect effect = entry.second;
        ASSERT_FALSE(effect._systems.empty()) << entry.first;
        for (ParticleSystem& system : effect._systems) {
            system._x = 400;
            system._y = 300;
            system.Reset();
            gpu->ClearRecord();
            // 60 frames of 1/30 s make two seconds of play.
            for (int frame = 0; frame < 60; ++frame) {
                system.Update(1 / 30.0f);
                system.Draw();
            }
            // One draw a frame once some particle lives (those with a start time wait at first).
            EXPECT_GE(gpu->Draws().size(), 30u) << entry.first;
        }
    }
    // Every captured report becomes its own failure, shown with its text.
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

}  // namespace
