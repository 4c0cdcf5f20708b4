#include "core/messages/ReceiverAndMessage.h"

#include "core/messages/MessageServer.h"
#include "core/xml/XmlElement.h"
#include "core/xml/XmlPointers.h"

ReceiverAndMessage::ReceiverAndMessage(const ObjectWeakPointer<XmlElement>& xe) {
    XmlElement* element = xe.operator->();
    if (element == nullptr) return;
    receiver = element->GetStringAttribute("receiver");
    message = element->GetStringAttribute("message");
}

void ReceiverAndMessage::Send() {
    // Copies: the receiver may destroy this object's owner.
    const std::string receiverCopy = receiver;
    const std::string messageCopy = message;
    SendMessage(receiverCopy, messageCopy);
}
