#pragma once
#include "core/messages/MessageReceiver.h"
#include "gui/framework/MouseTransparentControl.h"

#include <string>
#include <vector>

class ElementReader;

// A receiver that stands in for a control of the game's screens not built yet (the shop, the
// beauty indicator, the tutorial), so that a screen which addresses it by name works: it
// registers the name of its "messageReceiver", writes every message to the log as a plain line
// ("New Shop got: placed"), hands it on to the script function its "function" attribute names
// (none when absent), and answers questions with the "value"s of its "answer" children in turn,
// from the first again after the last ("" without any). It draws nothing.
class StandInReceiverControl : public MouseTransparentControl, public MessageReceiver {
public:
    StandInReceiverControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override {}
    void Update(float) override {}

    void AcceptMessage(std::string message) override;
    std::string AcceptMessageReply(std::string message) override;

private:
    std::string _function;
    std::vector<std::string> _answers;
    size_t _nextAnswer = 0;
};
