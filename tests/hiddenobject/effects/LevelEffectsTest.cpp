// The level's timed pieces: the countdown they are made of, their layer, the level-complete
// effect (music ducked, its sample and its particles after a second) and the two bonus texts
// (where they stand, how long they last, their alpha kept within 1).
#include "hiddenobject/effects/BonusTextTrack.h"
#include "hiddenobject/effects/Delay.h"
#include "hiddenobject/effects/ExpensiveBonusEffect.h"
#include "hiddenobject/effects/ISpyProcessesLayer.h"
#include "hiddenobject/effects/LevelCompleteEffect2.h"
#include "hiddenobject/effects/SpeedBonusEffect.h"

#include "animation/particles/EffectLibrary.h"
#include "animation/particles/ParticleVertexBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/sound/SoundSystemImpl.h"
#include "hiddenobject/support/LevelFixture.h"
#include "animation/support/ParticleDeviceHooks.h"

namespace {

using Lines = std::vector<std::string>;

// A finite effect of one particle of half-size 4, over after 0.3 s.
const char* const kLevelEffectsEffects =
    "<Effects><Effect name='LevelComplete'><ParticleSystem numOfParticles='1' lifeInitial='0.3' "
    "needStartDeadCounter='true' deadCountTime='0'><Param name='size' initial='4'/>"
    "<Param name='alpha' initial='255'/></ParticleSystem></Effect></Effects>";

struct Box {
    float left, bottom, right, top;
    float CentreX() const { return (left + right) / 2; }
    float CentreY() const { return (bottom + top) / 2; }
};

class LevelEffectsTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        for (const char* font : {"white18", "loading", "panel_white_text"})
            if (!Render::device.DoesFontExist(font)) AddFont(font);
        Texts({{"EffectSpeedBonus", "Speed"}, {"MoneyPrefix", "$"}, {"MoneySuffix", ""}});
    }
    void TearDown() override {
        effectLibrary.Clear();
        LevelFixture::TearDown();
    }

    // The draws the process makes in one frame, inside an outer alpha.
    std::vector<DrawnQuad> DrawnBy(ISpyProcess& process, float outerAlpha = 1.0f) {
        drawing.gpu->ClearRecord();
        {
            AlphaScope alpha(Render::device, outerAlpha);
            process.Draw();
        }
        return DrawnQuads();
    }
    // The bounds of the draws from first to first + count.
    static Box BoundsOf(const std::vector<DrawnQuad>& quads, size_t first, size_t count) {
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        for (size_t i = first; i < first + count && i < quads.size(); ++i) {
            box.left = std::min(box.left, quads[i].left);
            box.bottom = std::min(box.bottom, quads[i].bottom);
            box.right = std::max(box.right, quads[i].right);
            box.top = std::max(box.top, quads[i].top);
        }
        return box;
    }
    // Seconds of steps of 1/64 until the process is finished.
    static float Lifetime(ISpyProcess& process) {
        float t = 0;
        while (!process.IsFinished() && t < 10) {
            process.Update(1.0f / 64);
            t += 1.0f / 64;
        }
        return t;
    }

private:
    ParticleDeviceHooks _particleHooks;  // as the game makes its device
};

TEST_F(LevelEffectsTest, ADelayFiresOnceWhenItGoesBelowZero) {
    Delay delay(0.5f);
    EXPECT_FALSE(delay.Update(0.25f));
    EXPECT_FALSE(delay.Update(0.25f));  // exactly 0 left
    EXPECT_FALSE(delay.IsFired());
    EXPECT_TRUE(delay.Update(0.25f));
    EXPECT_EQ(delay.GetRemaining(), 0.0f);
    EXPECT_FALSE(delay.Update(0.25f));
    EXPECT_TRUE(delay.IsFired());
}

// Pieces run in the order added; a finished one leaves at the update that finishes it.
TEST_F(LevelEffectsTest, TheLayerDropsWhatHasFinished) {
    ISpyProcessesLayer layer;
    layer.Add(ObjectSmartPointer<ISpyProcess>(new ExpensiveBonusEffect(FPoint(400, 300))));
    layer.Add(ObjectSmartPointer<ISpyProcess>(new SpeedBonusEffect(FPoint(400, 300), 20)));
    for (int i = 0; i < 3; ++i) layer.Update(0.5f);
    EXPECT_EQ(layer.GetCount(), 2u);
    layer.Update(0.5f);  // the expensive bonus is over at 1.75 s, in this step
    EXPECT_EQ(layer.GetCount(), 1u);
    layer.Update(0.5f);
    EXPECT_EQ(layer.GetCount(), 0u);
}

