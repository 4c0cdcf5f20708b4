/*
 * Makes a glass pane let presses and the hover through wherever its mask picture is transparent
 * under the mouse. MouseMove stores the mouse position before the pane's own handling, and
 * IsMouseOverHole reads that stored position back for presses and hover claims.
 */
#include "gui/dialogs/MaskZGlassControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/pictures/PictureLookup.h"

MaskZGlassControl::MaskZGlassControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : ZGlassControl(parent, xe) {
    const ElementReader texture = ElementReader(xe).GetChild("texture");
    _mask = LookUpTexture(texture, "textureId", texture.GetString("textureId"));
}

bool MaskZGlassControl::IsMouseOverHole() {
    // Without a mask picture there are no holes, and the pane blocks everywhere.
    if (_mask == NULL) return false;
    const Point at = GetMousePos() - GetScreenPos();
    return _mask->IsTransparent(at.x, at.y);
}

void MaskZGlassControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    if (!IsMouseOverHole()) ZGlassControl::MouseDown(event);
}

void MaskZGlassControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    RememberMousePos(move->GetMousePos());
    ZGlassControl::MouseMove(event);
}

void MaskZGlassControl::ClaimHover(MouseMoveEvent& move) {
    if (!IsMouseOverHole()) move.SetMouseHandled();
}
