#pragma once
#include "core/messages/MessageReceiver.h"
#include "gui/pictures/SingleTextureControl.h"

#include <string>

// What a McStaticTextureControl element adds: the child "message" with "value" and "receiver".
struct McStaticTextureControlData {
    std::string message;
    std::string receiver;

    static McStaticTextureControlData Read(const ElementReader& reader);
};

// A picture to be taken: a press on its opaque pixels sends the message to the receiver and plays
// "beauty_take". The press is kept from the controls below it but never confirmed, so the capture
// ends at the next move. Shown and hidden by "show" and "hide"; hidden, it neither draws nor takes
// the mouse. It may not have children. Registered under the name of its child "messageReceiver".
class McStaticTextureControl : public SingleTextureControl, public MessageReceiver {
public:
    McStaticTextureControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {}
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float) override {}

    // "show" and "hide"; every other message is the default's (reported as not handled).
    void AcceptMessage(std::string message) override;

    bool IsShown() const { return _doShow; }

private:
    McStaticTextureControlData _data;
    bool _doShow = true;
};
