#pragma once
#include "gui/framework/FixedChildrenListControl.h"

#include <string>

class ElementReader;

// What a CatchClickControl element says besides its children: "onClick" with "receiver" and
// "message".
struct CatchClickControlData {
    std::string receiver;
    std::string message;

    static CatchClickControlData Read(const ElementReader& reader);
};

// Turns a click on any of its children into one message: the press and the release must both
// come while a child has the hover (as the last move showed). It asks for the active cursor over
// its children, the pressed one while its press is held, and keeps the press from the controls
// behind; it never confirms the capture, so the root container ends it at the next move.
class CatchClickControl : public FixedChildrenListControl {
public:
    CatchClickControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;

private:
    CatchClickControlData _data;
    bool _isPressed = false;
    bool _isChildHovered = false;
};
