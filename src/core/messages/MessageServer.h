#pragma once
#include "core/object/ObjectWeakPointer.h"

#include <string>

class MessageReceiver;

// Named string messages between parts of the program. A receiver name beginning with "post:"
// queues the message until the root container's current operation ends; "lua:" + name calls
// the global script function of that name with the message; "null" with the message "null"
// sends nothing. Every other name must be a registered receiver.
void SendMessage(const std::string& receiverName, const std::string& message);
// Asks a registered receiver; an unknown name is reported and answers "".
std::string SendMessageReply(const std::string& receiverName, const std::string& message);
bool IsReceiver(const std::string& receiverName);

class MessageServer {
public:
    // Null (with a report) when nobody is registered under the name.
    static ObjectWeakPointer<MessageReceiver> GetReceiver(const std::string& receiverName);
    // A second registration of a name is reported and takes the name over.
    static void AddReceiver(const std::string& name, const ObjectWeakPointer<MessageReceiver>& newReceiver);
    // Unregisters name when it is this receiver's registration; a name taken over by another
    // receiver is reported and left to that receiver.
    static void RemoveReceiver(const std::string& receiverName, const ObjectWeakPointer<MessageReceiver>& receiver);
    // Sends the queued messages in the order they were posted, including those posted meanwhile,
    // until the queue is empty.
    static void DeliverPostedMessages();

    // The shutdown check: every receiver must be gone once the screen, the resources and the
    // devices are released. The application calls it once at the very end.
    static void CheckAllReceiversGone();

    // The script bridge lives in a higher layer; it installs the call that runs a global
    // script function with one text argument when its state is created.
    using LuaFunctionCaller = void (*)(const std::string& functionName, const std::string& argument);
    static void SetLuaFunctionCaller(LuaFunctionCaller caller);
};
