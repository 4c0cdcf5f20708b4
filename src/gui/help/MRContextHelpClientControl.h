#pragma once
#include "core/messages/MessageReceiver.h"
#include "gui/help/ContextHelpClientControl.h"

// A help client that is also a message receiver (child "messageReceiver"): "hide help" takes its
// help away at the next mouse move, and it stays away until the mouse has left the client (and
// any press inside it has ended). Every other message is the default's.
class MRContextHelpClientControl : public ContextHelpClientControl, public MessageReceiver {
public:
    MRContextHelpClientControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void AcceptMessage(std::string message) override;
    void HideHelp();
};
