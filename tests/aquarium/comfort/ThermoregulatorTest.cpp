// The thermometer: its slide-in and level per frame, the wobble around the set level, the arrow
// turned by the level, the bubbles clipped below the spirit's top, and the switch-on without a
// show effect.
#include "aquarium/support/TankTest.h"

#include "animation/effects/EffectObserver.h"
#include "animation/particles/EffectLibrary.h"
#include "aquarium/comfort/ThermoregulatorComfort.h"

#include <cmath>
#include <memory>

namespace {

// The item's origin (700, 100); a spirit of 8 x 100 from (720, 120); bubbles from (722, 116).
std::string Thermometer(const std::string& extra = "", const std::string& spirit = "<spirtPos x='20' y='20'/>") {
    return "<thermoregulatorComfort variable='t.tankId. thermo'><sounds buy='buy'/><hartsAround x='0' y='0'/>"
           "<textures x='700' y='100' back='back' face='face' spirt='spirit' arrow='arrow' face1='shade'/>" +
           spirit + "<arrowPos x='21' y='150'/><effPos x='22' y='16'/>" + extra + "</thermoregulatorComfort>";
}

// Long-lived single particles: the bubbles (4 across), and the show (10 across).
const char* const kThermoregulatorEffects =
    "<Effects><Effect name='ThermSpirtBubbles'><ParticleSystem numOfParticles='1' lifeInitial='100'>"
    "<Param name='size' initial='2'/><Param name='alpha' initial='255'/></ParticleSystem></Effect>"
    "<Effect name='Sparkle'><ParticleSystem numOfParticles='1' lifeInitial='100'>"
    "<Param name='size' initial='5'/><Param name='alpha' initial='255'/></ParticleSystem></Effect></Effects>";

class ThermoregulatorTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        const auto solid = [](int, int) { return 0xFF808080u; };
        AddTexture("back", 48, 180, solid);
        AddTexture("face", 40, 180, solid);
        AddTexture("shade", 48, 180, solid);
        AddTexture("spirit", 8, 100, solid);
        AddTexture("arrow", 14, 6, solid);
        AddSample("buy");
        effectLibrary.LoadEffects(dir.Write("effects.xml", kThermoregulatorEffects));
        reports.Clear();
    }
    std::unique_ptr<ThermoregulatorComfort> Build(const std::string& xml) {
        return std::make_unique<ThermoregulatorComfort>(ReadElement(xml));
    }
    // The effect observer's step: the holders' effects emit.
    static void StepEffects() { Core::effectObserver.Update(0.05f); }
    std::vector<DrawnQuad> DrawItem(ThermoregulatorComfort& item) {
        drawing.gpu->ClearRecord();
        item.Draw();
        return DrawnQuads();
    }
    std::vector<DrawnQuad> Textured(const std::vector<DrawnQuad>& quads, const std::string& name) const {
        std::vector<DrawnQuad> found;
        for (const DrawnQuad& quad : quads)
            if (TextureName(quad.texture) == name) found.push_back(quad);
        return found;
    }
};

