// The expanding hint: grown in along its path with its alpha and scale curves, hidden by message,
// by time, by clicks, with its close message sent later; dragged and picked up; its arrow's
// direction read from the picture's name.
#include "gui/support/GuiTest.h"

#include "core/messages/MessageServer.h"
#include "gui/framework/ControlContainer.h"
#include "gui/help/DirectArrow.h"
#include "gui/help/ExpandingControl.h"
#include "gui/help/FadingState.h"

namespace {

using Lines = std::vector<std::string>;

// A hint whose body (a bottom picture 40 x 20 under a top one stretched to a height of 60)
// stands at (200, 200); its arrow points up from (100, 100).
std::string Hint(const std::string& attributes = "", const std::string& more = "",
    const std::string& arrow = "<directArrow x='100' y='100' arrow='hint_arrow_up'/>") {
    return "<ControlContainer><ExpandingControl " + attributes +
           "><position x='200' y='200'/>"
           "<messageReceiver name='hint'/>"
           "<PathMover><p x='0' y='0'/><p x='100' y='50'/><p x='0' y='0'/></PathMover>"
           "<AlphaChanger><v value='0'/><v value='0.5'/><v value='1'/></AlphaChanger>"
           "<ScaleChanger><v value='0.2'/><v value='0.6'/><v value='1'/></ScaleChanger>"
           "<resizeable textureTopId='hint_top' textureBottomId='hint_bottom' height='60'/>"
           "<actionsTime showTime='0.5' hideTime='0.5' waitTime='1'/>" +
           arrow + "<onClose receiver='closer' message='hint closed'/>" + more +
           "</ExpandingControl></ControlContainer>";
}

class ExpandingTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        const auto white = [](int, int) { return 0xFFFFFFFFu; };
        AddTexture("hint_top", 40, 20, white);
        AddTexture("hint_bottom", 40, 20, white);
        AddTexture("hint_arrow_up", 40, 20, white);
    }
    ExpandingControl* HintControl() const {
        return dynamic_cast<ExpandingControl*>(Screen()->GetRootControl().operator->());
    }
    int State() const { return HintControl()->GetState(); }
    static void Tell(const std::string& message) { SendMessage("hint", message); }
    // The bottom picture's draw in a frame.
    DrawnQuad Bottom() {
        Draw();
        for (const DrawnQuad& quad : DrawnQuads())
            if (TextureName(quad.texture) == "hint_bottom") return quad;
        ADD_FAILURE() << "no body drawn";
        return DrawnQuad();
    }
    // Shown and grown in.
    void ShowFully() {
        Tell("show");
        Update(0.5f);
        ASSERT_EQ(State(), VISIBLE_STATE);
    }
};

