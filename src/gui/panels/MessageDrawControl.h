#pragma once
#include "core/messages/MessageReceiver.h"
#include "gui/framework/FixedChildrenListControl.h"

#include <string>

// Its children drawn or not by messages: "hide" stops drawing them, "show" draws them again, and
// "draw" draws them at once whatever the flag (a sender can have them drawn in the middle of its
// own drawing). Input and updates reach them either way. XML: "messageReceiver", "children".
class MessageDrawControl : public FixedChildrenListControl, public MessageReceiver {
public:
    MessageDrawControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void AcceptMessage(std::string message) override;

    bool IsShown() const { return _isShown; }

private:
    bool _isShown = true;
};
