/*
 * Turns an invisible pane into a barrier for input: presses are captured through its PressCapture,
 * every move's hover is claimed through the overridable ClaimHover, and keys and characters, which
 * arrive as kinds of move, are marked handled.
 */
#include "gui/dialogs/ZGlassControl.h"

#include "core/report/ReportError.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"

ZGlassControl::ZGlassControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe) {}

void ZGlassControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL)) return;
    if (_press.IsFree(*down)) _press.Take(*down);
}

void ZGlassControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    MouseUpEvent* up = event.GetIfAlive();
    if (CHECK(up != NULL)) _press.Release(*up);
}

void ZGlassControl::ClaimHover(MouseMoveEvent& move) { move.SetMouseHandled(); }

void ZGlassControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    // Confirm runs on every move; the hover is left alone only while Confirm answers this control
    // or an earlier control already handled the move.
    if (_press.Confirm(*move) != PressCapture::THIS_CONTROL && !move->IsMouseHandled()) ClaimHover(*move);
    if (KeyDownEvent* key = dynamic_cast<KeyDownEvent*>(move)) {
        if (!key->IsKeyHandled()) key->SetKeyHandled();
    } else if (CharEvent* character = dynamic_cast<CharEvent*>(move)) {
        if (!character->IsCharHandled()) character->SetCharHandled();
    }
}
