/*
 * Checks the mouse event objects on their own, outside any control tree: the single cursor request
 * a move allows, the stacks that save and restore the pushed position and the handled and captured
 * flags, the kinds a double-click event can be cast to, and the small position rememberer. A
 * broken precondition is expected as one captured report, "Assertion failed: " followed by the
 * flag's own expression, and the operation still takes effect. The cursor hook is a static setting
 * of MouseMoveEvent, so the tests that watch it set it and clear it through a scoped recorder.
 */
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MousePosRememberer.h"
#include "gui/framework/input/MouseUpEvent.h"
#include "support/CapturedReports.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The hook lambda captures nothing, so it records into this namespace-scope vector rather than
// into the recorder object.
std::vector<CursorPicture> pictures;

// Scoped hook: clearing on entry keeps pictures from an earlier test out of the checks, and
// clearing the hook on exit stops later tests from writing into this vector.
struct CursorRecorder {
    CursorRecorder() {
        pictures.clear();
        MouseMoveEvent::SetCursorHook([](CursorPicture p) { pictures.push_back(p); });
    }
    ~CursorRecorder() { MouseMoveEvent::SetCursorHook(nullptr); }
};

}  // namespace

TEST(MouseMoveEvent, EachMoveStartsWithTheNormalCursorAndTakesOneRequest) {
    CursorRecorder cursor;
    CapturedReports reports;
    // The third constructor argument says whether the mouse is already captured; the
    // ConfirmCapture cases below need it true to pass without a report.
    ObjectSmartPointer<MouseMoveEvent> move(new MouseMoveEvent(3, 4, false));
    move->RequestActiveCursor();
    // The Normal picture comes from constructing the event, before any request; the one allowed
    // request then adds Active.
    EXPECT_EQ(pictures, (std::vector<CursorPicture>{CursorPicture::Normal, CursorPicture::Active}));
    EXPECT_EQ(reports.Count(), 0u);
    move->RequestTextCursor();  // a second request is reported and still shown
    // The flag is set by the first request, so the second breaks the precondition.
    EXPECT_TRUE(reports.Contains("Assertion failed: !_isCursorSet"));
    EXPECT_EQ(pictures.back(), CursorPicture::Text);
}

TEST(MouseMoveEvent, TransformedPositionsAndMasksAreRestored) {
    CapturedReports reports;
    ObjectSmartPointer<MouseMoveEvent> move(new MouseMoveEvent(10, 20, false));
    // A pushed position replaces the event's position rather than offsetting it: (2.5, -2.5)
    // rounds to (3, -3), not (13, 17).
    move->PushMousePos(FPoint(2.5f, -2.5f));
    EXPECT_EQ(move->GetMousePos(), Point(3, -3));
    move->PushHandled();
    EXPECT_TRUE(move->IsMouseHandled());
    // Pops go in the reverse order of the pushes, so each stack is restored to what it held
    // before.
    move->PopHandled();
    move->PopMousePos();
    EXPECT_FALSE(move->IsMouseHandled());
    EXPECT_EQ(move->GetMousePos(), Point(10, 20));
    EXPECT_EQ(reports.Count(), 0u);

    // Pops without a push are reported and leave the event as it was.
    move->PopMousePos();
    // Each stack checks its own emptiness, so one test sees two separate reports.
    move->PopHandled();
    EXPECT_TRUE(reports.Contains("Assertion failed: !_mousePosStack.empty()"));
    EXPECT_TRUE(reports.Contains("Assertion failed: !_isHandledStack.empty()"));
    EXPECT_EQ(move->GetMousePos(), Point(10, 20));

    // A push left over when the dispatch ends is reported as the event goes.
    reports.Clear();
    // Setting the pointer to null destroys the event here, and its destructor checks that the
    // position stack is empty.
    move->PushMousePos(FPoint(0, 0));
    move = nullptr;
    EXPECT_TRUE(reports.Contains("Assertion failed: _mousePosStack.empty()"));
}

