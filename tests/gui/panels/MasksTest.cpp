// Masks, tints and the drawing adapters on the GUI harness: where the mouse reaches the
// children of a mask, alphas and colours pushed for a subtree, a subtree that works at the
// screen's origin, and a subtree drawn on a message.
#include "gui/panels/PanelFixture.h"

#include "gui/panels/MessageDrawControl.h"

#include <algorithm>

namespace {

// 60 x 60, opaque but for a transparent circle of radius 20 about (30, 30).
uint32_t MaskHoled(int x, int y) {
    // Transparent where the squared distance to (30, 30) is under 400. (30, 45) gives 225 and lets
    // the mouse through; (30, 50) gives exactly 400 and is opaque.
    const int dx = x - 30, dy = y - 30;
    return dx * dx + dy * dy < 400 ? 0x00000000u : 0xFF000000u;
}

class MasksTest : public PanelFixture {
protected:
    // Registers the holed mask and a plain white 10 x 10 picture for the draw checks.
    void SetUp() override {
        PanelFixture::SetUp();
        AddTexture("holed", 60, 60, MaskHoled);
        AddTexture("pic", 10, 10, [](int, int) { return 0xFFFFFFFFu; });
    }
};

// The mask rectangle is relative to the control at (100, 100), so it covers screen x 110 to 159
// and y 110 to 129. The cases take its first and last pixels, the columns just right and just left
// of it, and a point below it.
TEST_F(MasksTest, ARectangleMaskLetsTheMouseReachTheChildrenOnlyInsideIt) {
    LoadScreen(Page(Safe("behind", 0, 0, 400, 400) + "<RectangleChildrenMaskControl>" + At(100, 100) +
                    "<mask x=\"10\" y=\"10\" width=\"50\" height=\"20\"/><children>" + Safe("child", 0, 0, 100, 100) +
                    "</children></RectangleChildrenMaskControl>"));
    struct Case {
        int x, y;
        bool reachesChild;
    } cases[] = {{110, 110, true}, {159, 129, true}, {160, 110, false}, {109, 110, false}, {130, 130, false}};
    for (const Case& test : cases) {
        Journal();
        MoveTo(test.x, test.y);
        Click(test.x, test.y);
        // Every click sends a release to both probes. Only the probe that took the press logs a
        // press and a release inside, which is how the expected journals tell which probe was
        // reached.
        const Lines expected = test.reachesChild ? Lines{"child press", "child release inside", "behind release"}
                                                 : Lines{"behind press", "child release", "behind release inside"};
        EXPECT_EQ(Presses(), expected) << test.x << "," << test.y;
    }
    // The hover outside the mask goes to the control behind; a press taken inside is released
    // outside.
    MoveTo(170, 110);
    // At (170, 110), outside the mask, the Active cursor comes from the probe behind.
    EXPECT_EQ(Cursor(), CursorPicture::Active);
    Journal();
    // Pressed over the child inside the mask and released at (300, 300): the child keeps the press
    // and still logs a release inside, as it would for a click in place.
    Press(120, 120);
    Release(300, 300);
    EXPECT_EQ(Presses(), (Lines{"child press", "child release inside", "behind release"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The mask picture sits at (100, 100), and the child covers 50 to 249. Through MaskHoled, (130,
// 130) is the hole's centre at distance 0. (145, 140) is (45, 40) locally, and 225 + 100 = 325 is
// under 400. (102, 102) gives 784 + 784 and (155, 155) gives 625 + 625, both opaque. (90, 130)
// lies left of the picture.
TEST_F(MasksTest, APictureMaskLetsTheMouseThroughItsTransparentPixelsOnly) {
    LoadScreen(Page(Safe("behind", 0, 0, 400, 400) + "<TextureChildrenMaskControl>" + At(100, 100) +
                    "<mask textureId=\"holed\"/><children>" + Safe("child", -50, -50, 200, 200) +
                    "</children></TextureChildrenMaskControl>"));
    struct Case {
        int x, y;
        bool reachesChild;
    } cases[] = {{130, 130, true}, {145, 140, true}, {102, 102, false}, {155, 155, false}, {90, 130, false}};
    for (const Case& test : cases) {
        Journal();
        MoveTo(test.x, test.y);
        Click(test.x, test.y);
        const Lines expected = test.reachesChild ? Lines{"child press", "child release inside", "behind release"}
                                                 : Lines{"behind press", "child release", "behind release inside"};
        EXPECT_EQ(Presses(), expected) << test.x << "," << test.y;
    }
    Draw();
    EXPECT_TRUE(QuadsOf("holed").empty()) << "the mask is never drawn";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The two multipliers of 0.5 multiply, and 63.75 truncates to 63.
TEST_F(MasksTest, AlphasMultiplyColoursTintAndAZeroAlphaSubtreeStillTakesTheMouse) {
    LoadScreen(Page("<FixedAlphaControl alphaMul=\"0.5\"><children><FixedAlphaControl alphaMul=\"0.5\"><children>" +
                    Picture("pic", 10, 10) + "</children></FixedAlphaControl></children></FixedAlphaControl>"));
    EXPECT_EQ(DrawnOnce("pic").alpha(), 63) << "0.25 of 255";

    // The colour attribute reads as RRGGBBAA. #FF800080 gives FF8000 in the low three bytes of the
    // drawn colour and 0x80, which is 128, as its alpha.
    LoadScreen(
        Page("<ColorControl color=\"#FF800080\"><children>" + Picture("pic", 10, 10) + "</children></ColorControl>"));
    const DrawnQuad tinted = DrawnOnce("pic");
    EXPECT_EQ(tinted.color & 0x00FFFFFFu, 0x00FF8000u);
    EXPECT_EQ(tinted.alpha(), 128);

    // The zero-alpha subtree draws its picture fully transparent, yet the probe covering 10 to 19
    // still takes the press at (15, 15).
    LoadScreen(Page("<ZeroAlphaControl><children>" + Picture("pic", 10, 10) + Safe("hidden", 10, 10, 10, 10) +
                    "</children></ZeroAlphaControl>"));
    EXPECT_EQ(DrawnOnce("pic").alpha(), 0);
    Journal();
    Click(15, 15);
    EXPECT_EQ(Presses(), (Lines{"hidden press", "hidden release inside"}));

    LoadScreen(Page(
        "<FixedAlphaControl alphaMul=\"1.5\"><children>" + Picture("pic", 10, 10) + "</children></FixedAlphaControl>"));
    // A multiplier of 1.5 is outside the asserted range: one report on load, and the draw still
    // runs.
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: 0.0f <= _alphaMul && _alphaMul <= 1.0f"}));
    EXPECT_EQ(DrawnOnce("pic").alpha(), 255) << "used as it is, clamped by the device";
}

// The list at (150, 250) and the adapter at (50, 50) place the adapter at (200, 300). Its children
// take their screen positions from the origin, so the probe at (5, 5) reports (5, 5). Drawing and
// the mouse are still shifted by the adapter: the picture lands at (205, 305), and the mouse at
// (230, 340) reaches the child as 30,40.
TEST_F(MasksTest, AnAdaptersChildrenWorkAtTheScreensOrigin) {
    LoadScreen(Page("<FixedChildrenListControl>" + At(150, 250) + "<children><SingletonAdapterControl>" + At(50, 50) +
                    "<children>" + Picture("pic", 5, 5) + "<Probe name=\"child\">" + At(5, 5) +
                    "</Probe></children></SingletonAdapterControl></children></FixedChildrenListControl>"));
    ASSERT_TRUE(ProbeControl::last != nullptr);
    EXPECT_EQ(ProbeControl::last->GetScreenPos().x, 5);
    EXPECT_EQ(ProbeControl::last->GetScreenPos().y, 5);
    const DrawnQuad pic = DrawnOnce("pic");
    EXPECT_FLOAT_EQ(pic.left, 205);
    EXPECT_FLOAT_EQ(pic.bottom, 305);
    Journal();
    MoveTo(230, 340);
    EXPECT_EQ(Journal(), (Lines{"child move 30,40"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// hide stops the subtree's draws in Draw, and draw draws it at once even while hidden. show brings
// the draws back, and an unknown message such as flash is reported. Updates and mouse moves reach
// the child in every state.
TEST_F(MasksTest, ASubtreeIsDrawnOrNotByMessagesAndDrawnOnceOnDraw) {
    LoadScreen(Page("<MessageDrawControl><messageReceiver name=\"stage\"/><children><Probe name=\"child\"/>"
                    "</children></MessageDrawControl>"));
    // Taking the journal empties it, so each call keeps only the child's draw lines since the
    // previous call.
    auto draws = [this] {
        Lines drawn;
        for (const std::string& line : Journal())
            if (line == "child draw") drawn.push_back(line);
        return drawn;
    };
    Draw();
    EXPECT_EQ(draws(), (Lines{"child draw"}));
    SendMessage("stage", "hide");
    Draw();
    EXPECT_TRUE(draws().empty());
    SendMessage("stage", "draw");
    EXPECT_EQ(draws(), (Lines{"child draw"})) << "at once, though hidden";
    Draw();
    EXPECT_TRUE(draws().empty()) << "and not in the next frame";
    // The probe logs an update's time with two decimals, so 0.1 appears as "child update 0.10".
    Update(0.1f);
    MoveTo(10, 10);
    const Lines reached = Journal();
    EXPECT_NE(std::find(reached.begin(), reached.end(), "child update 0.10"), reached.end()) << "updated while hidden";
    EXPECT_NE(std::find(reached.begin(), reached.end(), "child move 10,10"), reached.end()) << "and reached";
    SendMessage("stage", "show");
    Draw();
    EXPECT_EQ(draws(), (Lines{"child draw"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    SendMessage("stage", "flash");
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: false"}));
}

}  // namespace