TEST_F(ExpandingTest, ShowGrowsTheHintInAlongItsPathAndCurves) {
    LoadScreen(Hint());
    Draw();
    EXPECT_TRUE(DrawnQuads().empty());
    Tell("show");
    Update(0.25f);
    // Half way: off by the path's middle point (100, 50), alpha 0.5, scaled by 0.6 about the
    // bottom picture's centre (220, 210).
    DrawnQuad bottom = Bottom();
    EXPECT_NEAR(bottom.left, 220 - 12 + 100, 0.1) << bottom.Describe();
    EXPECT_NEAR(bottom.bottom, 210 - 6 + 50, 0.1) << bottom.Describe();
    EXPECT_NEAR(bottom.right - bottom.left, 24, 0.1) << bottom.Describe();
    EXPECT_NEAR(bottom.alpha(), 127, 2);
    Update(0.25f);
    EXPECT_EQ(State(), VISIBLE_STATE);
    bottom = Bottom();
    EXPECT_EQ(bottom.Describe().substr(0, 18), "quad 200,200 40x20");
    EXPECT_EQ(bottom.alpha(), 255);
    // The top picture's lower half stretches from the bottom picture's top to 10 below the
    // height; its upper half keeps its 10 units.
    float top = 0;
    for (const DrawnQuad& quad : DrawnQuads())
        if (TextureName(quad.texture) == "hint_top") top = std::max(top, quad.top);
    EXPECT_EQ(top, 260.0f);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ExpandingTest, HideSendsTheCloseMessageAfterTheHideTime) {
    ProbeReceiver& closer = Receiver("closer");
    ProbeReceiver& pauser = Receiver("pauser");
    LoadScreen(Hint("", "<pause name='pauser'/>"));
    ShowFully();
    EXPECT_EQ(pauser.received, (Lines{"Pause hint"}));
    Tell("hide");
    EXPECT_EQ(pauser.received, (Lines{"Pause hint", "Continue hint"})) << "at once";
    EXPECT_EQ(State(), HIDING_STATE);
    Update(0.25f);
    EXPECT_TRUE(closer.received.empty());
    Update(0.25f);
    EXPECT_EQ(closer.received, (Lines{"hint closed"}));
    EXPECT_EQ(State(), INVISIBLE_STATE);

    // While growing in, "hide" only queues the close message; the hint stays.
    Tell("show");
    Tell("hide");
    Update(0.25f);
    Update(0.25f);
    EXPECT_EQ(closer.received, (Lines{"hint closed", "hint closed"}));
    EXPECT_EQ(State(), VISIBLE_STATE);
    EXPECT_EQ(pauser.received, (Lines{"Pause hint", "Continue hint", "Pause hint"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// "visibleTime" 3 counts from "show", the grow-in included, and hides the hint when it has run
// out: also when the steps make it exactly 0 (a countdown waiting for "below 0" stopped there).
TEST_F(ExpandingTest, TheHintHidesItselfAfterItsVisibleTime) {
    LoadScreen(Hint("visibleTime='3'"));
    Tell("show");
    for (int i = 0; i < 11; ++i) Update(0.25f);
    EXPECT_EQ(State(), VISIBLE_STATE);
    Update(0.25f);
    EXPECT_EQ(State(), HIDING_STATE);
    Update(0.5f);
    EXPECT_EQ(State(), INVISIBLE_STATE);
    Tell("show");
    Update(5.0f);
    EXPECT_EQ(State(), VISIBLE_STATE) << "once";
}

TEST_F(ExpandingTest, PressingMovingAndReleasingDragsTheHint) {
    LoadScreen(Hint());
    ShowFully();
    MoveTo(210, 205);
    EXPECT_EQ(Cursor(), CursorPicture::Active);
    Press(210, 205);
    MoveTo(230, 215);
    EXPECT_EQ(Cursor(), CursorPicture::Pressed);
    Release(230, 215);
    EXPECT_FALSE(HintControl()->IsInDragging());
    EXPECT_EQ(Bottom().Describe().substr(0, 18), "quad 220,210 40x20");
    MoveTo(300, 300);
    EXPECT_EQ(Bottom().Describe().substr(0, 18), "quad 220,210 40x20");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A click without a move picks the hint up: it follows the mouse until a release after a move.
TEST_F(ExpandingTest, AClickWithoutAMovePicksTheHintUp) {
    LoadScreen(Hint());
    ShowFully();
    Click(210, 205);
    EXPECT_TRUE(HintControl()->IsInDragging());
    MoveTo(260, 255);
    EXPECT_EQ(Bottom().Describe().substr(0, 18), "quad 250,250 40x20");
    Click(260, 255);
    EXPECT_FALSE(HintControl()->IsInDragging());
    MoveTo(400, 100);
    EXPECT_EQ(Bottom().Describe().substr(0, 18), "quad 250,250 40x20");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ExpandingTest, AClickBesideTheHintHidesItOnlyAfterTheWaitTime) {
    LoadScreen(Hint());
    ShowFully();  // half of the one-second wait
    Click(600, 100);
    EXPECT_EQ(State(), VISIBLE_STATE);
    Update(0.5f);
    Click(600, 100);
    EXPECT_EQ(State(), HIDING_STATE);

    // Not movable: never dragged, no hover, not hidden by a click beside it.
    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    LoadScreen(Hint("movable='false'"));
    ShowFully();
    Update(1.0f);
    MoveTo(210, 205);
    EXPECT_EQ(Cursor(), CursorPicture::Normal);
    Press(210, 205);
    MoveTo(230, 215);
    Release(230, 215);
    EXPECT_FALSE(HintControl()->IsInDragging());
    Click(600, 100);
    EXPECT_EQ(State(), VISIBLE_STATE);
    EXPECT_EQ(Bottom().Describe().substr(0, 18), "quad 200,200 40x20");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ExpandingTest, WithHideByClickTheFirstClickHidesTheHintAMomentLater) {
    LoadScreen(Hint("hideByClick='true'"));
    ShowFully();
    Click(210, 205);
    EXPECT_FALSE(HintControl()->IsInDragging()) << "the first click does nothing else";
    Update(0.0625f);
    EXPECT_EQ(State(), VISIBLE_STATE);
    Update(0.0625f);
    EXPECT_EQ(State(), HIDING_STATE);
}

// The arrow: "angle" wins over the name; the name's first direction in the order left, right,
// up, down; none of them points right.
TEST_F(ExpandingTest, TheArrowTakesItsDirectionFromItsAngleOrItsPicturesName) {
    struct Case {
        const char* name;
        float angle;
    } cases[] = {{"hint_arrow_up", 90}, {"arrow_down", 270}, {"arrow_left_down", 180}, {"down_right", 0},
        {"upright", 0}, {"plain", 0}};
    for (const Case& test : cases) EXPECT_EQ(DirectArrow::AngleFromName(test.name), test.angle) << test.name;
    LoadScreen(Hint("", "", "<directArrow x='100' y='100' arrow='hint_arrow_up' angle='45'/>"));
    EXPECT_EQ(HintControl()->GetDirectArrow()->GetAngle(), 45.0f);
    LoadScreen(Hint());
    EXPECT_EQ(HintControl()->GetDirectArrow()->GetAngle(), 90.0f);
}

// At the start of its cycle the arrow is squeezed to 0.9 along its direction and stretched to
// 1.1 across it, 15 units behind the point one height back from its position; half a cycle on,
// the other way round and 30 units behind.
TEST_F(ExpandingTest, TheArrowPulsesAlongItsDirection) {
    LoadScreen(Hint("", "", "<directArrow x='100' y='100' arrow='hint_arrow_up' angle='0'/>"));
    ShowFully();
    // 0.5 s on: v = 1, s = 1.1; the picture from -20 - 30 = -50 to -10 along x.
    auto arrow = [this] {
        Draw();
        for (const DrawnQuad& quad : DrawnQuads())
            if (TextureName(quad.texture) == "hint_arrow_up") return quad;
        return DrawnQuad();
    };
    DrawnQuad quad = arrow();
    EXPECT_NEAR(quad.left, 100 - 1.1 * 50, 0.01) << quad.Describe();
    EXPECT_NEAR(quad.right, 100 - 1.1 * 10, 0.01) << quad.Describe();
    EXPECT_NEAR(quad.bottom, 100 - 0.9 * 10, 0.01) << quad.Describe();
    Update(0.5f);
    quad = arrow();
    EXPECT_NEAR(quad.left, 100 - 0.9 * 35, 0.01) << quad.Describe();
    EXPECT_NEAR(quad.right, 100 + 0.9 * 5, 0.01) << quad.Describe();
    EXPECT_NEAR(quad.top, 100 + 1.1 * 10, 0.01) << quad.Describe();
}

}  // namespace
