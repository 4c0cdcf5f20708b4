#pragma once
#include "core/messages/MessageReceiver.h"
#include "gui/buttons/ButtonControl.h"

#include <string>

// What the min and max buttons of a scroll panel share. The button's receiver name is the
// panel's name plus its side's suffix (" min button" or " max button"). After every move it
// tells the panel whether it is held ("<side> pressed" / "<side> not pressed"; only a change is
// sent), and it disables itself while the panel stands at the end its side moves towards (the
// panel, or its dispatcher, says so), so it needs a disabled picture.
class ScrollButtonControl : public ButtonControl, public MessageReceiver {
public:
    // What tells one side from the other.
    struct Side {
        const char* suffix;      // " min button"
        const char* pressed;     // "min pressed"
        const char* notPressed;  // "min not pressed"
        const char* atLimit;     // "position maximal"
        const char* notAtLimit;  // "position not maximal"
    };

    ScrollButtonControl(
        const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe, const Side& side);

    // ButtonControl's, then the held state to the panel.
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    // The side's two limit messages; every other is the default's.
    void AcceptMessage(std::string message) override;

private:
    Side _side;
    std::string _panelName;
    bool _isAtLimit = false;
    std::string _lastPressedText;
};
