#include "gui/framework/SafeControl.h"

#include "core/report/ReportError.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"

SafeControl::SafeControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe) {}

void SafeControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL)) return;
    if (down->IsMouseCaptured()) return;  // a control above took it
    ASSERT(!_isMouseCapturedByThis);
    if (!HitTest()) return;
    down->CaptureMouse();
    _isMouseCapturedByThis = true;
    OnPress();
    _isPressedInside = true;
}

void SafeControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    MouseUpEvent* up = event.GetIfAlive();
    if (!CHECK(up != NULL)) return;
    if (up->IsMouseCaptured() && _isMouseCapturedByThis) {
        up->ReleaseMouse();
        _isMouseCapturedByThis = false;
    } else if (!up->IsMouseCaptured() && _isMouseCapturedByThis) {
        ReportError("Assertion failed", "!_isMouseCapturedByThis", __FILE__, __LINE__);
    }
    OnRelease();
    _isPressedInside = false;
}

// In this order: remember the position; offer a free key to OnKeyDown; test the hit; with a
// capture, confirm it when it is ours and claim the hover when it is free and the mouse is over
// us (a hover taken above clears the hit); without one, step back when a control above took the
// hover (telling OnHoverLost when the mouse left us) or claim it; ask for the cursor when we
// claimed something (during a capture only the capturing control does); pass on the right
// button or the wheel; tell OnHoverLost when the mouse left.
void SafeControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    RememberMousePos(move->GetMousePos());

    if (KeyDownEvent* key = dynamic_cast<KeyDownEvent*>(move)) {
        if (!key->IsKeyHandled() && OnKeyDown(key->GetKeyCode())) key->SetKeyHandled();
    }

    bool claimed = false;
    _isHit = HitTest();
    if (move->IsMouseCaptured()) {
        if (_isMouseCapturedByThis) {
            move->ConfirmCapture();
            claimed = true;
        }
        if (!move->IsMouseHandled()) {
            if (_isHit) {
                move->SetMouseHandled();
                claimed = true;
            }
        } else {
            _isHit = false;
        }
    } else {
        ASSERT(!_isMouseCapturedByThis);
        if (move->IsMouseHandled()) {
            // Told again on every move while the control above keeps the hover, since _wasHit
            // stays as it was.
            if (!_isHit && _wasHit) OnHoverLost();
            return;
        }
        if (_isHit) {
            move->SetMouseHandled();
            claimed = true;
        }
    }

    // While a press is held the cursor is the capturing control's: another control that takes
    // the hover meanwhile asks for none, or the two would ask twice in one move.
    if (claimed && WantsActiveCursor() && (!move->IsMouseCaptured() || _isMouseCapturedByThis)) {
        if (_isMouseCapturedByThis && _isPressedInside) {
            move->RequestPressedCursor();
        } else {
            move->RequestActiveCursor();
        }
    }

    if (dynamic_cast<RightButtonDownEvent*>(move) != nullptr) {
        OnRightButtonDown();
    } else if (MouseWheelEvent* wheel = dynamic_cast<MouseWheelEvent*>(move)) {
        OnWheel(wheel->IsWheelUp() ? +1 : -1);
    }

    if (!_isHit && _wasHit) OnHoverLost();
    _wasHit = _isHit;
}
