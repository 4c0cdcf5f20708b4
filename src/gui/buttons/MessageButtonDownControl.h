#pragma once
#include "gui/buttons/ButtonDownControl.h"

#include <string>

// A ButtonDownControl that sends its message (child "message": "value", "receiver") once it has
// risen again after a click: in the frame in which the rise ends, 1/7 s after the release. Until
// then it takes no input, so a second click meanwhile is ignored.
class MessageButtonDownControl : public ButtonDownControl {
public:
    MessageButtonDownControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Update(float dt) override;

private:
    void OnClick() override;

    std::string _message;
    std::string _messageReceiver;
    bool _isMessagePending = false;
};
