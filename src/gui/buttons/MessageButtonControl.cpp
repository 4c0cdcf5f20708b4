#include "gui/buttons/MessageButtonControl.h"

#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "gui/MouseUpEvent.h"
#include "gui/buttons/ButtonData.h"

MessageButtonControl::MessageButtonControl(const ObjectWeakPointer<Control>& parent,
                                           const ObjectWeakPointer<XmlElement>& xe)
    : ButtonControl(parent, xe) {
    const ButtonMessageData data = ButtonMessageData::Read(ElementReader(xe));
    _message = data.message;
    _messageReceiver = data.receiver;
}

void MessageButtonControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    MouseUpEvent* up = event.GetIfAlive();
    if (!CHECK(up != NULL)) return;
    const bool wasPressed = _state == PRESSED_STATE;
    const bool wasCaptured = up->IsMouseCaptured();
    ButtonControl::MouseUp(event);
    if (!wasPressed || !wasCaptured) return;
    ASSERT(!up->IsMouseCaptured());
    // A message without a receiver (both reported when read) goes nowhere.
    if (!_messageReceiver.empty()) SendMessage(_messageReceiver, _message);
}
