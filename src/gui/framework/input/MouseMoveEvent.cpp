/*
 * Carries one move's flags and position down the control tree. Capture confirmation, hover and
 * cursor picture may each be set once per event, while containers push and pop the handled flag
 * and the position in nested pairs. The cursor hook is shared by every event and is called at
 * construction and on each cursor request.
 */
#include "gui/framework/input/MouseMoveEvent.h"

#include "core/report/NoThrowAssert.h"
#include "core/report/ReportError.h"

namespace {

CursorPictureHook cursorHook = nullptr;

}  // namespace

void MouseMoveEvent::SetCursorHook(CursorPictureHook hook) { cursorHook = hook; }

MouseMoveEvent::MouseMoveEvent(int x, int y, bool isMouseCaptured)
    : _isMouseCaptured(isMouseCaptured), _mousePos(x, y), _exactMousePos(x, y) {
    if (cursorHook != nullptr) cursorHook(CursorPicture::Normal);
}

// Every push must be popped within the dispatch that made the event.
MouseMoveEvent::~MouseMoveEvent() {
    ASSERT_NOTHROW(_isHandledStack.empty());
    ASSERT_NOTHROW(_mousePosStack.empty());
}

void MouseMoveEvent::ConfirmCapture() {
    ASSERT(_isMouseCaptured);
    // The capture comes with the event from its start and is confirmed at most once per move.
    ASSERT(!_isCaptureConfirmed);
    _isCaptureConfirmed = true;
}

void MouseMoveEvent::SetMouseHandled() {
    ASSERT(!_isMouseHandled);
    _isMouseHandled = true;
}

void MouseMoveEvent::PushHandled() {
    _isHandledStack.push_back(_isMouseHandled);
    _isMouseHandled = true;
}

void MouseMoveEvent::PopHandled() {
    if (!CHECK(!_isHandledStack.empty())) return;
    _isMouseHandled = _isHandledStack.back();
    _isHandledStack.pop_back();
}

void MouseMoveEvent::PushMousePos(const FPoint& p) {
    // The exact position is what is saved; the rounded one is derived from it again on pop, so the
    // two agree at every nesting level.
    _mousePosStack.push_back(_exactMousePos);
    _exactMousePos = p;
    _mousePos = p.ToPoint();
}

void MouseMoveEvent::PopMousePos() {
    if (!CHECK(!_mousePosStack.empty())) return;
    _exactMousePos = _mousePosStack.back();
    _mousePos = _exactMousePos.ToPoint();
    _mousePosStack.pop_back();
}

void MouseMoveEvent::RequestCursor(CursorPicture picture) {
    ASSERT(!_isCursorSet);
    if (cursorHook != nullptr) cursorHook(picture);
    _isCursorSet = true;
}

void MouseMoveEvent::RequestActiveCursor() { RequestCursor(CursorPicture::Active); }
void MouseMoveEvent::RequestPressedCursor() { RequestCursor(CursorPicture::Pressed); }
void MouseMoveEvent::RequestTextCursor() { RequestCursor(CursorPicture::Text); }

// The key, character and wheel kinds each let their handled flag be set once per event.
void KeyDownEvent::SetKeyHandled() {
    ASSERT(!_isKeyHandled);
    _isKeyHandled = true;
}

void CharEvent::SetCharHandled() {
    ASSERT(!_isCharHandled);
    _isCharHandled = true;
}

void MouseWheelEvent::SetWheelHandled() {
    ASSERT(!_isWheelHandled);
    _isWheelHandled = true;
}
