#pragma once
#include "gui/framework/FixedChildrenListControl.h"

// Its children work as if it stood at the screen's origin: it answers (0, 0) as its screen
// position, so theirs are relative to it, and it draws them moved by its real position and shows
// them the mouse moved back by it. For children that place themselves by their screen position
// (a control made for a whole screen, put inside a panel).
class SingletonAdapterControl : public FixedChildrenListControl {
public:
    using FixedChildrenListControl::FixedChildrenListControl;

    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    Point GetScreenPos() override { return Point(0, 0); }

private:
    // Where it really stands: its position in the parent plus the parent's screen position.
    Point GetRealScreenPos();
};
