#pragma once
#include "gui/framework/FixedChildrenListControl.h"
#include "gui/framework/input/MousePosRememberer.h"

// Its children clipped to a rectangle of "width" x "height" from its screen position, and reached
// by the mouse only inside it: outside, presses reach them already captured and moves already
// handled, while releases always reach them (a press taken inside may end outside). It draws
// nothing of its own and never takes anything itself.
//
// A frame takes four of the render device's six clip planes, so a frame inside a frame is
// reported by the device and clipped by the planes there are.
class RectangleFrameControl : public FixedChildrenListControl, public MousePosRememberer {
public:
    RectangleFrameControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;

private:
    bool IsMouseInside();

    int _width = 0;
    int _height = 0;
};
