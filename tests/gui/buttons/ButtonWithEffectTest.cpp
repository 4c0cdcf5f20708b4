// The button with effect: hidden, then swinging and fading in while it ignores the mouse; lifted
// off its shadow under the mouse; the hover variable on the normal image's opaque pixels; the
// caption's lines.
#include "gui/buttons/ButtonFixture.h"

#include "core/storage/PermanentStorage.h"
#include "gui/buttons/ButtonWithEffectControl.h"

namespace {

constexpr int EFFECT_IN_X = 150, EFFECT_IN_Y = 120;

class ButtonWithEffectTest : public ButtonFixture {
protected:
    // At (100, 100), its click to the log.
    static std::string EffectButton(const std::string& more = "", const std::string& attributes = "") {
        return "<ButtonWithEffectControl" + attributes + ">" + At(100, 100) + Textures() + Events() +
               "<message value=\"click\" receiver=\"log\"/>" + more + "</ButtonWithEffectControl>";
    }
    // Until it has appeared: 0.2 s hidden and 0.5 s of swing.
    void Appear() {
        Update(0.2f);
        for (int i = 0; i < 5; ++i) Update(0.1f);
    }
};

}  // namespace

// Without "show": invisible for 0.2 s, then 0.5 s turning from 30 degrees through -5 to rest
// about its centre (150, 120) while it fades in; moves are ignored until then.
TEST_F(ButtonWithEffectTest, ItAppearsWithASwingAndAFadeAndIgnoresTheMouseMeanwhile) {
    LoadScreen(Page(EffectButton()));
    MoveTo(EFFECT_IN_X, EFFECT_IN_Y);
    Update(0.1f);
    EXPECT_TRUE(Drawn().empty());
    Update(0.1f);
    Update(0.0625f);
    Draw();
    auto quads = QuadsOf("normal");
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].alpha(), 31);
    // Turned: its bounds are wider and taller than the picture, about the same centre.
    EXPECT_GT(quads[0].right - quads[0].left, 105);
    EXPECT_GT(quads[0].top - quads[0].bottom, 60);
    EXPECT_NEAR((quads[0].left + quads[0].right) / 2, 150, 0.5);
    EXPECT_NEAR((quads[0].bottom + quads[0].top) / 2, 120, 0.5);
    MoveTo(EFFECT_IN_X + 1, EFFECT_IN_Y);
    Press(EFFECT_IN_X, EFFECT_IN_Y);
    Release(EFFECT_IN_X, EFFECT_IN_Y);
    EXPECT_TRUE(Messages().empty()) << "not lit while it appears, so the press does nothing";
    for (int i = 0; i < 4; ++i) Update(0.125f);
    MoveTo(EFFECT_IN_X, EFFECT_IN_Y);  // resting over it when it has appeared: the next move lights it
    EXPECT_EQ(Messages(), (Lines{"active"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Shift 4: under the mouse the button rises 4 pixels up and left over a half-black shadow of its
// own shape, which stays where the button rests.
TEST_F(ButtonWithEffectTest, UnderTheMouseItLiftsOffItsShadow) {
    LoadScreen(Page(EffectButton("", " shift=\"4\"")));
    Appear();
    Draw();
    auto quads = QuadsOf("normal");
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, 0x7F000000u) << "the shadow";
    EXPECT_EQ(quads[0].left, 100);
    EXPECT_EQ(quads[1].left, 100) << "not lifted yet";
    MoveTo(EFFECT_IN_X, EFFECT_IN_Y);
    for (int i = 0; i < 3; ++i) Update(0.05f);
    Draw();
    quads = QuadsOf("active");
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].left, 100);
    EXPECT_EQ(quads[0].bottom, 100);
    EXPECT_EQ(quads[1].left, 96);
    EXPECT_EQ(quads[1].bottom, 104);
    MoveTo(EFFECT_IN_X + 300, EFFECT_IN_Y);
    Update(0.05f);
    Draw();
    EXPECT_EQ(QuadsOf("normal").at(1).left, 98) << "falling back at the lift's speed";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The variable follows the normal image's opaque pixels; a control above takes the hover (and the
// lift falls back) but the variable keeps its value while the mouse stays on the button.
TEST_F(ButtonWithEffectTest, TheHoverVariableIsSetAndClearedOnTheNormalImage) {
    LoadScreen(Page(EffectButton("<variable name=\"hovered\" onOverValue=\"shop\"/>") + "<ProbeSafe name=\"above\">" +
                    At(170, 100) + "<size width=\"100\" height=\"40\"/></ProbeSafe>"));
    Appear();
    MoveTo(102, 102);  // a transparent corner
    EXPECT_EQ(PermanentStorage::GetLocalStringOrDef("hovered", "none"), "none");
    MoveTo(EFFECT_IN_X, EFFECT_IN_Y);
    EXPECT_EQ(PermanentStorage::GetLocalString("hovered"), "shop");
    for (int i = 0; i < 3; ++i) Update(0.05f);
    MoveTo(180, EFFECT_IN_Y);  // on the button, under the probe
    EXPECT_EQ(PermanentStorage::GetLocalString("hovered"), "shop");
    for (int i = 0; i < 3; ++i) Update(0.05f);
    Draw();
    EXPECT_EQ(QuadsOf("normal").at(1).left, 100) << "the lift fell back";
    MoveTo(500, 500);
    EXPECT_EQ(PermanentStorage::GetLocalString("hovered"), "");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ButtonWithEffectTest, TheCaptionIsSplitIntoLines) {
    struct Case {
        const char* text;
        Lines lines;
    } cases[] = {
        {"Open", {"Open"}},
        {"Open\\nshop", {"Open", "shop"}},
        {"\\nA\\n\\nB\\n", {"", "A", "", "B"}},
        {"a\\\\b\\q", {"a\\bq"}},
        {"end\\", {"end"}},
        {"", {}},
    };
    for (const Case& test : cases) EXPECT_EQ(ButtonWithEffectControl::SplitText(test.text), test.lines) << test.text;
}

// Two lines of a 16-high font centred on (50, 20) inside the button, over a picture centred on
// (20, 20); an unknown font is reported once and leaves the caption out.
TEST_F(ButtonWithEffectTest, ThePictureAndTheCaptionLiftWithTheButton) {
    AddFont("caption");
    AddTexture("icon", 10, 10, [](int, int) { return 0xFFFFFFFFu; });
    LoadScreen(Page(EffectButton("<image id=\"icon\" x=\"20\" y=\"20\" align=\"center\"/>"
                                 "<text font=\"caption\" value=\"Go\\non\" x=\"50\" y=\"20\"/>")));
    Appear();
    Draw();
    const auto icon = QuadsOf("icon");
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_EQ(icon[0].left, 115);
    EXPECT_EQ(icon[0].bottom, 115);
    std::vector<DrawnQuad> text;  // a draw a line
    for (const DrawnQuad& quad : DrawnQuads())
        if (TextureName(quad.texture).empty() && quad.texture != 0) text.push_back(quad);
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text[0].bottom - text[1].bottom, 16) << "the first line above the second";
    for (const DrawnQuad& line : text) EXPECT_NEAR((line.left + line.right) / 2, 150, 1) << line.Describe();
    EXPECT_EQ(text[1].bottom, 104) << text[1].Describe();
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    LoadScreen(Page(EffectButton("<text font=\"nofont\" value=\"Go\" x=\"50\" y=\"20\"/>")));
    EXPECT_EQ(ReportLines(), (Lines{"Error: font 'nofont' not found"}));
    Appear();
    Draw();
    EXPECT_EQ(reports.Count(), 1u) << "once";
}
