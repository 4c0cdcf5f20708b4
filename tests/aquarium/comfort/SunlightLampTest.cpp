// The sunlight lamp: the light source its angles fix, the rays it keeps alive (their life, their
// fade, the share of alpha their height gives them), the buy effect on the mirrored rays of the
// first two seconds, and the mirrored draw. Bad angles or heights are reported and draw nothing.
#include "aquarium/support/TankTest.h"

#include "animation/particles/EffectLibrary.h"
#include "aquarium/comfort/SunlightBackComfort.h"
#include "aquarium/pages/TankShowcaseControl.h"

#include <memory>
#include <set>
#include <string>

namespace {

using Lines = std::vector<std::string>;

std::string Lamp(const std::string& minAngle = "-10", const std::string& upgradedMaxY = "560") {
    return "<sunlightComfort variable='showcase.tankId. Sunlight'><sounds buy='buy_sun'/>"
           "<hartsAround x='0' y='0'/><rays minAngle='" +
           minAngle +
           "' maxAngle='20' minX='100' maxX='700' minY='200'><usual maxCount='8' maxY='500'/>"
           "<upgraded maxCount='12' maxY='" +
           upgradedMaxY + "'/></rays></sunlightComfort>";
}

class SunlightLampTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        AddSample("buy_sun");
        AddTexture("ray", 20, 100, [](int, int) { return 0xFFFFFFC0u; });
        AddTexture("hole", 10, 10, [](int, int) { return 0xFFFFFF00u; });
        effectLibrary.LoadEffects(dir.Write("effects.xml",
            "<Effects><Effect name='BuySunlight'><ParticleSystem numOfParticles='1' lifeInitial='100'>"
            "<Param name='size' initial='2'/><Param name='alpha' initial='255'/></ParticleSystem></Effect>"
            "</Effects>"));
        ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    }
    std::unique_ptr<SunlightBackComfort> Build(const std::string& xml = Lamp()) {
        return std::make_unique<SunlightBackComfort>(ReadElement(xml));
    }
    static size_t Carrying(const SunlightBackComfort& lamp, bool mirrored) {
        size_t count = 0;
        for (const auto& ray : lamp.GetRays())
            if (ray->unmirrored != mirrored) count += ray->effects.GetEffectCount();
        return count;
    }
};

TEST_F(SunlightLampTest, InstalledAtLoadItFillsUpOneRayAFrameWithoutTheBuyEffect) {
    SetTankInt("showcase.tankId. Sunlight", 1);
    std::unique_ptr<SunlightBackComfort> lamp = Build();
    EXPECT_EQ(lamp->GetHoleX(), 95);
    EXPECT_EQ(lamp->GetHoleY(), 571);
    Lines counts{std::to_string(lamp->GetRays().size())};
    for (int frame = 0; frame < 9; ++frame) {
        lamp->Update(0.01f);
        counts.push_back(std::to_string(lamp->GetRays().size()));
    }
    EXPECT_EQ(counts, (Lines{"1", "2", "3", "4", "5", "6", "7", "8", "8", "8"}));
    EXPECT_EQ(Carrying(*lamp, true) + Carrying(*lamp, false), 0u);
    EXPECT_TRUE(PlayedSamples().empty());
}

// Every ray lives 1.5 to 2.25 s, starts and ends unseen, and the ray count holds as rays expire.
TEST_F(SunlightLampTest, RaysLiveOneAndAHalfToTwoAndAQuarterSecondsFadingInAndOut) {
    SetTankInt("showcase.tankId. Sunlight", 1);
    std::unique_ptr<SunlightBackComfort> lamp = Build();
    std::set<const SunlightBackComfort::Ray*> seen;
    int mirrored = 0;
    for (int frame = 0; frame < 2000; ++frame) {
        lamp->Update(0.05f);
        ASSERT_LE(lamp->GetRays().size(), 8u);
        for (const auto& ray : lamp->GetRays()) {
            if (!seen.insert(ray.get()).second) continue;
            ASSERT_GE(ray->lifeTime, 1.5f);
            ASSERT_LE(ray->lifeTime, 2.25f);
            EXPECT_FLOAT_EQ(ray->alphaPath.getGlobalFrame(0), 0);
            EXPECT_FLOAT_EQ(ray->alphaPath.getGlobalFrame(1), 0);
            EXPECT_FLOAT_EQ(ray->alphaPath.getGlobalFrame(0.5f), 0.75f);
            EXPECT_GE(ray->y, 200);
            EXPECT_LE(ray->y, 500);
            mirrored += ray->unmirrored ? 0 : 1;
        }
    }
    EXPECT_GT(seen.size(), 200u);
    // About half are mirrored.
    EXPECT_GT(mirrored, int(seen.size()) / 3);
    EXPECT_LT(mirrored, int(seen.size()) * 2 / 3);
    EXPECT_EQ(lamp->GetAlphaFactor(200), 10.0f / 360.0f);
    EXPECT_EQ(lamp->GetAlphaFactor(550), 1.0f);
    EXPECT_EQ(lamp->GetAlphaFactor(700), 1.0f);
    EXPECT_LT(lamp->GetAlphaFactor(549), 1.0f);
}

