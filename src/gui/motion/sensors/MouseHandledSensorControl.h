#pragma once
#include "gui/framework/FixedChildrenListControl.h"

#include <string>

class ElementReader;

// What a MouseHandledSensorControl element says besides its children: "message" with
// "receiver", "active" and "normal".
struct MouseHandledSensorControlData {
    std::string receiver;
    std::string activeMessage;
    std::string normalMessage;

    static MouseHandledSensorControlData Read(const ElementReader& reader);
};

// Tells a receiver when one of its children takes the hover (active) and when none has it any
// more (normal); while a press is held, only the child that holds it counts. A hover claimed by
// a control above the children sends nothing. Going while active, it sends normal.
class MouseHandledSensorControl : public FixedChildrenListControl {
public:
    MouseHandledSensorControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~MouseHandledSensorControl() override;

    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;

private:
    MouseHandledSensorControlData _data;
    bool _isChildActive = false;
};