TEST_F(LevelEffectsTest, LevelCompleteDucksTheMusicAndPlaysAfterASecond) {
    AddSample("level_complete");
    effectLibrary.LoadEffects(dir.Write("effects.xml", kLevelEffectsEffects));
    LevelCompleteEffect2 effect;
    effect.Update(0.5f);
    effect.Update(0.5f);  // exactly a second: not yet
    EXPECT_EQ(PlayedSamples(), Lines{});
    EXPECT_TRUE(DrawnBy(effect).empty());
    effect.Update(0.125f);
    EXPECT_EQ(PlayedSamples(), Lines{"level_complete"});
    EXPECT_EQ(Sound::soundSystem.GetLowVolumeTime(), 10.0f);
    EXPECT_EQ(Sound::soundSystem.GetLowVolumeLevel(), 0.2f);
    const std::vector<DrawnQuad> quads = DrawnBy(effect);
    ASSERT_EQ(quads.size(), 1u);
    const Box particle = BoundsOf(quads, 0, 1);
    EXPECT_FLOAT_EQ(particle.CentreX(), 400);
    EXPECT_FLOAT_EQ(particle.CentreY(), 300);
    EXPECT_FALSE(effect.IsFinished());
    for (int i = 0; i < 8 && !effect.IsFinished(); ++i) effect.Update(0.125f);
    EXPECT_TRUE(effect.IsFinished());
    EXPECT_TRUE(DrawnBy(effect).empty());
    EXPECT_EQ(PlayedSamples(), Lines{"level_complete"});
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(LevelEffectsTest, BonusTextsStandInFromTheEdgesAndAwayFromTheBottom) {
    const struct {
        float x, y, threshold;
        float expectedX, expectedY;
    } cases[] = {
        {100, 550, 200, 150, 500},  // left edge, high up: lowered
        {199, 199, 200, 249, 299},  // below the speed bonus' threshold: lifted
        {200, 200, 200, 200, 150},  // at it: lowered
        {600, 159, 160, 600, 259},  // the expensive bonus' threshold
        {601, 160, 160, 551, 110},
    };
    for (const auto& c : cases) {
        const FPoint p = BonusEffectPoint(FPoint(c.x, c.y), c.threshold);
        EXPECT_EQ(p.GetX(), c.expectedX) << c.x << "," << c.y;
        EXPECT_EQ(p.GetY(), c.expectedY) << c.x << "," << c.y;
    }
}

// At (100, 550) the title "Speed" stands around (150, 500) and the amount "+$20" 30 lower; the
// title is at full size halfway through its time.
TEST_F(LevelEffectsTest, ASpeedBonusShowsItsTitleAndItsAmountBelowIt) {
    SpeedBonusEffect effect(FPoint(100, 550), 20);
    effect.Update(0.25f);  // the title's delay has exactly run out
    EXPECT_TRUE(DrawnBy(effect).empty());
    effect.Update(0.75f);  // the title halfway, the amount 0.5 s into its 1.7
    const std::vector<DrawnQuad> quads = DrawnBy(effect);
    ASSERT_EQ(quads.size(), 2u);  // a draw per text
    const Box title = BoundsOf(quads, 0, 1);
    const Box amount = BoundsOf(quads, 1, 1);
    EXPECT_FLOAT_EQ(title.CentreX(), 150);
    EXPECT_NEAR(title.CentreY(), 500, 0.01);
    EXPECT_FLOAT_EQ(title.right - title.left, 5 * 9 - 1);  // five blocks of 8 and their track
    EXPECT_NEAR(amount.CentreX(), 150, 1);                 // an odd width: the text starts on a whole unit
    EXPECT_NEAR(amount.CentreY(), 470, 0.01);
    for (const DrawnQuad& quad : quads) EXPECT_EQ(quad.alpha(), 255) << quad.Describe();
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(LevelEffectsTest, TheSpeedBonusLastsTwoPointTwoSecondsAndTheExpensiveOneAndThreeQuarters) {
    SpeedBonusEffect speed(FPoint(400, 300), 20);
    EXPECT_NEAR(Lifetime(speed), 2.2f, 2.0f / 64);
    ExpensiveBonusEffect expensive(FPoint(400, 300));
    EXPECT_NEAR(Lifetime(expensive), 1.75f, 2.0f / 64);
}

// Between its keys 1 and 1 the alpha curve climbs to about 1.07; drawn inside an alpha of one
// half, the text must stay at one half.
TEST_F(LevelEffectsTest, TheAlphaCurvesOvershootIsKeptWithinOne) {
    ExpensiveBonusEffect effect(FPoint(400, 300));
    effect.Update(0.25f);
    effect.Update(0.40625f);  // 0.27 of the show time
    const std::vector<DrawnQuad> quads = DrawnBy(effect, 0.5f);
    ASSERT_EQ(quads.size(), 1u);  // "wow!"
    for (const DrawnQuad& quad : quads) EXPECT_LE(quad.alpha(), 128) << quad.Describe();
}

}  // namespace
