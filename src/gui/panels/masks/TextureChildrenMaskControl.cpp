/*
 * Looks up the mask picture once, from the "textureId" of the "mask" child. The mouse reaches the
 * children where that picture is transparent at the remembered position.
 */
#include "gui/panels/masks/TextureChildrenMaskControl.h"

#include "core/xml/ElementReader.h"
#include "gui/pictures/PictureLookup.h"

TextureChildrenMaskControl::TextureChildrenMaskControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : CommonChildrenMaskControl(parent, xe) {
    const ElementReader mask = ElementReader(xe).GetChild("mask");
    _mask = LookUpTexture(mask, "textureId", mask.GetString("textureId"));
}

bool TextureChildrenMaskControl::IsMouseInsideMask() {
    // Without a picture, the mask blocks the children everywhere.
    if (_mask == NULL) return false;
    const Point at = GetMousePos() - GetScreenPos();
    return _mask->IsTransparent(at.x, at.y);
}
