#pragma once
#include "core/messages/MessageReceiver.h"
#include "gui/framework/FixedChildrenListControl.h"

class ElementReader;

// What an AlphaChangeControl element says besides its bases': "start" (the alpha it starts at, 0
// or 1; 0 when missing) and "speed" ("value": alpha units per second, 0 or more).
struct AlphaChangeControlData {
    float start = 0.0f;
    float speed = 0.0f;

    static AlphaChangeControlData Read(const ElementReader& reader);
};

// Fades its children to a target alpha at a fixed speed: "change alpha to " + number fades (at
// once when the speed is 0), "jump alpha to " + number sets it at once. Its alpha multiplies the
// one in force. Registered under the name of the child "messageReceiver".
class AlphaChangeControl : public FixedChildrenListControl, public MessageReceiver {
public:
    AlphaChangeControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float dt) override;

    void AcceptMessage(std::string message) override;

    float GetCurrentAlpha() const { return _currentAlpha; }

private:
    float _currentAlpha;
    float _destinationAlpha;
    float _speed;
};
