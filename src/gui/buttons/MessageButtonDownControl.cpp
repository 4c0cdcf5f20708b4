#include "gui/buttons/MessageButtonDownControl.h"

#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "gui/MouseUpEvent.h"
#include "gui/buttons/ButtonData.h"

MessageButtonDownControl::MessageButtonDownControl(const ObjectWeakPointer<Control>& parent,
                                                   const ObjectWeakPointer<XmlElement>& xe)
    : ButtonDownControl(parent, xe) {
    const ButtonMessageData data = ButtonMessageData::Read(ElementReader(xe));
    _message = data.message;
    _messageReceiver = data.receiver;
}

void MessageButtonDownControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    if (!_isMessagePending) ButtonDownControl::MouseDown(event);
}

void MessageButtonDownControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    if (!_isMessagePending) ButtonDownControl::MouseMove(event);
}

void MessageButtonDownControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    MouseUpEvent* up = event.GetIfAlive();
    if (!CHECK(up != NULL)) return;
    const bool wasPressed = _state == PRESSED_STATE;
    const bool wasCaptured = up->IsMouseCaptured();
    ButtonDownControl::MouseUp(event);
    if (!wasPressed || !wasCaptured) return;
    ASSERT(!up->IsMouseCaptured());
    _isMessagePending = true;
}

void MessageButtonDownControl::Update(float dt) {
    ButtonDownControl::Update(dt);
    if (!_isMessagePending || IsMoving()) return;
    _isMessagePending = false;
    if (!_messageReceiver.empty()) SendMessage(_messageReceiver, _message);
}