TEST(MouseDownEvent, CapturedMaskAndKinds) {
    CapturedReports reports;
    // The double-click event is held through its MouseDownEvent base, so the capture calls are the
    // base class's.
    ObjectSmartPointer<MouseDownEvent> down(new MouseDoubleClickEvent(false));
    down->PushCaptured();
    EXPECT_TRUE(down->IsMouseCaptured());
    down->PopCaptured();
    EXPECT_FALSE(down->IsMouseCaptured());
    // CaptureMouse sets the flag directly instead of pushing, so the pop at the next step still
    // finds an empty stack.
    down->CaptureMouse();
    down->CaptureMouse();
    EXPECT_TRUE(reports.Contains("Assertion failed: !_isMouseCaptured"));
    down->PopCaptured();
    EXPECT_TRUE(reports.Contains("Assertion failed: !_isCapturedStack.empty()"));

    ObjectWeakPointer<MouseMoveEvent> asMove;
    // IsCastable tests the dynamic type: a right double event counts as a right-button event but
    // not as a right button-down event.
    ObjectSmartPointer<MouseMoveEvent> rightDouble(new RightButtonDoubleEvent(0, 0, false));
    asMove = rightDouble;
    EXPECT_TRUE(asMove.IsCastable<RightMouseButtonEvent>());
    EXPECT_FALSE(asMove.IsCastable<RightButtonDownEvent>());
}

// Every precondition is reported with the flag's own words, and the operation is carried out
// all the same (a second claim leaves the flag set).
TEST(MouseEvents, EachOperationReportsItsBrokenPrecondition) {
    struct Case {
        const char* name;
        std::function<bool()> run;  // runs the operation on a fresh event; the flag afterwards
        const char* report;         // "" when the precondition holds
    };
    // Each case builds its own event inside the lambda, so no flag carries over from one case to
    // the next.
    const Case cases[] = {
        {"ConfirmCapture uncaptured",
            [] {
                // The event is not captured, yet confirming still sets the flag, which is why the
                // case expects true.
                ObjectSmartPointer<MouseMoveEvent> e(new MouseMoveEvent(0, 0, false));
                e->ConfirmCapture();
                return e->IsCaptureConfirmed();
            },
            "_isMouseCaptured"},
        {"ConfirmCapture twice",
            [] {
                ObjectSmartPointer<MouseMoveEvent> e(new MouseMoveEvent(0, 0, true));
                e->ConfirmCapture();
                e->ConfirmCapture();
                return e->IsCaptureConfirmed();
            },
            "!_isCaptureConfirmed"},
        {"ConfirmCapture",
            [] {
                ObjectSmartPointer<MouseMoveEvent> e(new MouseMoveEvent(0, 0, true));
                e->ConfirmCapture();
                return e->IsCaptureConfirmed();
            },
            ""},
        {"SetMouseHandled twice",
            [] {
                ObjectSmartPointer<MouseMoveEvent> e(new MouseMoveEvent(0, 0, false));
                e->SetMouseHandled();
                e->SetMouseHandled();
                return e->IsMouseHandled();
            },
            "!_isMouseHandled"},
        {"SetKeyHandled twice",
            [] {
                ObjectSmartPointer<KeyDownEvent> e(new KeyDownEvent(0, 0, false, 13));
                e->SetKeyHandled();
                e->SetKeyHandled();
                return e->IsKeyHandled();
            },
            "!_isKeyHandled"},
        {"SetCharHandled twice",
            [] {
                ObjectSmartPointer<CharEvent> e(new CharEvent(0, 0, false, 65));
                e->SetCharHandled();
                e->SetCharHandled();
                return e->IsCharHandled();
            },
            "!_isCharHandled"},
        {"SetWheelHandled twice",
            [] {
                ObjectSmartPointer<MouseWheelEvent> e(new MouseWheelEvent(0, 0, false, true));
                e->SetWheelHandled();
                e->SetWheelHandled();
                return e->IsWheelHandled();
            },
            "!_isWheelHandled"},
        {"CaptureMouse twice",
            [] {
                ObjectSmartPointer<MouseDownEvent> e(new MouseDownEvent(false));
                e->CaptureMouse();
                e->CaptureMouse();
                return e->IsMouseCaptured();
            },
            "!_isMouseCaptured"},
        {"ReleaseMouse uncaptured",
            [] {
                ObjectSmartPointer<MouseUpEvent> e(new MouseUpEvent(false));
                e->ReleaseMouse();
                // Releasing without a capture is reported, and the flag stays clear, so the lambda
                // returns its negation.
                return !e->IsMouseCaptured();
            },
            "_isMouseCaptured"},
        {"PopCaptured empty",
            [] {
                // The empty pop is reported but leaves the capture given to the constructor in
                // place.
                ObjectSmartPointer<MouseDownEvent> e(new MouseDownEvent(true));
                e->PopCaptured();
                return e->IsMouseCaptured();
            },
            "!_isCapturedStack.empty()"},
        {"PopHandled empty",
            [] {
                ObjectSmartPointer<MouseMoveEvent> e(new MouseMoveEvent(0, 0, false));
                e->PopHandled();
                return !e->IsMouseHandled();
            },
            "!_isHandledStack.empty()"},
        {"RequestPressedCursor twice",
            [] {
                ObjectSmartPointer<MouseMoveEvent> e(new MouseMoveEvent(0, 0, false));
                e->RequestActiveCursor();
                e->RequestPressedCursor();
                // No getter shows the cursor flag, so only the report is checked.
                return true;
            },
            "!_isCursorSet"},
    };
    for (const Case& c : cases) {
        CapturedReports reports;
        EXPECT_TRUE(c.run()) << c.name;
        // An empty report text marks a case whose precondition holds and which must produce no
        // report at all.
        if (*c.report == '\0') {
            EXPECT_EQ(reports.Count(), 0u) << c.name;
        } else {
            // ASSERT leaves the test on a wrong count, so Texts()[0] below is never read from an
            // empty list.
            ASSERT_EQ(reports.Count(), 1u) << c.name;
            // rfind from position 0 returning 0 means the text starts with the prefix; the
            // trailing newline makes the flag's words end exactly there, so "_isMouseCaptured"
            // cannot match a longer expression.
            EXPECT_EQ(reports.Texts()[0].rfind(std::string("Assertion failed: ") + c.report + "\n", 0), 0u)
                << c.name << ": " << reports.Texts()[0];
        }
    }
}

