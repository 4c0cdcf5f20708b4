/*
 * Keeps the captured flag of a press and a stack of its earlier values: each push saves the flag
 * and sets it, and each pop restores the saved one, innermost first.
 */
#include "gui/framework/input/MouseDownEvent.h"

#include "core/report/NoThrowAssert.h"
#include "core/report/ReportError.h"

MouseDownEvent::~MouseDownEvent() { ASSERT_NOTHROW(_isCapturedStack.empty()); }

void MouseDownEvent::CaptureMouse() {
    ASSERT(!_isMouseCaptured);
    _isMouseCaptured = true;
}

void MouseDownEvent::PushCaptured() {
    _isCapturedStack.push_back(_isMouseCaptured);
    _isMouseCaptured = true;
}

void MouseDownEvent::PopCaptured() {
    if (!CHECK(!_isCapturedStack.empty())) return;
    _isMouseCaptured = _isCapturedStack.back();
    _isCapturedStack.pop_back();
}
