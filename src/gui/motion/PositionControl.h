#pragma once
#include "core/messages/MessageReceiver.h"
#include "gui/framework/MouseTransparentControl.h"

// An invisible marker that tells where it stands on the screen: asked "get screen pos", it
// answers "x,y" (decimal, no spaces). It reads only "position" and "messageReceiver"; it takes no
// messages, only that question.
class PositionControl : public MouseTransparentControl, public MessageReceiver {
public:
    PositionControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override {}
    void Update(float) override {}

    std::string AcceptMessageReply(std::string message) override;
};
