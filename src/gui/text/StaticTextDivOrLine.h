#pragma once
#include "core/math/FPoint.h"
#include "core/math/Point.h"
#include "core/object/Interface.h"
#include "core/object/ObjectWeakPointer.h"

#include <vector>

class MouseDownEvent;
class MouseMoveEvent;
class MouseUpEvent;

// A line of rich text or a block of them. Draw and AddPoints take the pen at the element's
// anchor and leave it at the bottom of the element's box; MouseMove, which visits the elements
// from the bottom up, takes it at the anchor lowered by the element's height and raises it by
// that height, so both passes find every run at the same place.
class StaticTextDivOrLine : public Interface {
public:
    // Presses and releases go to the children, from the last to the first.
    virtual void MouseDown(ObjectWeakPointer<MouseDownEvent> event) = 0;
    virtual void MouseUp(ObjectWeakPointer<MouseUpEvent> event) = 0;
    virtual int GetHeight() = 0;
    virtual void MouseMove(Point& pen, ObjectWeakPointer<MouseMoveEvent> event) = 0;
    virtual void Draw(Point& pen) = 0;
    virtual void AddPoints(std::vector<FPoint>& points, Point& pen) = 0;
};
