#pragma once
#include "gui/framework/Control.h"
#include "gui/framework/input/PressCapture.h"

// A glass pane: invisible, and takes all input for itself, so nothing that gets the events after
// it (the siblings before it in its container's "children", drawn below it, with all their
// children) can be pressed, hovered or typed into. Every press that reaches it is captured, every
// move's hover claimed, every key and character marked handled. The wheel and the right button
// keep their own flags; the claimed hover already keeps the controls that need a free hover (the
// scroll panels) from taking a wheel step. No XML of its own; no children.
class ZGlassControl : public Control {
public:
    ZGlassControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override {}
    void Update(float) override {}

protected:
    // Marks the move handled; a kind of pane with holes claims it only where it has none.
    virtual void ClaimHover(MouseMoveEvent& move);

    PressCapture _press;
};
