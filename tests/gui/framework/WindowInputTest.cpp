/*
 * Drives WindowInput with raw window messages and reads what reaches a single probe under the root
 * container. Window pixels become logical positions with y pointing up, using an 800 x 600 window
 * by default or the centred game area of a screen geometry set through SetScreenGeometry. Wheel
 * units gather into whole steps, a key press argument picks a key or a character message, repeated
 * button messages are dropped, a button at a new spot first arrives as a move, and with no root
 * container the input state is updated but nothing is forwarded.
 */
#include "gui/support/GuiProbe.h"
#include "gui/framework/ControlContainer.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/input/WindowInput.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// Replaces the default geometry, so window pixels are scaled from the game area instead of being
// taken as they are.
class WideScreen : public ScreenGeometry {
public:
    bool IsWideScreen() override { return true; }
    // 1920 x 1080: a 1440-pixel game area between 240-pixel bars.
    Rect GetScreenRect() override { return Rect(240, 0, 1440, 1080); }
};

class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProbeControl::Reset();
        ControlFactory::RegisterControl("Probe", ControlFactory::Create<ProbeControl>);
        // Assigning a fresh WindowInput clears its last position, button flags and wheel
        // accumulator so that nothing carries over from the previous test.
        windowInput = WindowInput();
        ObjectSmartPointer<XmlElement> screen = Element("ControlContainer", {Element("Probe")});
        rootControlContainer =
            ObjectSmartPointer<ControlContainer>(new ControlContainer(ObjectWeakPointer<XmlElement>(screen)));
        ProbeControl::journal.clear();
    }
    void TearDown() override {
        // The wide geometry objects live on the test's stack, so the pointer must be cleared
        // before they go out of scope.
        WindowInput::SetScreenGeometry(nullptr);
        // The container is released before the Probe type is unregistered, so the control built
        // from it is gone first.
        rootControlContainer = nullptr;
        windowInput = WindowInput();
        ControlFactory::UnregisterControl("Probe");
        ProbeControl::Reset();
    }
};

}  // namespace

TEST_F(WindowInputTest, WindowPixelsBecomeLogicalPositionsWithYUp) {
    struct Case {
        int px, py, x, y;
    };
    // In the 800 x 600 window y becomes 599 - py: pixel row 100 gives y = 499, while x stays as it
    // is.
    const Case cases[] = {{0, 0, 0, 599}, {799, 599, 799, 0}, {400, 100, 400, 499}};
    for (const Case& c : cases) {
        windowInput.OnMouseMove(c.px, c.py);
        EXPECT_EQ(windowInput.x, c.x);
        EXPECT_EQ(windowInput.y, c.y);
    }
    EXPECT_EQ(ProbeControl::journal.back(), "move 400,499");
}

TEST_F(WindowInputTest, WideFullScreenMapsTheCentredGameArea) {
    WideScreen wide;
    WindowInput::SetScreenGeometry(&wide);
    struct Case {
        int px, py, x, y;
    };
    // The 1440-pixel-wide area scales by 800/1440 = 5/9: pixel 960 gives (960 - 240) × 5/9 = 400,
    // and pixel 0 on the bar gives -240 × 5/9 ≈ -133. Here y is 600 minus the scaled row, so row 0
    // gives 600, unlike 599 in the plain window.
    const Case cases[] = {
        {240, 0, 0, 600},                           // top-left corner of the game area
        {1680, 1080, 800, 0},                       // bottom-right
        {960, 540, 400, 300}, {0, 540, -133, 300},  // on the left bar: left of the game area
    };
    for (const Case& c : cases) {
        windowInput.OnMouseMove(c.px, c.py);
        EXPECT_EQ(windowInput.x, c.x) << c.px;
        EXPECT_EQ(windowInput.y, c.y) << c.py;
    }
}

TEST_F(WindowInputTest, WheelUnitsGatherIntoWholeSteps) {
    // 60 units make no step yet; the second 60 brings the total to 120, which gives one step up.
    windowInput.OnMouseWheel(60, 0, 599);
    EXPECT_TRUE(ProbeControl::journal.empty());
    windowInput.OnMouseWheel(60, 0, 599);
    EXPECT_EQ(ProbeControl::journal, (Lines{"wheel up"}));
    ProbeControl::journal.clear();
    // -240 units give two steps down and leave nothing over in the accumulator.
    windowInput.OnMouseWheel(-240, 0, 599);
    EXPECT_EQ(ProbeControl::journal, (Lines{"wheel down", "wheel down"}));
    EXPECT_EQ(windowInput.wheelAccumulator, 0);
}

