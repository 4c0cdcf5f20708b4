/*
 * Routes presses and moves through the subclass's IsMouseInsideMask. Inside the mask the base
 * class gets the event as it is, and outside it gets the event under a hidden-press or hidden-move
 * scope. Presses are tested against the position remembered by the last move.
 */
#include "gui/panels/masks/CommonChildrenMaskControl.h"

#include "core/report/ReportError.h"
#include "gui/framework/input/MouseEventScopes.h"

CommonChildrenMaskControl::CommonChildrenMaskControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : FixedChildrenListControl(parent, xe) {}

void CommonChildrenMaskControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL)) return;
    if (IsMouseInsideMask()) {
        FixedChildrenListControl::MouseDown(event);
        return;
    }
    HiddenPressScope hidden(*down);
    FixedChildrenListControl::MouseDown(event);
}

void CommonChildrenMaskControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    // Remembered before the test because IsMouseInsideMask reads only the remembered position.
    RememberMousePos(move->GetMousePos());
    if (IsMouseInsideMask()) {
        FixedChildrenListControl::MouseMove(event);
        return;
    }
    HiddenMoveScope hidden(*move);
    FixedChildrenListControl::MouseMove(event);
}
