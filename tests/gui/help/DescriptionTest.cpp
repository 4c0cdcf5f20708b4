// The description panel fades in and out on messages along its alpha curve, stretches its
// background and centres its stars under the information line; the star row lights its first
// stars.
#include "gui/support/GuiTest.h"

#include "core/messages/MessageServer.h"
#include "gui/framework/ControlContainer.h"
#include "gui/help/DescriptionControl.h"
#include "gui/help/FadingState.h"

#include <algorithm>

namespace {

using Lines = std::vector<std::string>;

// Builds the panel's XML around one DescriptionControl. The alpha curve's three keys 0, 0.8 and 1
// are spread over the 0.5 s show and hide times, so a quarter-second step lands on the middle key.
// starsAmount is written into the stars element as given, and `more` is added inside the control.
std::string Panel(int starsAmount, const std::string& more = "") {
    return "<ControlContainer><DescriptionControl><position x='100' y='100'/><messageReceiver name='desc'/>"
           "<AlphaChanger><key value='0'/><key value='0.8'/><key value='1'/></AlphaChanger>"
           "<resizeable texture='desc' lineY='40' height='120' width='332'/>"
           "<stars amount='" +
           std::to_string(starsAmount) +
           "' y='20' interval='30'/>"
           "<actionsTime showTime='0.5' hideTime='0.5'/>" +
           more + "</DescriptionControl></ControlContainer>";
}

class DescriptionTest : public GuiTest {
protected:
    // Every picture is plain white. The tests check only texture names and geometry, so colour
    // never matters.
    void SetUp() override {
        GuiTest::SetUp();
        const auto white = [](int, int) { return 0xFFFFFFFFu; };
        AddTexture("desc", 30, 60, white);
        AddTexture("info_line", 100, 4, white);
        AddTexture("star", 20, 20, white);
        AddTexture("star_empty", 20, 20, white);
        AddTexture("hint_star_enabled", 20, 20, white);
        AddTexture("hint_star_disabled", 20, 20, white);
    }
    // The root of the loaded screen is expected to be the DescriptionControl built by Panel.
    DescriptionControl* Panel_() const {
        return dynamic_cast<DescriptionControl*>(Screen()->GetRootControl().operator->());
    }
    int State() const { return Panel_()->GetState(); }
    float Alpha() const { return Panel_()->GetAlpha(); }
    static void Tell(const std::string& message) { SendMessage("desc", message); }
    // The pictures drawn other than the background: "name x,y".
    Lines Pictures() {
        // Draws first, so DrawnQuads holds this frame's quads rather than a stale list.
        Draw();
        Lines drawn;
        for (const DrawnQuad& quad : DrawnQuads()) {
            const std::string name = TextureName(quad.texture);
            // Background cells are left out here; the column test checks them separately by their
            // bounds.
            if (name != "desc")
                drawn.push_back(name + " " + std::to_string(int(quad.left)) + "," + std::to_string(int(quad.bottom)));
        }
        return drawn;
    }
};

TEST_F(DescriptionTest, ShowFadesInAlongTheCurveAndHideFadesOutFromWhereItGot) {
    LoadScreen(Panel(3));
    EXPECT_EQ(State(), INVISIBLE_STATE);
    Draw();
    EXPECT_TRUE(DrawnQuads().empty());
    Tell("show");
    // 0.25 s is half of showTime 0.5, which is the curve's middle key 0.8.
    Update(0.25f);
    EXPECT_EQ(State(), SHOWING_STATE);
    EXPECT_NEAR(Alpha(), 0.8f, 0.01f) << "the curve at 0.5";
    Draw();
    ASSERT_FALSE(DrawnQuads().empty());
    // The drawn alpha is a byte, so 0.8 × 255 ≈ 204, with room for rounding.
    EXPECT_NEAR(DrawnQuads().back().alpha(), 0.8 * 255, 3.0);
    Update(0.25f);
    EXPECT_EQ(State(), VISIBLE_STATE);
    EXPECT_EQ(Alpha(), 1.0f);

    // Half way through a second fade-in: the fade-out starts from 0.8, not from 1.
    Tell("hide");
    // A full hideTime, so the fade-out ends.
    Update(0.5f);
    EXPECT_EQ(State(), INVISIBLE_STATE);
    Tell("show");
    Update(0.25f);
    Tell("hide");
    EXPECT_EQ(State(), HIDING_STATE);
    // Hiding takes over the alpha reached so far rather than jumping to 1.
    EXPECT_NEAR(Alpha(), 0.8f, 0.01f);
    Update(0.25f);
    // Half the hide time on, 0.64 is the starting 0.8 times the curve's middle value 0.8.
    EXPECT_NEAR(Alpha(), 0.64f, 0.01f);
    Update(0.25f);
    EXPECT_EQ(State(), INVISIBLE_STATE);
    Draw();
    EXPECT_TRUE(DrawnQuads().empty());
    // The streamed front() is only evaluated when the expectation fails, that is when the list is
    // not empty.
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(DescriptionTest, FastEndsAFadeAtOnceAndShowWhileShownIsReportedAndRestarts) {
    LoadScreen(Panel(3));
    Tell("show");
    // "fast" ends the running fade at once, here on its visible end.
    Tell("fast");
    EXPECT_EQ(State(), VISIBLE_STATE);
    EXPECT_EQ(Alpha(), 1.0f);
    Tell("hide");
    Update(0.1f);
    Tell("fast");
    EXPECT_EQ(State(), INVISIBLE_STATE);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    Tell("show");
    Update(0.5f);
    // A second "show" while not invisible is reported by the assertion. It still restarts the
    // fade, so the alpha drops back to 0.
    Tell("show");
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: _state == INVISIBLE_STATE"}));
    EXPECT_EQ(State(), SHOWING_STATE);
    EXPECT_NEAR(Alpha(), 0.0f, 0.01f);
    reports.Clear();
    // An unknown message produces exactly one report.
    Tell("blink");
    EXPECT_EQ(reports.Count(), 1u) << "not handled";
}

// Panel width 332: the line's centre 32 + 150 right of the position, so a 100-unit line starts 132
// right of it; five stars 30 apart centred on the same column, three lit.
TEST_F(DescriptionTest, TheLineAndTheStarsStandOnOneColumn) {
    LoadScreen(Panel(3));
    Tell("show");
    Tell("fast");
    EXPECT_EQ(Pictures(), (Lines{"info_line 232,140", "star 212,120", "star 242,120", "star 272,120",
                              "star_empty 302,120", "star_empty 332,120"}));
    // The background's outer columns and rows keep their 10 units; it spans the panel's size.
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    int cells = 0;
    for (const DrawnQuad& quad : DrawnQuads()) {
        if (TextureName(quad.texture) != "desc") continue;
        ++cells;
        left = std::min(left, quad.left);
        bottom = std::min(bottom, quad.bottom);
        right = std::max(right, quad.right);
        top = std::max(top, quad.top);
    }
    EXPECT_EQ(cells, 18);
    EXPECT_EQ(left, 100.0f);
    EXPECT_EQ(bottom, 100.0f);
    // 432 is 100 plus the width 332, and 220 is 100 plus the height 120.
    EXPECT_EQ(right, 432.0f);
    EXPECT_EQ(top, 220.0f);

    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    // A negative star amount draws neither the stars nor the information line.
    LoadScreen(Panel(-1));
    Tell("show");
    Tell("fast");
    EXPECT_TRUE(Pictures().empty()) << "neither stars nor line";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A frame picture framed alike on both sides (no band down its left): the column is the panel's
// middle, 166 right of its position.
TEST_F(DescriptionTest, WithoutALeftBandTheLineAndTheStarsStandOnThePanelsMiddle) {
    std::string panel = Panel(3);
    // Adds leftBand='0' beside the width, leaving the rest of the panel unchanged.
    panel.replace(panel.find("width='332'"), std::string("width='332'").size(), "width='332' leftBand='0'");
    LoadScreen(panel);
    Tell("show");
    Tell("fast");
    // The centre is 100 + 166 = 266. The line starts at 266 − 50 = 216, and the middle star's
    // centre is 256 + 10 = 266.
    EXPECT_EQ(Pictures(), (Lines{"info_line 216,140", "star 196,120", "star 226,120", "star 256,120",
                              "star_empty 286,120", "star_empty 316,120"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(DescriptionTest, AStarRowLightsItsFirstStars) {
    LoadScreen("<ControlContainer><FiveStarsControl enabledStarsAmount='2'><position x='400' y='50'/>"
               "</FiveStarsControl></ControlContainer>");
    // The stars stand 25 apart, and the middle one's centre is 390 + 10 = 400, the row's x. The
    // first two are lit.
    EXPECT_EQ(Pictures(), (Lines{"hint_star_enabled 340,50", "hint_star_enabled 365,50", "hint_star_disabled 390,50",
                              "hint_star_disabled 415,50", "hint_star_disabled 440,50"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    // 0 and 6 fall just outside the allowed range 1 to 5, so each load reports one assertion.
    for (const char* amount : {"0", "6"}) {
        reports.Clear();
        LoadScreen(std::string("<ControlContainer><FiveStarsControl enabledStarsAmount='") + amount +
                   "'/></ControlContainer>");
        EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: 1 <= _enabledStarsAmount && _enabledStarsAmount <= 5"}))
            << amount;
    }
}

}  // namespace
