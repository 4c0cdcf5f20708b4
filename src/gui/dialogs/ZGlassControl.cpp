#include "gui/dialogs/ZGlassControl.h"

#include "core/report/ReportError.h"
#include "gui/MouseDownEvent.h"
#include "gui/MouseMoveEvent.h"
#include "gui/MouseUpEvent.h"

ZGlassControl::ZGlassControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe) {}

void ZGlassControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL)) return;
    ASSERT(!_isMouseCapturedByThis);
    if (down->IsMouseCaptured()) return;
    down->CaptureMouse();
    _isMouseCapturedByThis = true;
}

void ZGlassControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    MouseUpEvent* up = event.GetIfAlive();
    if (!CHECK(up != NULL)) return;
    if (up->IsMouseCaptured() && _isMouseCapturedByThis) {
        up->ReleaseMouse();
        _isMouseCapturedByThis = false;
    } else if (!up->IsMouseCaptured()) {
        ASSERT(!_isMouseCapturedByThis);
    }
}

void ZGlassControl::ClaimHover(MouseMoveEvent& move) { move.SetMouseHandled(); }

void ZGlassControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    if (move->IsMouseCaptured() && _isMouseCapturedByThis) {
        move->ConfirmCapture();
    } else {
        if (!move->IsMouseCaptured()) ASSERT(!_isMouseCapturedByThis);
        if (!move->IsMouseHandled()) ClaimHover(*move);
    }
    if (KeyDownEvent* key = dynamic_cast<KeyDownEvent*>(move)) {
        if (!key->IsKeyHandled()) key->SetKeyHandled();
    } else if (CharEvent* character = dynamic_cast<CharEvent*>(move)) {
        if (!character->IsCharHandled()) character->SetCharHandled();
    }
}
