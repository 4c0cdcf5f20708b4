#pragma once
#include "gui/buttons/ButtonControl.h"

#include <string>

// A ButtonControl that sends one more message, the click, when a press is released over it: its
// child "message" names the text ("value") and the receiver ("receiver"). The click follows the
// normal state's message of the release; a release elsewhere sends no click.
class MessageButtonControl : public ButtonControl {
public:
    MessageButtonControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

protected:
    void OnClick() override;

    std::string _message;
    std::string _messageReceiver;
};
