/*
 * Routes mouse input for a picture that takes presses and hover on its texture. Presses and
 * releases go to the shared capture helpers. A move first records the mouse position and passes
 * through the base list control to the children. It is then marked handled over the texture,
 * unless the press capture says this control holds it. Drawing puts the texture under the
 * children.
 */
#include "gui/pictures/StaticTextureControl.h"

#include "core/report/ReportError.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"

StaticTextureControl::StaticTextureControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : SingleTextureControl(parent, xe) {}

void StaticTextureControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) { CapturePressOnTexture(event); }

void StaticTextureControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) { ReleasePressOnTexture(event); }

void StaticTextureControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    RememberMousePos(move->GetMousePos());
    FixedChildrenListControl::MouseMove(event);
    if (_press.Confirm(*move) == PressCapture::THIS_CONTROL) return;
    if (!move->IsMouseHandled() && IsMouseOverTexture()) move->SetMouseHandled();
}

void StaticTextureControl::Draw() {
    DrawTexture();
    FixedChildrenListControl::Draw();
}
