#include "gui/pictures/StaticTextureControl.h"

#include "core/report/ReportError.h"
#include "gui/MouseDownEvent.h"
#include "gui/MouseMoveEvent.h"
#include "gui/MouseUpEvent.h"

StaticTextureControl::StaticTextureControl(const ObjectWeakPointer<Control>& parent,
                                           const ObjectWeakPointer<XmlElement>& xe)
    : SingleTextureControl(parent, xe) {}

void StaticTextureControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) { CapturePressOnTexture(event); }

void StaticTextureControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) { ReleasePressOnTexture(event); }

void StaticTextureControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    RememberMousePos(move->GetMousePos());
    FixedChildrenListControl::MouseMove(event);
    if (move->IsMouseCaptured() && _isMouseCapturedByThis) {
        move->ConfirmCapture();
        return;
    }
    if (!move->IsMouseCaptured() && !CHECK(!_isMouseCapturedByThis)) _isMouseCapturedByThis = false;
    if (!move->IsMouseHandled() && IsMouseOverTexture()) move->SetMouseHandled();
}

void StaticTextureControl::Draw() {
    DrawTexture();
    FixedChildrenListControl::Draw();
}
