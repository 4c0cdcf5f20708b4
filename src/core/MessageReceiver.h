#pragma once
#include "core/Interface.h"

#include <string>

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
    explicit MessageReceiver(const std::string& receiverName);

    std::string _receiverName;
};
