/*
 * Holds the click's message back until the button has risen again: OnClick only sets a flag,
 * Update sends once the base's motion has stopped, and the mouse handlers are skipped while the
 * flag stands.
 */
#include "gui/buttons/MessageButtonDownControl.h"

#include "core/messages/MessageServer.h"
#include "core/xml/ElementReader.h"
#include "gui/buttons/ButtonData.h"

MessageButtonDownControl::MessageButtonDownControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : ButtonDownControl(parent, xe) {
    const ButtonMessageData data = ButtonMessageData::Read(ElementReader(xe));
    _message = data.message;
    _messageReceiver = data.receiver;
}

void MessageButtonDownControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    // Skipped while a message waits, so a second press cannot start another click.
    if (!_isMessagePending) ButtonDownControl::MouseDown(event);
}

void MessageButtonDownControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    if (!_isMessagePending) ButtonDownControl::MouseMove(event);
}

void MessageButtonDownControl::OnClick() { _isMessagePending = true; }

void MessageButtonDownControl::Update(float dt) {
    // The base update runs first so that IsMoving already reflects this frame; the message then
    // goes in the very frame the rise ends.
    ButtonDownControl::Update(dt);
    if (!_isMessagePending || IsMoving()) return;
    _isMessagePending = false;
    if (!_messageReceiver.empty()) SendMessage(_messageReceiver, _message);
}