TEST(MouseEvents, PushedPositionsRoundHalvesAwayFromZero) {
    struct Case {
        float x, y;
        Point rounded;
    };
    // 1.49 rounds to 1 and -1.51 to -2, while the exact halves 0.5, -0.5, 2.5, 3.5 and -2.5 all
    // move away from zero.
    const Case cases[] = {{0.5f, -0.5f, Point(1, -1)}, {1.49f, -1.51f, Point(1, -2)}, {2.5f, 3.5f, Point(3, 4)},
        {-2.5f, 0.0f, Point(-3, 0)}};
    // Each push replaces the previous one on top of the stack without popping it, so four entries
    // build up.
    ObjectSmartPointer<MouseMoveEvent> move(new MouseMoveEvent(7, 8, false));
    for (const Case& c : cases) {
        move->PushMousePos(FPoint(c.x, c.y));
        EXPECT_EQ(move->GetMousePos(), c.rounded) << c.x << ", " << c.y;
        // The exact position keeps the float as pushed, with no rounding.
        EXPECT_EQ(move->GetExactMousePos().GetX(), c.x);
    }
    // One pop per push empties the stack, so destroying the event at the end of the test raises no
    // report.
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) move->PopMousePos();
    EXPECT_EQ(move->GetMousePos(), Point(7, 8));
}

TEST(MousePosRememberer, RemembersTheLastPositionAndStartsAtTheOrigin) {
    MousePosRememberer rememberer;
    // Before anything is remembered the position reads as the origin, and the flag tells that case
    // apart from a remembered (0, 0).
    EXPECT_EQ(rememberer.GetMousePos(), Point(0, 0));
    EXPECT_FALSE(rememberer.IsMousePosRemembered());
    rememberer.RememberMousePos(Point(4, -5));
    EXPECT_EQ(rememberer.GetMousePos(), Point(4, -5));
    EXPECT_TRUE(rememberer.IsMousePosRemembered());
}
