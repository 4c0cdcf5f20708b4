#include "core/messages/MessageServer.h"

#include "core/messages/MessageReceiver.h"
#include "core/messages/PlayerAct.h"
#include "core/report/NoThrowAssert.h"
#include "core/report/ReportError.h"
#include "core/convert/String.h"
#include "core/xml/model/XmlPointers.h"

#include <deque>
#include <map>

namespace {

using ReceiverMap = std::map<std::string, ObjectWeakPointer<MessageReceiver>>;

// Function-level statics: receivers of global objects may register before main.
ReceiverMap& Receivers() {
    static ReceiverMap receivers;
    return receivers;
}

// Pairs: receiver name, then message.
std::deque<std::string>& PostedQueue() {
    static std::deque<std::string> queue;
    return queue;
}

MessageServer::LuaFunctionCaller luaFunctionCaller = nullptr;

void ReportNotFound(const std::string& name) { REPORT_ERROR("Message receiver '" + name + "' not found"); }

}  // namespace

void SendMessage(const std::string& receiverName, const std::string& message) {
    if (receiverName == "null") {
        ASSERT(message == "null");
        return;
    }
    std::string name = receiverName;
    if (String::IsHeadCut(name, "post:")) {
        PostedQueue().push_back(name);
        PostedQueue().push_back(message);
        return;
    }
    if (String::IsHeadCut(name, "lua:")) {
        const std::string& functionName = name;
        if (!CHECK(functionName != "")) return;
        if (luaFunctionCaller == nullptr) {
            REPORT_ERROR("Script function '" + functionName + "' called before the script state exists");
            return;
        }
        luaFunctionCaller(functionName, message);
        return;
    }
    ObjectWeakPointer<MessageReceiver> receiver;
    {
        auto i = Receivers().find(name);
        if (i == Receivers().end()) {
            ReportNotFound(name);
            return;
        }
        receiver = i->second;
    }
    // The lookup is over before the call: the receiver may change the registry, even destroy
    // itself with its screen.
    MessageReceiver* target = XmlRaw(receiver);
    if (target != nullptr) target->AcceptMessage(message);
}

std::string SendMessageReply(const std::string& receiverName, const std::string& message) {
    ObjectWeakPointer<MessageReceiver> receiver;
    {
        auto i = Receivers().find(receiverName);
        if (i == Receivers().end()) {
            ReportNotFound(receiverName);
            return "";
        }
        receiver = i->second;
    }
    MessageReceiver* target = XmlRaw(receiver);
    return target != nullptr ? target->AcceptMessageReply(message) : std::string();
}

bool IsReceiver(const std::string& receiverName) { return Receivers().count(receiverName) != 0; }

ObjectWeakPointer<MessageReceiver> MessageServer::GetReceiver(const std::string& receiverName) {
    auto f = Receivers().find(receiverName);
    if (f == Receivers().end()) {
        ReportNotFound(receiverName);
        return ObjectWeakPointer<MessageReceiver>();
    }
    ASSERT(f->second != NULL);
    return f->second;
}

void MessageServer::AddReceiver(const std::string& name, const ObjectWeakPointer<MessageReceiver>& newReceiver) {
    ASSERT(!name.empty());
    ASSERT(name != "null");
    ASSERT(newReceiver != NULL);
    if (Receivers().count(name) != 0) REPORT_ERROR("Message receiver '" + name + "' already registered");
    Receivers()[name] = newReceiver;
}

void MessageServer::RemoveReceiver(
    const std::string& receiverName, const ObjectWeakPointer<MessageReceiver>& receiver) {
    // Runs from receivers' destructors: it reports, never throws.
    ReceiverMap& _receivers = Receivers();
    auto i = _receivers.find(receiverName);
    ASSERT_NOTHROW(i != _receivers.end());
    if (i == _receivers.end()) return;
    ASSERT_NOTHROW(i->first == receiverName);
    // The pointers compare only with NULL; the registration is this receiver's when both observe
    // the same object. A new screen is built before the old one is freed, so a name the new
    // screen took over must stay with it when the old receiver goes.
    if (XmlRaw(i->second) != XmlRaw(receiver)) {
        ReportErrorNoThrow("Assertion failed", "i->second == receiver", __FILE__, __LINE__);
        return;
    }
    _receivers.erase(i);
}

void MessageServer::DeliverPostedMessages() {
    // Anything may have posted them: a page built by a click among others.
    const PlayerAct::Apart apart;
    std::deque<std::string>& queue = PostedQueue();
    while (!queue.empty()) {
        if (!CHECK(queue.size() >= 2)) {
            queue.clear();
            return;
        }
        const std::string receiver = queue.front();
        queue.pop_front();
        const std::string message = queue.front();
        queue.pop_front();
        SendMessage(receiver, message);
    }
}

void MessageServer::CheckAllReceiversGone() {
    const ReceiverMap& _receivers = Receivers();
    ASSERT(_receivers.empty());
}

void MessageServer::SetLuaFunctionCaller(LuaFunctionCaller caller) { luaFunctionCaller = caller; }
