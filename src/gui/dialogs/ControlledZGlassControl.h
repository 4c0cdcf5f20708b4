#pragma once
#include "core/messages/MessageReceiver.h"
#include "gui/dialogs/ZGlassControl.h"

#include <string>

// A glass pane switched by messages: "turn on" and "turn off" (each reported when it is so
// already, and carried out). While off every event passes it untouched, except that a press it
// took while on is let go at the release. XML: "on" ("true" or "false", the starting state),
// "messageReceiver".
class ControlledZGlassControl : public ZGlassControl, public MessageReceiver {
public:
    ControlledZGlassControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void AcceptMessage(std::string message) override;

    bool IsOn() const { return _on; }

private:
    bool _on = false;
};
