/*
 * Tests the mouse event types through their effects: a cursor hook records every cursor picture
 * set, CapturedReports collects the assertion texts of misuse, and ObjectSmartPointer owns each
 * event. Each test pushes and pops the event's stacks of position, handled and captured masks,
 * then checks that unbalanced calls are reported without changing the event.
 */
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "gui/MouseDownEvent.h"
#include "gui/MouseMoveEvent.h"
#include "support/CapturedReports.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<CursorPicture> pictures;

// Installs the hook for one test and removes it on destruction, so later tests do not append to
// the shared vector.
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
    ObjectSmartPointer<MouseMoveEvent> move(new MouseMoveEvent(3, 4, false));
    move->RequestActiveCursor();
    // A Normal picture is expected before the requested Active one.
    EXPECT_EQ(pictures, (std::vector<CursorPicture>{CursorPicture::Normal, CursorPicture::Active}));
    EXPECT_EQ(reports.Count(), 0u);
    move->RequestTextCursor();  // a second request is reported and still shown
    EXPECT_TRUE(reports.Contains("Assertion failed: !_isCursorSet"));
    EXPECT_EQ(pictures.back(), CursorPicture::Text);
}

TEST(MouseMoveEvent, TransformedPositionsAndMasksAreRestored) {
    CapturedReports reports;
    ObjectSmartPointer<MouseMoveEvent> move(new MouseMoveEvent(10, 20, false));
    move->PushMousePos(FPoint(2.5f, -2.5f));
    // The pushed point replaces the position, and halves round away from zero: 2.5 gives 3 and
    // -2.5 gives -3.
    EXPECT_EQ(move->GetMousePos(), Point(3, -3));
    move->PushHandled();
    EXPECT_TRUE(move->IsMouseHandled());
    move->PopHandled();
    move->PopMousePos();
    EXPECT_FALSE(move->IsMouseHandled());
    EXPECT_EQ(move->GetMousePos(), Point(10, 20));
    EXPECT_EQ(reports.Count(), 0u);

    // Pops without a push are reported and leave the event as it was.
    move->PopMousePos();
    move->PopHandled();
    EXPECT_TRUE(reports.Contains("Assertion failed: !_mousePosStack.empty()"));
    EXPECT_TRUE(reports.Contains("Assertion failed: !_isHandledStack.empty()"));
    EXPECT_EQ(move->GetMousePos(), Point(10, 20));

    // A push left over when the dispatch ends is reported as the event goes.
    reports.Clear();
    move->PushMousePos(FPoint(0, 0));
    // Dropping the only pointer ends the event with one push still on its stack.
    move = nullptr;
    EXPECT_TRUE(reports.Contains("Assertion failed: _mousePosStack.empty()"));
}

TEST(MouseDownEvent, CapturedMaskAndKinds) {
    CapturedReports reports;
    ObjectSmartPointer<MouseDownEvent> down(new MouseDoubleClickEvent(false));
    down->PushCaptured();
    EXPECT_TRUE(down->IsMouseCaptured());
    down->PopCaptured();
    EXPECT_FALSE(down->IsMouseCaptured());
    down->CaptureMouse();
    down->CaptureMouse();
    EXPECT_TRUE(reports.Contains("Assertion failed: !_isMouseCaptured"));
    // Calling CaptureMouse pushes nothing, so this pop finds the stack empty.
    down->PopCaptured();
    EXPECT_TRUE(reports.Contains("Assertion failed: !_isCapturedStack.empty()"));

    ObjectWeakPointer<MouseMoveEvent> asMove;
    ObjectSmartPointer<MouseMoveEvent> rightDouble(new RightButtonDoubleEvent(0, 0, false));
    asMove = rightDouble;
    // A right double event counts as a right button event but not as a right button down event.
    EXPECT_TRUE(asMove.IsCastable<RightMouseButtonEvent>());
    EXPECT_FALSE(asMove.IsCastable<RightButtonDownEvent>());
}
