// The title logo's intro: each bubble is drawn at its own share of the intro's progress and the
// plants fade in; after the intro everything is drawn complete.
#include "core/math/Math.h"
#include "progression/support/ProgressionGuiTest.h"
#include "progression/logo/GameLogoControl.h"

namespace {

class GameLogoTest : public ProgressionGuiTest {
protected:
    void SetUp() override {
        ProgressionGuiTest::SetUp();
        Math::seedRandom(3);
        AddSample("corvala_sound");
        const auto opaque = [](int, int) { return 0xFFFFFFFFu; };
        for (const char* name : {"b0", "b1", "b2", "weed", "letter"}) AddTexture(name, 32, 32, opaque);
    }
    GameLogoControl* LoadLogo(const std::string& showTime) {
        LoadScreen(
            "<ControlContainer><GameLogoControl><position x=\"100\" y=\"300\"/><options delta=\"0.5\" showTime=\"" +
            showTime +
            "\"/>"
            "<bubble up=\"b0\" radius=\"2\" x=\"0\" y=\"0\"/>"
            "<bubble up=\"b1\" letter=\"letter\" letterX=\"0\" letterY=\"0\" radius=\"2\" x=\"40\" y=\"0\"/>"
            "<bubble up=\"b2\" radius=\"2\" x=\"80\" y=\"0\"/>"
            "<plant textureId=\"weed\" x=\"0\" y=\"-50\"/></GameLogoControl></ControlContainer>");
        return dynamic_cast<GameLogoControl*>(Screen()->GetRootControl().operator->());
    }
    // The highest alpha the picture was drawn with in the last frame, -1 when it was not drawn.
    int AlphaOf(const std::string& picture) {
        int alpha = -1;
        for (const DrawnQuad& quad : DrawnQuads())
            if (TextureName(quad.texture) == picture) alpha = std::max(alpha, quad.alpha());
        return alpha;
    }
};

TEST_F(GameLogoTest, EachBubbleTakesItsShareOfTheIntroAndTheLastIsCompleteBeforeItsEnd) {
    GameLogoControl* logo = LoadLogo("2");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(PlayedSamples(), std::vector<std::string>{"corvala_sound"});
    // n delta + 1 = 2.5: bubble i shows at f 2.5 - i 0.5.
    EXPECT_FLOAT_EQ(logo->BubbleProgress(0, 0.4f), 1.0f);
    EXPECT_FLOAT_EQ(logo->BubbleProgress(1, 0.4f), 0.5f);
    EXPECT_FLOAT_EQ(logo->BubbleProgress(2, 0.4f), 0.0f);
    Frame(0.8f);  // f = 0.4
    EXPECT_EQ(logo->GetState(), 0);
    EXPECT_GE(AlphaOf("b0"), 254);
    EXPECT_NEAR(AlphaOf("b1"), 127, 1);
    EXPECT_LE(AlphaOf("b2"), 0);
    EXPECT_NEAR(AlphaOf("weed"), 102, 1);
    // The last bubble is complete at f = 1 - 0.5 / 2.5 = 0.8.
    Frame(0.8f);
    EXPECT_GE(AlphaOf("b2"), 254);
    Frame(0.41f);
    EXPECT_EQ(logo->GetState(), 1);
    EXPECT_GE(AlphaOf("weed"), 254);
    EXPECT_EQ(ReportLines(), std::vector<std::string>{});
}

TEST_F(GameLogoTest, ShowTimeZeroEndsTheIntroAtTheFirstUpdate) {
    GameLogoControl* logo = LoadLogo("0");
    ASSERT_NE(logo, nullptr);
    Frame(0.01f);
    EXPECT_EQ(logo->GetState(), 1);
    for (const char* picture : {"b0", "b1", "b2", "weed", "letter"}) EXPECT_GE(AlphaOf(picture), 254) << picture;
}

TEST_F(GameLogoTest, AMissingOptionsElementIsReportedAndTheScreenStillLoads) {
    LoadScreen("<ControlContainer><GameLogoControl><bubble up=\"b0\" radius=\"2\" x=\"0\" y=\"0\"/></GameLogoControl>"
               "</ControlContainer>");
    EXPECT_FALSE(ReportLines().empty());
    Frame(0.01f);
}

}  // namespace
