#pragma once
#include "core/xml/Definition.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/math/Point.h"

class MouseDownEvent;
class MouseMoveEvent;
class MouseUpEvent;
class XmlElement;

// The base of everything that stands on a screen. A screen is a tree of controls built by the
// control factory from a screen file; input, the frame's update and the draw come down the tree
// from the root container, and each control passes them on to its children.
class Control : public Definition {
public:
    // Every control is built from its parent (empty for a root) and its element; the optional
    // child "position" (integer "x" and "y") places it relative to the parent.
    Control(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    virtual void MouseDown(ObjectWeakPointer<MouseDownEvent> event) = 0;
    virtual void MouseUp(ObjectWeakPointer<MouseUpEvent> event) = 0;
    // Keys, characters, the wheel and the right button arrive as kinds of move event.
    virtual void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) = 0;
    virtual void Draw() = 0;
    virtual void Update(float dt) = 0;
    // The in-parent position plus the parent's screen position.
    virtual Point GetScreenPos();

    // Moves the control so that its screen position becomes p.
    void MoveToScreenPosition(const Point& p);
    void MoveToScreenPosition(int x, int y) { MoveToScreenPosition(Point(x, y)); }

    // The parent link, for code that walks up the tree (a help client looking for its server)
    // or hands a control from one owner to another (a long-lived instance): the link never owns.
    ObjectWeakPointer<Control> GetParent() const { return _parent; }
    void SetParent(const ObjectWeakPointer<Control>& parent) { _parent = parent; }

protected:
    ObjectWeakPointer<Control> _parent;
    Point _position;
};
