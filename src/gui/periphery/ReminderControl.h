#pragma once
#include "core/messages/MessageReceiver.h"
#include "gui/framework/MouseTransparentControl.h"

#include <string>

// An invisible timer that sends one message to one receiver when its time is up. It is armed by
// three messages, in this order: "set delay " + seconds, "set message " + text and "report to " +
// receiver; after the send it is unarmed and can be armed again (also by the receiver while it
// handles the message). Registered under the name of its child "messageReceiver".
//
// Every message out of turn is reported and carried out all the same (a second "set delay " while
// armed sets the new delay). A delay that is not above 0 is reported and leaves the reminder
// unarmed; a delay that runs out before the message or the receiver was given clears the reminder
// and reports what is missing, and nothing is sent.
class ReminderControl : public MouseTransparentControl, public MessageReceiver {
public:
    ReminderControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override {}
    void Update(float dt) override;

    void AcceptMessage(std::string message) override;

    // Seconds until the send; 0 while unarmed.
    float GetTimeToSend() const { return _timeToSend; }

private:
    float _timeToSend = 0.0f;
    std::string _receiver;
    std::string _message;
};
