#include "gui/motion/MovableTextureControl.h"

#include "core/report/ReportError.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"

MovableTextureControl::MovableTextureControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : SingleTextureControl(parent, xe) {}

// A drag this control believes in while the event carries no capture was lost (the root
// container dropped it): the check is reported and the drag forgotten, so the picture can be
// picked up again.

void MovableTextureControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    FixedChildrenListControl::MouseDown(event);
    MouseDownEvent* down = event.GetIfAlive();
    // Picked up by a click in place, the picture still holds the press the next one comes in.
    if (!CHECK(down != NULL) || down->IsMouseCaptured()) return;
    if (!_press.IsFree(*down) || !IsMouseOverTexture()) return;
    _press.Take(*down);
    _dragOffset = GetMousePos() - GetScreenPos();
    _dragStartMousePos = GetMousePos();
    _isMoved = false;
}

void MovableTextureControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    FixedChildrenListControl::MouseUp(event);
    MouseUpEvent* up = event.GetIfAlive();
    if (!CHECK(up != NULL)) return;
    if (up->IsMouseCaptured() && _press.IsHeld() && !_isMoved) {
        // A click in place: the picture stays picked up.
        ASSERT(_dragStartMousePos == GetMousePos());
        return;
    }
    _press.Release(*up);
}

void MovableTextureControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    RememberMousePos(move->GetMousePos());
    FixedChildrenListControl::MouseMove(event);
    const PressCapture::Holder holder = _press.Confirm(*move);
    if (holder != PressCapture::NOBODY) {
        if (holder == PressCapture::THIS_CONTROL) {
            move->RequestPressedCursor();
            MoveToScreenPosition(GetMousePos() - _dragOffset);
            if (GetMousePos() != _dragStartMousePos) _isMoved = true;
        } else if (!move->IsMouseHandled() && IsMouseOverTexture()) {
            move->SetMouseHandled();
        }
        return;
    }
    if (!move->IsMouseHandled() && IsMouseOverTexture()) {
        move->SetMouseHandled();
        move->RequestActiveCursor();
    }
}

void MovableTextureControl::Draw() {
    DrawTexture();
    FixedChildrenListControl::Draw();
}
