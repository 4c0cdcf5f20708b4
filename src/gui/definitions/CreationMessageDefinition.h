#pragma once
#include "core/xml/Definition.h"

#include <string>

// A message sent when its screen is built and another when the screen goes: the children
// "construction" and "destruction", each with the attributes "receiver" and "message". Both are
// read before anything is sent. The messages go through SendMessage, so a "post:" receiver waits
// for the end of the current dispatch, a "lua:" one calls the script at once, "null" does nothing.
class CreationMessageDefinition : public Definition {
public:
    explicit CreationMessageDefinition(const ObjectWeakPointer<XmlElement>& xe);
    ~CreationMessageDefinition() override;

private:
    // A pair that could not be read (its child missing) sends nothing.
    struct Pair {
        bool isRead = false;
        std::string receiver;
        std::string message;
    };

    Pair _destruction;
};