TEST_F(ThermoregulatorTest, AFrameOfHalfASecondMovesTheLevelByATenthOfItsSpeedAndTheSlideByAFiftieth) {
    std::unique_ptr<ThermoregulatorComfort> item = Build(Thermometer());
    SetTankInt("t.tankId. thermo", 1);
    item->Update(0.5f);  // switches on: the slide starts, and the step is cut to 0.1 s
    EXPECT_FALSE(item->IsReady());
    EXPECT_FLOAT_EQ(item->GetProgress(), 0.05f);
    EXPECT_FLOAT_EQ(item->GetValue(), 0.6f);
    EXPECT_EQ(PlayedSamples(), std::vector<std::string>{"buy"});
    // The slide starts a face's width and 10 pixels to the right and ends in place after 2 s.
    const std::vector<DrawnQuad> sliding = Textured(DrawItem(*item), "back");
    ASSERT_EQ(sliding.size(), 1u);
    EXPECT_NEAR(sliding[0].left, 700 + item->GetSlideOffset(), 0.01f);
    EXPECT_GT(item->GetSlideOffset(), 4.0f);
    EXPECT_LT(item->GetSlideOffset(), 50.0f);
    for (int i = 0; i < 20; ++i) item->Update(0.1f);
    EXPECT_TRUE(item->IsReady());
    EXPECT_FLOAT_EQ(Textured(DrawItem(*item), "back").at(0).left, 700);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The level starts at the set value, rises by the first swing's 0.2, then wobbles by at most
// 0.05 around the set value (a frame's step past it where a swing turns).
TEST_F(ThermoregulatorTest, TheLevelRisesFromItsSetValueAndThenWobblesAroundIt) {
    SetTankInt("t.tankId. thermo", 1);
    std::unique_ptr<ThermoregulatorComfort> item = Build(Thermometer("", "<spirtPos x='20' y='20' thermValue='0.3'/>"));
    EXPECT_FLOAT_EQ(item->GetValue(), 0.3f);
    EXPECT_FLOAT_EQ(item->GetTarget(), 0.3f);
    float highest = 0;
    for (int frame = 0; frame < 100 && item->GetSpeed() > 0; ++frame) {
        item->Update(0.05f);
        highest = std::max(highest, item->GetValue());
    }
    EXPECT_FLOAT_EQ(highest, 0.5f);
    for (int frame = 0; frame < 2000 && item->GetValue() > 0.3f; ++frame) item->Update(0.05f);
    float low = 1, high = 0;
    for (int i = 0; i < 2000; ++i) {
        item->Update(0.05f);
        low = std::min(low, item->GetValue());
        high = std::max(high, item->GetValue());
    }
    EXPECT_GE(low, 0.3f - 0.05f - 0.0051f);
    EXPECT_LE(high, 0.3f + 0.05f + 0.0051f);
    EXPECT_LT(low, 0.3f);
    EXPECT_GT(high, 0.3f);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ThermoregulatorTest, TheSpiritShowsTheLevelAndTheArrowTurnsWithIt) {
    SetTankInt("t.tankId. thermo", 1);
    std::unique_ptr<ThermoregulatorComfort> item = Build(Thermometer());
    StepEffects();
    const std::vector<DrawnQuad> quads = DrawItem(*item);
    // Back, spirit, shade, bubbles, face, arrow: in that order.
    std::vector<std::string> order;
    for (const DrawnQuad& quad : quads) order.push_back(TextureName(quad.texture));
    EXPECT_EQ(order, (std::vector<std::string>{"back", "spirit", "shade", "", "face", "arrow"}));
    const DrawnQuad spirit = Textured(quads, "spirit").at(0);
    EXPECT_FLOAT_EQ(spirit.bottom, 120);
    EXPECT_FLOAT_EQ(spirit.top, 120 + 100 * 0.5f);
    EXPECT_FLOAT_EQ(spirit.vMax - spirit.vMin, 0.5f);

    // The arrow turns about the point 3 pixels in from its lower left, at the arrow's place.
    const gpu::RecordingGpuDevice::DrawCall* arrow = nullptr;
    for (const auto& draw : drawing.gpu->Draws())
        if (TextureName(draw.state.texture) == "arrow") arrow = &draw;
    ASSERT_NE(arrow, nullptr);
    const Matrix4& world = arrow->state.Transform(gpu::TransformKind::World);
    float pivot[3], tip[3];
    world.TransformPoint(3, 3, 0, pivot);
    world.TransformPoint(13, 3, 0, tip);
    EXPECT_NEAR(pivot[0], 724, 0.01f);
    EXPECT_NEAR(pivot[1], 253, 0.01f);
    const float degrees = std::atan2(tip[1] - pivot[1], tip[0] - pivot[0]) * 180 / 3.14159265f;
    EXPECT_NEAR(std::remainder(degrees - (0.5f * 360 + 160), 360.0f), 0, 0.01f) << degrees;
}

// The bubbles are clipped at the top alone, 2 pixels below the spirit's top; with so little spirit
// that no window is left, there are no bubbles and no report.
TEST_F(ThermoregulatorTest, TheBubblesAreClippedBelowTheSpiritsTopOnly) {
    SetTankInt("t.tankId. thermo", 1);
    std::unique_ptr<ThermoregulatorComfort> item = Build(Thermometer());
    StepEffects();
    const std::vector<DrawnQuad> bubbles = Textured(DrawItem(*item), "");
    ASSERT_EQ(bubbles.size(), 1u);
    ASSERT_TRUE(bubbles[0].isClipped);
    const float top = 120 + 100 * item->GetValue();
    EXPECT_NEAR(bubbles[0].clipTop, 116 + std::trunc(top - 116 - 2), 0.01f) << bubbles[0].Describe();
    EXPECT_LT(bubbles[0].clipLeft, -1e8f);
    EXPECT_GT(bubbles[0].clipRight, 1e8f);
    EXPECT_LT(bubbles[0].clipBottom, -1e8f);

    std::unique_ptr<ThermoregulatorComfort> low = Build(Thermometer("", "<spirtPos x='20' y='-3' thermValue='0'/>"));
    StepEffects();
    EXPECT_TRUE(Textured(DrawItem(*low), "").empty());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Bought, it starts its show effect where the element puts it; without one it starts nothing and
// reports nothing, at every purchase.
TEST_F(ThermoregulatorTest, ASwitchOnStartsTheShowEffectOnlyWhenThereIsOne) {
    std::unique_ptr<ThermoregulatorComfort> shown = Build(Thermometer("<showEff x='400' y='300' name='Sparkle'/>"));
    std::unique_ptr<ThermoregulatorComfort> plain = Build(Thermometer());
    const size_t before = RunningEffects();
    for (int round = 0; round < 2; ++round) {
        for (int value : {1, 0}) {
            SetTankInt("t.tankId. thermo", value);
            shown->Update(0.05f);
            plain->Update(0.05f);
        }
    }
    EXPECT_EQ(RunningEffects(), before + 2);  // the shown one's, twice
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    SetTankInt("t.tankId. thermo", 1);
    StepEffects();
    std::vector<DrawnQuad> sparkles;
    for (const DrawnQuad& quad : DrawItem(*shown))
        if (quad.right - quad.left == 10) sparkles.push_back(quad);
    ASSERT_EQ(sparkles.size(), 2u);
    EXPECT_FLOAT_EQ((sparkles[0].left + sparkles[0].right) / 2, 400);
    EXPECT_FLOAT_EQ((sparkles[0].bottom + sparkles[0].top) / 2, 300);
}

}  // namespace
