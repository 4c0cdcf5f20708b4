// The tank's list of short effects fired at points: an effect starts where it is added and runs
// until it ends, when the list drops it; a name the library lacks is reported and dropped at once.
#include "aquarium/support/TankTest.h"

#include "animation/particles/EffectLibrary.h"
#include "aquarium/effects/ParticleEffectCollection.h"

namespace {

// One particle of half-size 4, over after its third step of 0.1 s.
const char* const kParticleEffectCollectionEffects =
    "<Effects><Effect name='Spark'><ParticleSystem numOfParticles='1' lifeInitial='0.3' needStartDeadCounter='true'"
    " deadCountTime='0'><Param name='size' initial='4'/><Param name='alpha' initial='255'/></ParticleSystem></Effect>"
    "</Effects>";

class ParticleEffectCollectionTest : public TankTest {};

TEST_F(ParticleEffectCollectionTest, AnEffectStartsAtItsPointAndIsDroppedWhenItEnds) {
    effectLibrary.LoadEffects(dir.Write("effects.xml", kParticleEffectCollectionEffects));
    ParticleEffectCollection effects;
    effects.AddEffect("Spark", FPoint(30.0f, 40.0f));
    effects.AddEffect("Nothing", FPoint(0.0f, 0.0f));
    EXPECT_TRUE(reports.Contains("Effect Nothing not found!"));
    effects.Update(0.1f);
    EXPECT_EQ(effects.GetCount(), 1u);  // the empty one is over at its first update
    drawing.gpu->ClearRecord();
    effects.Draw();
    const std::vector<DrawnQuad> quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ((quads[0].left + quads[0].right) / 2, 30);
    EXPECT_FLOAT_EQ((quads[0].bottom + quads[0].top) / 2, 40);
    for (int i = 0; i < 4 && effects.GetCount() > 0; ++i) effects.Update(0.1f);
    EXPECT_EQ(effects.GetCount(), 0u);
}

}  // namespace
