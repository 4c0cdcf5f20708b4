/*
 * Reads the click's message and receiver from the element once, at construction, and sends them
 * whenever ButtonControl reports a click.
 */
#include "gui/buttons/MessageButtonControl.h"

#include "core/messages/MessageServer.h"
#include "core/xml/ElementReader.h"
#include "gui/buttons/ButtonData.h"

MessageButtonControl::MessageButtonControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : ButtonControl(parent, xe) {
    // The child "message" is parsed here and its two strings are kept, so OnClick needs no access
    // to the XML.
    const ButtonMessageData data = ButtonMessageData::Read(ElementReader(xe));
    _message = data.message;
    _messageReceiver = data.receiver;
}

void MessageButtonControl::OnClick() {
    // A message without a receiver (both reported when read) goes nowhere.
    if (!_messageReceiver.empty()) SendMessage(_messageReceiver, _message);
}
