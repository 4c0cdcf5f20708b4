#pragma once
#include "core/xml/Definition.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/math/Point.h"
#include "core/math/Rect.h"

#include <cstdint>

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
    ~Control() override;

    virtual void MouseDown(ObjectWeakPointer<MouseDownEvent> event) = 0;
    virtual void MouseUp(ObjectWeakPointer<MouseUpEvent> event) = 0;
    // Keys, characters, the wheel and the right button arrive as kinds of move event.
    virtual void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) = 0;
    virtual void Draw() = 0;
    virtual void Update(float dt) = 0;
    // The in-parent position plus the parent's screen position. Every draw's synthetic move
    // asks it of every control, and each would walk up to the root: the answer is kept until a
    // position anywhere changes (see PositionsChanged).
    virtual Point GetScreenPos();
    // Whether the control is a ground with what stands on it: at every draw it paints the
    // screen rectangle cover with opaque pixels first and draws nothing outside it (a page of a
    // tab set). A control drawn later over a cover that holds another's hides that one wholly,
    // which then need not be drawn. False (the default) when the control promises neither.
    virtual bool GetOpaqueCover(Rect* cover);
    // Whether the control's draw leaves the screen rectangle cover painted over whole with
    // opaque pixels of its own, whatever was drawn there before it (drawn with the usual
    // blending and no fade). What its container draws before it then shows only around cover
    // (see DrawOutside). False (the default) when the control promises no such thing.
    virtual bool GetHidingCover(Rect* cover);
    // Draws what of the control shows outside cover, a screen rectangle that a control drawn
    // later paints over whole. By default the whole draw.
    virtual void DrawOutside(const Rect& cover);

    // The position relative to the parent. Controls that move set it here, never around it, so
    // the kept screen positions are dropped.
    const Point& GetInParentPos() const { return _position; }
    void SetInParentPos(const Point& position);

    // Moves the control so that its screen position becomes p.
    void MoveToScreenPosition(const Point& p);
    void MoveToScreenPosition(int x, int y) { MoveToScreenPosition(Point(x, y)); }

    // The parent link, for code that walks up the tree (a help client looking for its server)
    // or hands a control from one owner to another (a long-lived instance): the link never owns.
    ObjectWeakPointer<Control> GetParent() const { return _parent; }
    void SetParent(const ObjectWeakPointer<Control>& parent);

    // Drops every control's kept screen position. A control whose GetScreenPos answers from a
    // source of its own calls it whenever that source changes; position and parent changes
    // through this class call it themselves. One counter for all trees: a change is rare next
    // to the draws that read positions, and a child's walk stops at its parent's kept answer.
    static void PositionsChanged() { ++_positionEpoch; }

protected:
    ObjectWeakPointer<Control> _parent;

private:
    Point _position;
    // The screen position kept for _positionEpoch == _screenPosEpoch.
    Point _screenPos;
    uint64_t _screenPosEpoch = 0;
    static uint64_t _positionEpoch;
};