TEST_F(SunlightLampTest, OnlyMirroredRaysOfTheTwoSecondsAfterASwitchOnCarryTheBuyEffect) {
    std::unique_ptr<SunlightBackComfort> lamp = Build();
    lamp->Update(0.05f);
    EXPECT_TRUE(lamp->GetRays().empty());
    SetTankInt("showcase.tankId. Sunlight", 1);
    lamp->Update(0.05f);  // the switch-on, then the frame's first ray
    EXPECT_EQ(lamp->GetRays().size(), 1u);
    EXPECT_EQ(PlayedSamples(), Lines{"buy_sun"});
    std::set<const SunlightBackComfort::Ray*> seen;
    size_t early = 0, late = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        lamp->Update(0.05f);
        for (const auto& ray : lamp->GetRays()) {
            if (!seen.insert(ray.get()).second) continue;
            const size_t effects = ray->effects.GetEffectCount();
            if (ray->unmirrored) {
                EXPECT_EQ(effects, 0u) << frame;
            }
            // The flare ends at 2 s: rays made after it carry nothing.
            (frame * 0.05f < 1.99f ? early : late) += effects;
        }
    }
    EXPECT_GT(early, 0u);
    EXPECT_EQ(late, 0u);
}

// A mirrored ray stands where its unmirrored twin would stand seen from x = 800: its hole is
// centred on 800 - x. Drawn additively, the frame's blend mode back after it.
TEST_F(SunlightLampTest, MirroredRaysDrawAdditivelyAboutTheMiddleOfTheScreen) {
    SetTankInt("showcase.tankId. Sunlight", 1);
    LoadScreen("<ControlContainer><TankShowcaseControl>" + Lamp() + "</TankShowcaseControl></ControlContainer>");
    ASSERT_NE(Showcase(), nullptr);
    auto* piece = dynamic_cast<ItemPiece<SunlightBackComfort>*>(Showcase()->FindPiece("sunlightComfort"));
    ASSERT_NE(piece, nullptr);
    SunlightBackComfort& lamp = piece->Get();
    TankPlay(0.5f, 0.05f);
    const std::vector<DrawnQuad> quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 2 * lamp.GetRays().size());
    int index = 0, mirrored = 0;
    for (const auto& ray : lamp.GetRays()) {
        const DrawnQuad& hole = quads[size_t(index)];
        const DrawnQuad& beam = quads[size_t(index) + 1];
        index += 2;
        const float x = ray->xPath.getGlobalFrame(ray->time / ray->lifeTime / 30);
        EXPECT_NEAR((hole.left + hole.right) / 2, ray->unmirrored ? x : 800 - x, 0.01f);
        EXPECT_EQ(TextureName(hole.texture), "hole");
        EXPECT_EQ(TextureName(beam.texture), "ray");
        EXPECT_EQ(beam.blendMode, 2);
        const float alpha = ray->alphaPath.getGlobalFrame(ray->time / ray->lifeTime) * lamp.GetAlphaFactor(ray->y);
        EXPECT_NEAR(beam.alpha(), alpha * 255, 1.5f);
        mirrored += ray->unmirrored ? 0 : 1;
    }
    EXPECT_GT(mirrored, 0);
    EXPECT_EQ(Render::device.GetBlendMode(), BlendMode::Alpha);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Equal angles leave no light source and equal heights no alpha ramp: either would divide by
// zero. The lamp says so where the data stand and draws no rays.
TEST_F(SunlightLampTest, DataThatWouldDivideByZeroAreReportedAndDrawNoRays) {
    struct Case {
        const char* name;
        std::string xml;
        std::string where;
    };
    const Case cases[] = {
        {"equal angles", Lamp("20"), "sunlightComfort/rays, attribute \"maxAngle\""},
        {"flat ramp", Lamp("-10", "200"), "sunlightComfort/rays/upgraded, attribute \"maxY\""},
    };
    SetTankInt("showcase.tankId. Sunlight", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.Clear();
        lines.Clear();
        LoadScreen("<ControlContainer><TankShowcaseControl>" + c.xml + "</TankShowcaseControl></ControlContainer>");
        ASSERT_EQ(ReportLines().size(), 1u);
        EXPECT_EQ(ReportLines()[0].rfind("Assertion failed: ", 0), 0u) << ReportLines()[0];
        ASSERT_FALSE(lines.Texts().empty());
        EXPECT_NE(lines.Texts()[0].find(c.where), std::string::npos) << lines.Texts()[0];
        TankPlay(0.3f, 0.05f);
        EXPECT_TRUE(DrawnQuads().empty());
    }
}

// The rays' numbers have their finite ranges: a tilt of nan, a height of an infinity and a count of
// two thousand million rays are reported where they stand, and the lamp keeps at most 100 rays.
TEST_F(SunlightLampTest, EveryNumberOfTheRaysIsHeldWithinItsRange) {
    SetTankInt("showcase.tankId. Sunlight", 1);
    for (const char* value : {"nan", "inf", "-1e30"}) {
        SCOPED_TRACE(value);
        reports.Clear();
        lines.Clear();
        std::string xml = Lamp(value, value);
        xml.replace(xml.find("maxCount='8'"), 12, "maxCount='2000000000'");
        std::unique_ptr<SunlightBackComfort> lamp = Build(xml);
        EXPECT_TRUE(Said("sunlightComfort/rays, attribute \"minAngle\"")) << testing::PrintToString(lines.Texts());
        EXPECT_TRUE(Said("sunlightComfort/rays/upgraded, attribute \"maxY\""));
        EXPECT_TRUE(Said("sunlightComfort/rays/usual, attribute \"maxCount\""));
        for (int frame = 0; frame < 200; ++frame) lamp->Update(0.01f);
        EXPECT_LE(lamp->GetRays().size(), 100u);
    }
    reports.Clear();
}

}  // namespace