TEST_F(WindowInputTest, KeysReachTheScreenAsMessages) {
    // In these calls a negative argument arrives as a key message with its magnitude, 27, and a
    // positive one as a character message.
    windowInput.OnKeyPress(-27);
    windowInput.OnKeyPress(97);
    EXPECT_EQ(ProbeControl::journal, (Lines{"key 27", "char 97"}));
}

TEST_F(WindowInputTest, RepeatedButtonMessagesAreDropped) {
    windowInput.OnMouseMove(10, 599);
    ProbeControl::journal.clear();
    // Only one down and one up reach the probe: the up with no down before it and the second down
    // are both dropped.
    windowInput.OnLeftButtonUp(10, 599);  // no down before it
    windowInput.OnLeftButtonDown(10, 599);
    windowInput.OnLeftButtonDown(10, 599);
    windowInput.OnLeftButtonUp(10, 599);
    EXPECT_EQ(ProbeControl::journal, (Lines{"move 10,0", "down", "move 10,0", "move 10,0", "up", "move 10,0"}));

    ProbeControl::journal.clear();
    windowInput.OnRightButtonDown(10, 599);
    windowInput.OnRightButtonDown(10, 599);
    windowInput.OnRightButtonUp(10, 599);
    EXPECT_EQ(ProbeControl::journal, (Lines{"right down 10,0", "right up 10,0"}));
}

// A button's own position, when the mouse was last seen elsewhere, is a move there first: the
// press, the right button and the wheel all happen where their message says.
TEST_F(WindowInputTest, AButtonAtANewSpotIsAMoveThereFirst) {
    windowInput.OnMouseMove(10, 599);
    ProbeControl::journal.clear();
    // Row 99 maps to y = 500, and the mouse was last at (10, 0), so the press is preceded by moves
    // to (200, 500).
    windowInput.OnLeftButtonDown(200, 99);
    windowInput.OnLeftButtonUp(200, 99);
    EXPECT_EQ(ProbeControl::journal,
        (Lines{"move 200,500", "move 200,500", "down", "move 200,500", "move 200,500", "up", "move 200,500"}));

    ProbeControl::journal.clear();
    windowInput.OnRightButtonDown(300, 199);
    // The wheel pixel (400, 299) maps to (400, 300); the move there comes before the step and also
    // updates the stored position.
    windowInput.OnMouseWheel(120, 400, 299);
    EXPECT_EQ(ProbeControl::journal, (Lines{"move 300,400", "right down 300,400", "move 400,300", "wheel up"}));
    EXPECT_EQ(windowInput.x, 400);
    EXPECT_EQ(windowInput.y, 300);

    // A wide full screen maps the button's pixel as it maps a move.
    WideScreen wide;
    WindowInput::SetScreenGeometry(&wide);
    ProbeControl::journal.clear();
    // Pixel (240, 0) is the top-left corner of the game area, which maps to (0, 600) here as it
    // does for a move.
    windowInput.OnRightButtonUp(240, 0);
    EXPECT_EQ(ProbeControl::journal, (Lines{"move 0,600", "right up 0,600"}));
}

TEST_F(WindowInputTest, WithoutAScreenInputIsDroppedButStateKept) {
    rootControlContainer = nullptr;
    ProbeControl::journal.clear();
    windowInput.OnMouseMove(5, 5);
    windowInput.OnLeftButtonDown(5, 6);
    windowInput.OnMouseWheel(100, 5, 6);
    windowInput.OnKeyPress(-13);
    // The last pixel row given was 6, so y = 599 - 6 = 593, and the 100 wheel units stay below a
    // whole step.
    EXPECT_EQ(windowInput.y, 593);
    EXPECT_TRUE(windowInput.isLeftButtonDown);
    EXPECT_EQ(windowInput.wheelAccumulator, 100);
    EXPECT_TRUE(ProbeControl::journal.empty());
}
