/*
 * Ties a receiver's lifetime to its registration with MessageServer under a name. The name is
 * given directly or read from the name attribute of an element's messageReceiver child. The
 * constructors register and the destructor removes, each only when IsRegistered holds. The base
 * handlers only report an unhandled message, and a reply request gets an empty string.
 */
#include "core/messages/MessageReceiver.h"

#include "core/messages/MessageServer.h"
#include "core/report/NoThrowAssert.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"

namespace {

// "Сообщение " ... " не обработано получателем " in code page 1251, like the program's other texts.
const std::string kNotHandled = "\xD1\xEE\xEE\xE1\xF9\xE5\xED\xE8\xE5 ";
const std::string kByReceiver =
    " \xED\xE5 \xEE\xE1\xF0\xE0\xE1\xEE\xF2\xE0\xED\xEE \xEF\xEE\xEB\xF3\xF7\xE0\xF2\xE5\xEB\xE5\xEC ";

// A null element is reported and gives the empty name, which Register's assertion then reports
// again.
std::string ReceiverNameOf(const ObjectWeakPointer<XmlElement>& xe) {
    XmlElement* element = XmlRaw(xe);
    if (!CHECK(element != NULL)) return "";
    // A missing child is reported as the access through its empty pointer; the receiver then
    // stays unregistered.
    return ElementReader(element).GetChild("messageReceiver").GetString("name");
}

}  // namespace

MessageReceiver::MessageReceiver(const ObjectWeakPointer<XmlElement>& xe) : _receiverName(ReceiverNameOf(xe)) {
    Register();
}

MessageReceiver::MessageReceiver(const std::string& receiverName) : _receiverName(receiverName) { Register(); }

// Runs only after _receiverName is initialized, because AddReceiver receives it.
void MessageReceiver::Register() {
    ASSERT(_receiverName != "");
    if (IsRegistered()) MessageServer::AddReceiver(_receiverName, ObjectWeakPointer<MessageReceiver>(this));
}

// Removal passes the same name and pointer as registration did, so the name must stay unchanged
// while registered.
MessageReceiver::~MessageReceiver() {
    if (IsRegistered()) MessageServer::RemoveReceiver(_receiverName, ObjectWeakPointer<MessageReceiver>(this));
}

void MessageReceiver::AcceptMessage(std::string message) {
    REPORT_ERROR(kNotHandled + message + kByReceiver + _receiverName);
}

// Reports like AcceptMessage does, then replies with the empty string.
std::string MessageReceiver::AcceptMessageReply(std::string message) {
    REPORT_ERROR(kNotHandled + message + kByReceiver + _receiverName);
    return "";
}
