#pragma once
#include "core/messages/MessageReceiver.h"
#include "gui/framework/MouseTransparentControl.h"
#include "gui/layout/TimedMessages.h"

// Delayed messages for screen files and scripts: the message receiver + ", " + message + ", " +
// delay (seconds) sends the message to the receiver after the delay; "clear" drops every pending
// one. Neither the receiver nor the message can hold a ",". A text that is neither is reported
// and ignored. The pending messages go unsent with the control. Registered under the name of its
// child "messageReceiver"; it reads nothing else but its "position".
class TimedMessageControl : public MouseTransparentControl, public MessageReceiver {
public:
    TimedMessageControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override {}
    void Update(float dt) override { _timedMessages.Update(dt); }

    void AcceptMessage(std::string message) override;

    const TimedMessages& GetTimedMessages() const { return _timedMessages; }

private:
    TimedMessages _timedMessages;
};
