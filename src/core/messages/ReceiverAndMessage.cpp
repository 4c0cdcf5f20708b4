/*
 * Reads a receiver name and a message from an element and hands copies of them to SendMessage
 * whenever Send is called.
 */
#include "core/messages/ReceiverAndMessage.h"

#include "core/messages/MessageServer.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"

ReceiverAndMessage::ReceiverAndMessage(const ObjectWeakPointer<XmlElement>& xe) {
    const ElementReader reader(xe);
    // An unreadable element leaves both strings empty.
    if (!reader) return;
    receiver = reader.GetString("receiver");
    message = reader.GetString("message");
}

void ReceiverAndMessage::Send() {
    // Copies: the receiver may destroy this object's owner.
    const std::string receiverCopy = receiver;
    const std::string messageCopy = message;
    // The "post:", "lua:" and "null" forms of the name are handled inside SendMessage.
    SendMessage(receiverCopy, messageCopy);
}
