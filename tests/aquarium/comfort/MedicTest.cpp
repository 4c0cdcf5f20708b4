// The medicine box: it drops into place over a second when bought, and a pill travels its path
// for 2.5 s at each "get pill", starting again when a second one comes; without a pill picture,
// or with a path of one point, nothing travels on the screen.
#include "aquarium/support/TankTest.h"

#include "aquarium/comfort/MedicComfort.h"

#include <memory>

namespace {

// The box's back is 72 x 64 at (500, 40); its pill (16 x 10) rises from (36, 20) to (36, 90).
std::string Medic(
    const std::string& pill = "<pill textureId='pill'><node x='36' y='20'/><node x='36' y='90'/></pill>") {
    return "<medicComfort variable='m.tankId. medic'><sounds buy='buy'/><hartsAround x='0' y='0'/>"
           "<texture backId='box_back' frontId='box_front' x='500' y='40'/>" +
           pill + "</medicComfort>";
}

class MedicTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        const auto solid = [](int, int) { return 0xFF808080u; };
        AddTexture("box_back", 72, 64, solid);
        AddTexture("box_front", 72, 64, solid);
        AddTexture("pill", 16, 10, solid);
        AddSample("buy");
        reports.Clear();
    }
    std::unique_ptr<MedicComfort> Build(const std::string& xml) {
        return std::make_unique<MedicComfort>(ReadElement(xml));
    }
    std::vector<DrawnQuad> Drawn(MedicComfort& item, const std::string& texture) {
        drawing.gpu->ClearRecord();
        item.Draw();
        std::vector<DrawnQuad> found;
        for (const DrawnQuad& quad : DrawnQuads())
            if (TextureName(quad.texture) == texture) found.push_back(quad);
        return found;
    }
};

TEST_F(MedicTest, TheBoxDropsFromOnePictureHeightAboveItsPlaceInASecond) {
    std::unique_ptr<MedicComfort> item = Build(Medic());
    SetTankInt("m.tankId. medic", 1);
    const struct {
        float dt;
        float offset;
    } steps[] = {{0, 64}, {0.5f, 16}, {0.5f, 0}, {0.05f, 0}};
    for (const auto& step : steps) {
        item->Update(step.dt);
        EXPECT_NEAR(item->GetDropOffset(), step.offset, 0.001f) << item->GetDropTimer();
        const std::vector<DrawnQuad> back = Drawn(*item, "box_back");
        ASSERT_EQ(back.size(), 1u);
        EXPECT_NEAR(back[0].bottom, 40 + step.offset, 0.001f);
        EXPECT_FLOAT_EQ(back[0].left, 500);
    }
    EXPECT_EQ(PlayedSamples(), std::vector<std::string>{"buy"});
    // Bought again, with steps that end past 0: the box stands exactly in its place.
    SetTankInt("m.tankId. medic", 0);
    item->Update(0.05f);
    SetTankInt("m.tankId. medic", 1);
    for (int i = 0; i < 4; ++i) item->Update(0.3f);
    EXPECT_LT(item->GetDropTimer(), 0);
    EXPECT_EQ(item->GetDropOffset(), 0);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(MedicTest, APillTravelsForTwoAndAHalfSecondsAndASecondOneStartsItAgain) {
    SetTankInt("m.tankId. medic", 1);
    std::unique_ptr<MedicComfort> item = Build(Medic());
    item->GivePill();
    std::vector<DrawnQuad> pill = Drawn(*item, "pill");
    ASSERT_EQ(pill.size(), 1u);
    // At the path's start, centred on its first point, not yet turned.
    EXPECT_NEAR(pill[0].left, 500 + 36 - 8, 0.01f);
    EXPECT_NEAR(pill[0].bottom, 40 + 20 - 5, 0.01f);
    item->Update(1.0f);
    EXPECT_NEAR(item->GetPillProgress(), 0.4f, 1e-5f);
    item->GivePill();  // within 2.5 s: from the start again
    EXPECT_EQ(item->GetPillProgress(), 0);
    item->Update(2.4f);
    EXPECT_TRUE(item->IsPillActive());
    EXPECT_EQ(Drawn(*item, "pill").size(), 1u);
    item->Update(0.2f);
    EXPECT_FALSE(item->IsPillActive());
    EXPECT_TRUE(Drawn(*item, "pill").empty());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Without a pill picture the pill's time still runs and nothing is drawn; a path of one point is
// reported where it stands, and that pill is never drawn either.
TEST_F(MedicTest, APillWithoutPictureOrPathRunsUnseen) {
    SetTankInt("m.tankId. medic", 1);
    std::unique_ptr<MedicComfort> bare = Build(Medic(""));
    bare->GivePill();
    bare->Update(1.0f);
    EXPECT_TRUE(bare->IsPillActive());
    EXPECT_EQ(Drawn(*bare, "box_back").size(), 1u);
    EXPECT_TRUE(Drawn(*bare, "pill").empty());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    std::unique_ptr<MedicComfort> dot = Build(Medic("<pill textureId='pill'><node x='36' y='20'/></pill>"));
    EXPECT_EQ(ReportLines(), std::vector<std::string>{"Assertion failed: nodes.size() >= 2"});
    dot->GivePill();
    dot->Update(0.5f);
    EXPECT_TRUE(Drawn(*dot, "pill").empty());
}

}  // namespace
