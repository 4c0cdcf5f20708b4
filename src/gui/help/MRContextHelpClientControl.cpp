/*
 * Adds the "hide help" message to a context help client: it asks the nearest server to hide this
 * client's help. Other messages go to the default handler.
 */
#include "gui/help/MRContextHelpClientControl.h"

#include "gui/help/ContextHelpServerControl.h"

MRContextHelpClientControl::MRContextHelpClientControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : ContextHelpClientControl(parent, xe), MessageReceiver(xe) {}

void MRContextHelpClientControl::AcceptMessage(std::string message) {
    if (message == "hide help") {
        HideHelp();
        return;
    }
    MessageReceiver::AcceptMessage(message);
}

void MRContextHelpClientControl::HideHelp() {
    // With no server above, FindServer reports once and nothing is hidden.
    if (ContextHelpServerControl* server = FindServer()) server->HideHelpFor(ObjectWeakPointer<Control>(this));
}
