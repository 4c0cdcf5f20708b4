#pragma once
#include "core/object/Interface.h"
#include "core/object/ObjectWeakPointer.h"

#include <string>

class XmlElement;

// A message configured in a definition file (the attributes "receiver" and "message" of an
// element, both required), sent whenever its owner decides.
class ReceiverAndMessage : public Interface {
public:
    explicit ReceiverAndMessage(const ObjectWeakPointer<XmlElement>& xe);

    void Send();

    std::string receiver;
    std::string message;
};
