/*
 * Maps the messages "Enable" and "Disable" onto the button's state and hands every other message
 * to MessageReceiver's default handling.
 */
#include "gui/buttons/ControllableButtonControl.h"

ControllableButtonControl::ControllableButtonControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MessageButtonControl(parent, xe), MessageReceiver(xe) {}

void ControllableButtonControl::AcceptMessage(std::string message) {
    if (message == "Enable") {
        // Only a disabled button is made normal, so "Enable" leaves a lit or pressed button as it
        // is.
        if (GetState() == DISABLED_STATE) SetNormal();
    } else if (message == "Disable") {
        if (GetState() != DISABLED_STATE) SetDisabled();
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}
