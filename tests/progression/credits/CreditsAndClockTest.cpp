// The credits roll stacks its entries from its anchor and starts over once the column has
// passed; the screensaver clock writes the injected time of day while "showTime" is on.
#include "core/storage/PermanentStorage.h"
#include "engine/render/RenderDevice.h"
#include "platform/clock/WallClock.h"
#include "progression/support/ProgressionGuiTest.h"
#include "progression/credits/CreditsControl.h"
#include "progression/credits/ScreensaverClockControl.h"

#include <algorithm>

namespace {

class CreditsTest : public ProgressionGuiTest {
protected:
    void SetUp() override {
        ProgressionGuiTest::SetUp();
        // Names of this test's own: a font or picture of an earlier test's folder is gone.
        static int tests = 0;
        const std::string suffix = std::to_string(++tests);
        font = "credits" + suffix;
        logo = "logo" + suffix;
        AddFont(font);  // 16 high
        AddTexture(logo, 20, 10, [](int, int) { return 0xFFFFFFFFu; });
    }
    std::string Line(const std::string& text) { return "<line font=\"" + font + "\">" + text + "</line>"; }
    std::string Image() { return "<image texture=\"" + logo + "\"/>"; }
    // A line, a picture and a gap.
    std::string Column() { return Line("AB") + Image() + "<blank40/>"; }
    // A credits screen anchored at (400, 300) with the given speed and entries.
    CreditsControl* LoadCredits(const std::string& speed, const std::string& entries) {
        LoadScreen("<ControlContainer><CreditsControl><position x=\"400\" y=\"300\"/><text height=\"2\" speed=\"" +
                   speed + "\">" + entries + "</text></CreditsControl></ControlContainer>");
        return dynamic_cast<CreditsControl*>(Screen()->GetRootControl().operator->());
    }
    // The draw of the picture "logo" in the last frame.
    DrawnQuad Logo() {
        for (const DrawnQuad& quad : DrawnQuads())
            if (TextureName(quad.texture) == logo) return quad;
        ADD_FAILURE() << "the picture is not drawn";
        return DrawnQuad();
    }

    std::string font;
    std::string logo;
};

TEST_F(CreditsTest, EntriesStackFromTheAnchorAndTheRollStartsOverAfterTheColumn) {
    CreditsControl* credits = LoadCredits("10", Column());
    ASSERT_NE(credits, nullptr);
    Draw();
    // The line takes 16 x 2; the picture the band below it, centred on the anchor's x.
    EXPECT_EQ(Logo().left, 390);
    EXPECT_EQ(std::min(Logo().bottom, Logo().top), 300 - 32 - 10);
    const std::vector<DrawnQuad> quads = DrawnQuads();
    const auto text = std::count_if(
        quads.begin(), quads.end(), [this](const DrawnQuad& q) { return TextureName(q.texture) != logo; });
    EXPECT_GT(text, 0);
    Update(1.0f);
    Draw();
    EXPECT_EQ(std::min(Logo().bottom, Logo().top), 300 - 42 + 10);
    // The column is 32 + 10 + 40 high: once the roll is past that, it starts again.
    for (int second = 0; second < 7; ++second) Frame(1.0f);
    EXPECT_FLOAT_EQ(credits->GetOffset(), 80.0f);
    Update(0.3f);
    Draw();
    EXPECT_FLOAT_EQ(credits->GetOffset(), 0.0f);
    EXPECT_EQ(ReportLines(), std::vector<std::string>{});
}

TEST_F(CreditsTest, SpeedZeroStandsANegativeOneNeverStartsOverAnEmptyColumnStaysAtZero) {
    struct Case {
        const char* speed;
        std::string entries;
        float expected;
    } cases[] = {{"0", Column(), 0.0f}, {"-10", Column(), -100.0f}, {"10", "", 0.0f}};
    for (const Case& c : cases) {
        CreditsControl* credits = LoadCredits(c.speed, c.entries);
        ASSERT_NE(credits, nullptr);
        for (int second = 0; second < 10; ++second) Frame(1.0f);
        EXPECT_FLOAT_EQ(credits->GetOffset(), c.expected) << c.speed << " " << c.entries;
    }
}

// Gaps, pictures and lines of one height take the same room; an unknown entry is reported and
// takes none; a line without text takes its room and draws nothing.
TEST_F(CreditsTest, EveryKindOfEntryTakesItsRoom) {
    LoadCredits("0", "<blank10/>" + Line("") + "<blank/><pane/>" + Image());
    Draw();
    EXPECT_EQ(std::min(Logo().bottom, Logo().top), 300 - 10 - 32 - 10);
    EXPECT_EQ(DrawnQuads().size(), 1u);
    ASSERT_EQ(ReportLines().size(), 1u) << ::testing::PrintToString(reports.Texts());
    EXPECT_NE(reports.Texts()[0].find("false"), std::string::npos);
    ASSERT_EQ(lines.Texts().size(), 1u);
    EXPECT_NE(lines.Texts()[0].find("/pane"), std::string::npos) << lines.Texts()[0];
}

TEST(ScreensaverClock, TheTimeIsWrittenInTheChosenClock) {
    struct Case {
        int hour, minute, second, clockType;
        const char* expected;
    } cases[] = {
        {9, 5, 7, 24, "9:05:07"}, {0, 0, 0, 24, "0:00:00"}, {23, 59, 59, 24, "23:59:59"}, {9, 5, 7, 12, "9:05:07 AM"},
        {0, 15, 0, 12, "12:15:00 AM"},                                 // midnight and noon are 12 on a 12-hour clock
        {12, 30, 0, 12, "12:30:00 PM"}, {23, 1, 2, 0, "11:01:02 PM"},  // any type but 24 is the 12-hour clock
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreensaverClockControl::FormatTime(c.hour, c.minute, c.second, c.clockType), c.expected);
}

class ScreensaverClockTest : public ProgressionGuiTest {};

TEST_F(ScreensaverClockTest, TheClockIsDrawnInTheCornerOnlyWhileShowTimeIsOn) {
    if (!Render::device.DoesFontExist("money23")) AddFont("money23");
    platform::CalendarTime now;
    now.hour = 9;
    now.minute = 5;
    now.second = 7;
    platform::FixedWallClock clock(now);
    platform::SetWallClock(&clock);
    LoadScreen("<ControlContainer><ScreensaverClockControl/></ControlContainer>");
    Draw();
    EXPECT_TRUE(DrawnQuads().empty());
    EXPECT_FALSE(PermanentStorage::GetGlobalBool("showTime"));  // created with its default
    PermanentStorage::SetGlobalBool("showTime", true);
    Draw();
    const std::vector<DrawnQuad> glyphs = DrawnQuads();
    ASSERT_FALSE(glyphs.empty());
    float right = 0;
    for (const DrawnQuad& glyph : glyphs) right = std::max(right, glyph.right);
    EXPECT_LE(right, 790.0f);
    EXPECT_GT(right, 780.0f);
    EXPECT_EQ(PermanentStorage::GetGlobalInt("ClockType"), 24);
    platform::SetWallClock(nullptr);
}

}  // namespace
