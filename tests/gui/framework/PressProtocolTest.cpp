// The four-state press protocol on its own: a button whose shape the test switches on and off,
// driven by presses, releases and moves that carry the capture from one event to the next as the
// root container does (a capture nobody confirms is dropped after the move).
#include "core/object/ObjectSmartPointer.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"
#include "gui/framework/input/PressProtocol.h"
#include "support/CapturedReports.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

CursorPicture lastCursor = CursorPicture::Normal;

// Its shape is the whole button or nothing, in every state; every state entered is journalled.
class TestButton : public PressProtocol {
public:
    bool isOver = false;
    Lines journal;

    void Down(MouseDownEvent& down) { PressDown(down); }
    bool Up(MouseUpEvent& up) { return PressUp(up); }
    void Move(MouseMoveEvent& move) { PressMove(move); }
    void Enter(State state) { EnterState(state); }

protected:
    bool IsMouseInShape(State) override { return isOver; }
    void EnterState(State state) override {
        static const char* const names[] = {"normal", "active", "pressed", "disabled"};
        SetState(state);
        journal.push_back(names[state]);
    }
};

// The root container's side: who holds the press between events, and what each event left.
class PressProtocolTest : public ::testing::Test {
protected:
    void SetUp() override {
        MouseMoveEvent::SetCursorHook([](CursorPicture picture) { lastCursor = picture; });
    }
    void TearDown() override { MouseMoveEvent::SetCursorHook(nullptr); }

    // Steps: "in" and "out" move onto and off the button; "above" moves onto it with the hover
    // taken by a control above; "press", "release"; "taken" is a press a control above captured
    // (it releases it itself); "lost" is a move after the button missed the release of its press;
    // "disable" disables the button from outside.
    void Run(const std::string& steps) {
        std::istringstream words(steps);
        std::string step;
        while (words >> step) {
            if (step == "in" || step == "out" || step == "above" || step == "lost") {
                button.isOver = step != "out";
                if (step == "lost") isCaptured = false;
                ObjectSmartPointer<MouseMoveEvent> move(new MouseMoveEvent(0, 0, isCaptured));
                if (step == "above") move->SetMouseHandled();
                button.Move(*move.operator->());
                if (step != "above" && move->IsMouseHandled()) button.journal.push_back("hover");
                if (lastCursor == CursorPicture::Active) button.journal.push_back("active cursor");
                if (lastCursor == CursorPicture::Pressed) button.journal.push_back("pressed cursor");
                if (isCaptured && !isTakenAbove && !move->IsCaptureConfirmed()) isCaptured = false;
            } else if (step == "press" || step == "taken") {
                ObjectSmartPointer<MouseDownEvent> down(new MouseDownEvent(step == "taken"));
                button.Down(*down.operator->());
                if (step == "press" && down->IsMouseCaptured()) button.journal.push_back("capture");
                isCaptured = down->IsMouseCaptured();
                isTakenAbove = step == "taken";
            } else if (step == "release") {
                ObjectSmartPointer<MouseUpEvent> up(new MouseUpEvent(isCaptured));
                if (button.Up(*up.operator->())) button.journal.push_back("click");
                isCaptured = isTakenAbove = false;  // a press taken above is released there
            } else if (step == "disable") {
                button.Enter(PressProtocol::DISABLED_STATE);
            } else {
                FAIL() << "no step " << step;
            }
        }
    }

    TestButton button;
    bool isCaptured = false;
    bool isTakenAbove = false;  // and confirmed there
};

struct Case {
    const char* steps;
    Lines journal;
    int state;
};

}  // namespace

TEST_F(PressProtocolTest, PressesReleasesAndMovesGiveTheirStatesHoverAndClick) {
    using P = PressProtocol;
    const Case cases[] = {
        {"in press release in",
            {"active", "hover", "active cursor", "pressed", "capture", "normal", "click", "active", "hover",
                "active cursor"},
            P::ACTIVE_STATE},
        // The release outside gives no click; the button is normal after it.
        {"in press out release", {"active", "hover", "active cursor", "pressed", "capture", "normal", "normal"},
            P::NORMAL_STATE},
        // The capture holds over moves, which it confirms; out and back in presses again.
        {"in press in out in in release",
            {"active", "hover", "active cursor", "pressed", "capture", "pressed cursor", "normal", "pressed",
                "pressed cursor", "pressed cursor", "normal", "click"},
            P::NORMAL_STATE},
        // A hover taken above while the press is held: the pressed look goes, the capture stays.
        {"in press above in release",
            {"active", "hover", "active cursor", "pressed", "capture", "normal", "pressed", "pressed cursor", "normal",
                "click"},
            P::NORMAL_STATE},
        // A press on a button that a control above kept from lighting up is not the button's.
        {"above press release", {}, P::NORMAL_STATE},
        {"in above press release", {"active", "hover", "active cursor", "normal"}, P::NORMAL_STATE},
        // Another control holds the press: the button lies under the mouse but does not light up.
        {"taken in release in", {"hover", "active", "hover", "active cursor"}, P::ACTIVE_STATE},
        // A disabled button claims the hover and swallows the press on its shape, and stays so.
        {"disable in press in release in", {"disabled", "hover", "capture", "hover"}, P::DISABLED_STATE},
        {"disable out press", {"disabled"}, P::DISABLED_STATE},
    };
    for (const Case& test : cases) {
        CapturedReports reports;
        button = TestButton();
        isCaptured = isTakenAbove = false;
        Run(test.steps);
        EXPECT_EQ(button.journal, test.journal) << test.steps;
        EXPECT_EQ(button.GetState(), test.state) << test.steps;
        EXPECT_FALSE(button.IsMouseCapturedByThis()) << test.steps;
        EXPECT_EQ(reports.Count(), 0u) << test.steps << ": " << reports.Texts().front();
    }
}

// A press the button missed the release of: reported once, forgotten, and the next press works.
TEST_F(PressProtocolTest, ALostPressIsReportedForgottenAndTheButtonPressesAgain) {
    CapturedReports reports;
    Run("in press lost");
    EXPECT_TRUE(reports.Contains("Assertion failed: !_isMouseCapturedByThis"));
    EXPECT_FALSE(button.IsMouseCapturedByThis());
    EXPECT_EQ(button.GetState(), PressProtocol::NORMAL_STATE);
    reports.Clear();
    button.journal.clear();
    Run("in press release");
    EXPECT_EQ(button.journal, (Lines{"active", "hover", "active cursor", "pressed", "capture", "normal", "click"}));
    EXPECT_EQ(reports.Count(), 0u);
}
