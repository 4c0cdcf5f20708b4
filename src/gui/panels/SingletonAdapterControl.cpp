/*
 * Works out where it really stands from its position in the parent and the parent's screen
 * position. It then applies that offset twice: as a translation around the children's drawing, and
 * as a subtraction from the mouse that they see.
 */
#include "gui/panels/SingletonAdapterControl.h"

#include "core/report/ReportError.h"
#include "engine/render/RenderScopes.h"
#include "gui/framework/input/MouseEventScopes.h"

Point SingletonAdapterControl::GetRealScreenPos() {
    // GetScreenPos is overridden to (0, 0), so the parent's position is needed here. Without a
    // parent, the position in the parent is taken as the screen position.
    return _parent != NULL ? GetInParentPos() + _parent->GetScreenPos() : GetInParentPos();
}

void SingletonAdapterControl::Draw() {
    const Point p = GetRealScreenPos();
    MatrixScope matrix(Render::device);
    Render::device.Translate(float(p.x), float(p.y), 0.0f);
    FixedChildrenListControl::Draw();
}

void SingletonAdapterControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    const Point p = GetRealScreenPos();
    // Uses the exact position so fractional mouse coordinates survive the shift. Presses are not
    // overridden and reach the children unchanged.
    MousePosScope moved(*move, move->GetExactMousePos() - FPoint(p.x, p.y));
    FixedChildrenListControl::MouseMove(event);
}
