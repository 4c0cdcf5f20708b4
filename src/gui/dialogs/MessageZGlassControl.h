#pragma once
#include "gui/dialogs/ZGlassControl.h"

#include <string>

// A glass pane that tells someone it was touched: every press it takes sends the message of its
// child "message" ("value") to "receiver" first, and so does every key going down unless the
// element's "interceptKeyDown" is "false" (the keys are swallowed either way).
class MessageZGlassControl : public ZGlassControl {
public:
    MessageZGlassControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;

private:
    std::string _receiver;
    std::string _message;
    bool _interceptKeyDown = true;
};
