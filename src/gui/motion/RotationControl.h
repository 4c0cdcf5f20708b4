#pragma once
#include "core/math/FPoint.h"
#include "gui/framework/FixedChildrenListControl.h"

class ElementReader;

// What a RotationControl element says: "center" ("x", "y": the centre of the turn, from the
// control's screen position) and "angle" ("value", and "units": "radians" or "degrees").
struct RotationControlData {
    Point center;
    float angle = 0.0f;  // radians

    static RotationControlData Read(const ElementReader& reader);
};

// Draws its children turned by a fixed angle (counter-clockwise) about a centre and turns the
// mouse position back for them, so they take the mouse where they are drawn. A press and a
// release carry no position: the children hit-test them at the position of the last move.
class RotationControl : public FixedChildrenListControl {
public:
    RotationControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;

private:
    // The centre on the screen.
    FPoint Center();

    Point _center;
    float _angle;
};
