#pragma once
#include "core/messages/MessageReceiver.h"
#include "gui/buttons/MessageButtonControl.h"

#include <string>

// A MessageButtonControl that other parts of the game switch on and off: "Enable" makes a disabled
// button normal, "Disable" disables any other; each is ignored when the button is already so.
// Registered under the name of its child "messageReceiver" while it lives.
class ControllableButtonControl : public MessageButtonControl, public MessageReceiver {
public:
    ControllableButtonControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    // "Enable", "Disable"; every other message is the default's (reported as not handled).
    void AcceptMessage(std::string message) override;
};
