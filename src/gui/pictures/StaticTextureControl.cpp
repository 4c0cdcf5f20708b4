#include "gui/pictures/StaticTextureControl.h"

#include "core/report/ReportError.h"
#include "gui/MouseDownEvent.h"
#include "gui/MouseMoveEvent.h"
#include "gui/MouseUpEvent.h"

StaticTextureControl::StaticTextureControl(const ObjectWeakPointer<Control>& parent,
                                           const ObjectWeakPointer<XmlElement>& xe)
    : SingleTextureControl(parent, xe) {}

// A capture this control believes it holds but the event does not carry was lost: the check is
// reported and the flag forgotten, so the picture takes presses again.

void StaticTextureControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    FixedChildrenListControl::MouseDown(event);
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL) || down->IsMouseCaptured()) return;
    if (!CHECK(!_isMouseCapturedByThis)) _isMouseCapturedByThis = false;
    if (!IsMouseOverTexture()) return;
    down->CaptureMouse();
    _isMouseCapturedByThis = true;
}

void StaticTextureControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    FixedChildrenListControl::MouseUp(event);
    MouseUpEvent* up = event.GetIfAlive();
    if (!CHECK(up != NULL)) return;
    if (up->IsMouseCaptured()) {
        if (!_isMouseCapturedByThis) return;
        up->ReleaseMouse();
        _isMouseCapturedByThis = false;
    } else if (!CHECK(!_isMouseCapturedByThis)) {
        _isMouseCapturedByThis = false;
    }
}

void StaticTextureControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    RememberMousePos(move->GetMousePos());
    FixedChildrenListControl::MouseMove(event);
    if (move->IsMouseCaptured() && _isMouseCapturedByThis) {
        move->ConfirmCapture();
        return;
    }
    if (!move->IsMouseCaptured() && !CHECK(!_isMouseCapturedByThis)) _isMouseCapturedByThis = false;
    if (!move->IsMouseHandled() && IsMouseOverTexture()) move->SetMouseHandled();
}

void StaticTextureControl::Draw() {
    DrawTexture();
    FixedChildrenListControl::Draw();
}
