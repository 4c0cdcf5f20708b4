/*
 * A glass pane that sends its configured message to a receiver before its usual handling: on each
 * press nobody in front has captured yet, and on each key-down not yet handled while
 * interceptKeyDown is on. An empty receiver turns the sending off.
 */
#include "gui/dialogs/MessageZGlassControl.h"

#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"

MessageZGlassControl::MessageZGlassControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : ZGlassControl(parent, xe) {
    const ElementReader reader(xe);
    const ElementReader message = reader.GetChild("message");
    _receiver = message.GetString("receiver");
    _message = message.GetString("value");
    _interceptKeyDown = reader.GetBoolOrDef("interceptKeyDown", true);
}

void MessageZGlassControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL)) return;
    if (!down->IsMouseCaptured() && !_receiver.empty()) SendMessage(_receiver, _message);
    ZGlassControl::MouseDown(event);
}

void MessageZGlassControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    if (_interceptKeyDown && !_receiver.empty()) {
        // Key-down events reach the pane as moves; the cast picks them out, so a plain move sends
        // nothing.
        KeyDownEvent* key = dynamic_cast<KeyDownEvent*>(move);
        if (key != nullptr && !key->IsKeyHandled()) SendMessage(_receiver, _message);
    }
    ZGlassControl::MouseMove(event);
}
