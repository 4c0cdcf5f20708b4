#include "gui/motion/MovableTextureControl.h"

#include "core/report/ReportError.h"
#include "gui/MouseDownEvent.h"
#include "gui/MouseMoveEvent.h"
#include "gui/MouseUpEvent.h"

MovableTextureControl::MovableTextureControl(const ObjectWeakPointer<Control>& parent,
                                             const ObjectWeakPointer<XmlElement>& xe)
    : SingleTextureControl(parent, xe) {}

// A drag this control believes in while the event carries no capture was lost (the root
// container dropped it): the check is reported and the drag forgotten, so the picture can be
// picked up again.

void MovableTextureControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    FixedChildrenListControl::MouseDown(event);
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL) || down->IsMouseCaptured()) return;
    if (!CHECK(!_isInDragging)) _isInDragging = false;
    if (!IsMouseOverTexture()) return;
    down->CaptureMouse();
    _isInDragging = true;
    _dragOffset = GetMousePos() - GetScreenPos();
    _dragStartMousePos = GetMousePos();
    _isMoved = false;
}

void MovableTextureControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    FixedChildrenListControl::MouseUp(event);
    MouseUpEvent* up = event.GetIfAlive();
    if (!CHECK(up != NULL)) return;
    if (up->IsMouseCaptured()) {
        if (!_isInDragging) return;
        if (_isMoved) {
            up->ReleaseMouse();
            _isInDragging = false;
        } else {
            // A click in place: the picture stays picked up.
            ASSERT(_dragStartMousePos == GetMousePos());
        }
    } else if (!CHECK(!_isInDragging)) {
        _isInDragging = false;
    }
}

void MovableTextureControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    RememberMousePos(move->GetMousePos());
    FixedChildrenListControl::MouseMove(event);
    if (move->IsMouseCaptured()) {
        if (_isInDragging) {
            move->ConfirmCapture();
            move->RequestPressedCursor();
            MoveToScreenPosition(GetMousePos() - _dragOffset);
            if (GetMousePos() != _dragStartMousePos) _isMoved = true;
        } else if (!move->IsMouseHandled() && IsMouseOverTexture()) {
            move->SetMouseHandled();
        }
        return;
    }
    if (!CHECK(!_isInDragging)) _isInDragging = false;
    if (!move->IsMouseHandled() && IsMouseOverTexture()) {
        move->SetMouseHandled();
        move->RequestActiveCursor();
    }
}

void MovableTextureControl::Draw() {
    DrawTexture();
    FixedChildrenListControl::Draw();
}
