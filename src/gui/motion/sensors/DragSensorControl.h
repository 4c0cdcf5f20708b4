#pragma once
#include "core/messages/MessageReceiver.h"
#include "gui/framework/MouseTransparentControl.h"

#include <string>

// An invisible sensor that, armed by "on " + receiver + "/" + message, sends the message to the
// receiver once, at the first move of a drag (a captured move) that no control above has claimed.
// "off " + receiver disarms it; it is armed again by a new "on". Only the first "/" splits, so
// the message may hold more. It reads "position" and "messageReceiver".
class DragSensorControl : public MouseTransparentControl, public MessageReceiver {
public:
    DragSensorControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override {}
    void Update(float) override {}

    void AcceptMessage(std::string message) override;

    bool IsArmed() const { return !_receiverName.empty(); }

private:
    std::string _receiverName;
    std::string _message;
};
