#pragma once
#include "core/math/Rect.h"
#include "gui/framework/Control.h"

#include <vector>

// An invisible control that takes the hover over a list of rectangles (in its own units), so that
// a help client can watch an area without a visible control. The list is the first child element
// "rect" and every sibling element after it, whatever its name, each with the int attributes "x",
// "y", "width" and "height" (all required); at least one "rect" is required. With "drawRect"
// "true" it fills its rectangles in the current colour, for laying out a screen. It ignores
// presses and releases.
class InvisibleControl : public Control {
public:
    InvisibleControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent>) override {}
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {}
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float) override {}

private:
    bool _drawRect = false;
    std::vector<Rect> _rects;
};
