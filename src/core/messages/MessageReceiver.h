#pragma once
#include "core/object/Interface.h"
#include "core/object/ObjectWeakPointer.h"

#include <string>

class XmlElement;

// The mixin of everything that receives named messages. A receiver registers under its name
// while it lives; the name "null" marks one that is not registered.
class MessageReceiver : public Interface {
public:
    ~MessageReceiver() override;

    // Handles a message; the default reports it as not handled.
    virtual void AcceptMessage(std::string message);
    // Answers a question; the default reports it as not handled and answers "".
    virtual std::string AcceptMessageReply(std::string message);

    const std::string& GetReceiverName() const { return _receiverName; }

protected:
    // The name is the attribute "name" of the element's child "messageReceiver".
    explicit MessageReceiver(const ObjectWeakPointer<XmlElement>& xe);
    explicit MessageReceiver(const std::string& receiverName);

    std::string _receiverName;

private:
    void Register();
    // An empty name (a broken element) is reported and, like "null", never registered.
    bool IsRegistered() const { return _receiverName != "null" && !_receiverName.empty(); }
};
