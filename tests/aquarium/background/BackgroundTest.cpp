// The tank background: groups split into the two layers at the fish zone, groups bound to the
// sunlight showing their unlit sprites while the lamp is off and cross-fading to the lit ones,
// only the sprites on show advanced, the sprite kinds read by name (reports where they stand).
#include "aquarium/decorations/DecorationTest.h"

#include "aquarium/background/SunlightSource.h"
#include "aquarium/background/ZOrderBackground.h"
#include "core/storage/PermanentStorage.h"
#include "gui/templates/TemplateLib.h"

namespace {

struct TestSunlight : SunlightSource {
    bool on = false;
    float blend = 0;
    bool IsSunlightOn() const override { return on; }
    float GetSunlightBlend() const override { return blend; }
};

class BackgroundTest : public DecorationTest {
protected:
    void SetUp() override {
        DecorationTest::SetUp();
        for (const char* id : {"rock", "sand", "lit", "unlit"})
            AddTexture(id, 8, 8, [](int, int) { return 0xFFFFFFFFu; });
    }
    // The left edge and the alpha of every draw of the layer: "10@255".
    std::vector<std::string> Layer(ZOrderBackground& background, int layer) {
        std::vector<std::string> drawn;
        for (const DrawnQuad& quad : DrawnBy([&] { background.Draw(layer); }))
            drawn.push_back(std::to_string(int(quad.left)) + "@" + std::to_string(quad.alpha()));
        return drawn;
    }
    TestSunlight sunlight;
};

using Draws = std::vector<std::string>;

TEST_F(BackgroundTest, TheFishZoneSplitsTheGroupsIntoTheTwoLayers) {
    struct Case {
        int fishZoneIn;  // the group with the fishZone, 1..3, or 0 for none
        Draws back, front;
    };
    const Case cases[] = {
        {2, {"10@255"}, {"20@255", "30@255"}},
        {1, {}, {"10@255", "20@255", "30@255"}},
        {0, {"10@255", "20@255", "30@255"}, {}},
    };
    for (const Case& c : cases) {
        std::string xml = "<Background color='#102030'>";
        for (int g = 1; g <= 3; ++g)
            xml += "<group>" + std::string(g == c.fishZoneIn ? "<fishZone/>" : "") + "<sprite textureId='rock' x='" +
                   std::to_string(g * 10) + "' y='0'/></group>";
        ZOrderBackground background(sunlight);
        background.Read(ReadElement(xml + "</Background>"));
        EXPECT_EQ(Layer(background, 0), c.back) << "fishZone in " << c.fishZoneIn;
        EXPECT_EQ(Layer(background, 1), c.front) << "fishZone in " << c.fishZoneIn;
        EXPECT_EQ(background.GetTankColor(), Color(0x10, 0x20, 0x30, 255));
    }
    EXPECT_TRUE(reports.Texts().empty());
}

TEST_F(BackgroundTest, BoundGroupsFollowTheSunlight) {
    ZOrderBackground background(sunlight);
    background.Read(ReadElement("<Background color='#000000'>"
                                "<free><sprite textureId='rock' x='10' y='0'/></free>"
                                "<bare name='rays'><sprite textureId='lit' x='20' y='0'/></bare>"
                                "<lamp name='lamp'><sprite textureId='lit' x='30' y='0'/>"
                                "<else><sprite textureId='unlit' x='40' y='0'/></else></lamp>"
                                "</Background>"));
    struct Case {
        bool on;
        float blend;
        Draws drawn;
    };
    const Case cases[] = {
        // An unbound group whatever the light; a bound one without "else" is dark until lit.
        {true, 0, {"10@255", "20@255", "30@255"}},
        {false, 0, {"10@255", "40@255"}},
        {false, -1, {"10@255", "40@255"}},
        // Switching on: the unlit sprites fade out under the lit ones fading in.
        {false, 0.5f, {"10@255", "20@127", "40@127", "30@127"}},
        {true, 0.5f, {"10@255", "20@255", "30@255"}},
    };
    for (const Case& c : cases) {
        sunlight.on = c.on;
        sunlight.blend = c.blend;
        EXPECT_EQ(Layer(background, 0), c.drawn) << "on " << c.on << " blend " << c.blend;
    }
}

TEST_F(BackgroundTest, OnlyTheSpritesOnShowAdvance) {
    // Both variables turn on while the lamp is off: the unlit sprite (named by eName) notices and
    // starts its entrance, hidden; the lit one is not advanced, so it has noticed nothing and
    // shows plainly in the cross-fade.
    ZOrderBackground background(sunlight);
    background.Read(ReadElement("<Background color='#000000'><lamp name='lamp'>"
                                "<spriteVariable name='1 Dno' textureId='lit' x='30' y='0'/>"
                                "<else><spriteVariable name='1 Dno' eName='1 Else' textureId='unlit' x='40' y='0'/>"
                                "</else></lamp></Background>"));
    PermanentStorage::SetLocalInt("1 Dno", 1);
    PermanentStorage::SetLocalInt("1 Else", 1);
    background.Update(0.125f);
    sunlight.blend = 0.5f;
    EXPECT_EQ(Layer(background, 0), Draws{"30@127"});
    EXPECT_TRUE(reports.Texts().empty());
}

TEST_F(BackgroundTest, NamesOutsideTheTableAreReportedAndSkipped) {
    ZOrderBackground background(sunlight);
    background.Read(
        ReadElement("<Background color='#000000'><lamp name='lamp'>"
                    "<sprite textureId='lit' x='30' y='0'/><statue textureId='lit' x='0' y='0'/>"
                    "<else><SpriteRolShowVariable name='1 Dno' maskId='lit' textureId='unlit' x='40' y='0'/>"
                    "<sprite textureId='unlit' x='50' y='0'/></else></lamp></Background>"));
    EXPECT_EQ(ReportLines(), (std::vector<std::string>{"Assertion failed: false", "Assertion failed: false"}));
    const std::string log = LocationLines();
    EXPECT_NE(log.find("Background/lamp/statue"), std::string::npos) << log;
    EXPECT_NE(log.find("Background/lamp/else/SpriteRolShowVariable"), std::string::npos) << log;
    ASSERT_EQ(background.GetGroups().size(), 1u);
    EXPECT_EQ(background.GetGroups()[0]->GetMainCount(), 1u);
    EXPECT_EQ(background.GetGroups()[0]->GetUnlitCount(), 1u);
    EXPECT_EQ(Layer(background, 0), Draws{"50@255"});
}

TEST_F(BackgroundTest, LoadReadsTheCurrentTanksTemplate) {
    SetCurrentTank("2");
    ObjectSmartPointer<XmlElement> root(ReadElement("<Background color='#405060'><g><fishZone/>"
                                                    "<sprite textureId='sand' x='70' y='0'/></g></Background>")
                                            .GetElement());
    TemplateLib::AddTemplate("2 Background", root);
    ZOrderBackground background(sunlight);
    background.Load();
    EXPECT_EQ(Layer(background, 1), Draws{"70@255"});
    EXPECT_EQ(background.GetTankColor(), Color(0x40, 0x50, 0x60, 255));
    TemplateLib::RemoveTemplate("2 Background");
}

}  // namespace
