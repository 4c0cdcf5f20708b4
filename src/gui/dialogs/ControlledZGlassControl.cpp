#include "gui/dialogs/ControlledZGlassControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "gui/framework/input/MouseUpEvent.h"

ControlledZGlassControl::ControlledZGlassControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : ZGlassControl(parent, xe), MessageReceiver(xe), _on(ElementReader(xe).GetBool("on")) {}

void ControlledZGlassControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    if (_on) ZGlassControl::MouseDown(event);
}

void ControlledZGlassControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    if (_on) {
        ZGlassControl::MouseUp(event);
        return;
    }
    // Turned off while holding a press: nobody confirms that capture any more, so the release may
    // come captured or not; either way the pane forgets it, or the next press would find it held.
    if (!_press.IsHeld()) return;
    MouseUpEvent* up = event.GetIfAlive();
    if (!CHECK(up != NULL)) return;
    if (up->IsMouseCaptured()) up->ReleaseMouse();
    _press.Forget();
}

void ControlledZGlassControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    if (_on) ZGlassControl::MouseMove(event);
}

void ControlledZGlassControl::AcceptMessage(std::string message) {
    if (message == "turn on") {
        ASSERT(!_on);
        _on = true;
    } else if (message == "turn off") {
        ASSERT(_on);
        _on = false;
    } else {
        ASSERT(false);
    }
}
