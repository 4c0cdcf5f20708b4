#pragma once
#include "gui/pictures/SingleTextureControl.h"

// A picture (with children) that the player picks up with a press on one of its opaque pixels
// and carries with the mouse, keeping the grip point under it. A press, a drag and a release
// carry it; a click in place picks it up, and it follows the mouse until the next release after
// a movement drops it. It reads what SingleTextureControl reads.
class MovableTextureControl : public SingleTextureControl {
public:
    MovableTextureControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    // The picture, then the children.
    void Draw() override;

    // Dragging is holding the press (the base's).
    bool IsInDragging() const { return _press.IsHeld(); }

private:
    Point _dragOffset;
    Point _dragStartMousePos;
    bool _isMoved = false;
};
