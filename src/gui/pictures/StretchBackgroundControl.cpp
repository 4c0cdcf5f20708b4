#include "gui/pictures/StretchBackgroundControl.h"

#include "core/math/Rect.h"
#include "core/xml/ElementReader.h"
#include "engine/render/FloatRect.h"
#include "gui/pictures/PictureLookup.h"

StretchBackgroundControl::StretchBackgroundControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe) {
    const ElementReader texture = ElementReader(xe).GetChild("texture");
    _texture = LookUpTexture(texture, "id", texture.GetString("id"));
}

void StretchBackgroundControl::Draw() {
    if (_texture != NULL) _texture->DrawRect(Rect(0, 0, 800, 600), FloatRect::Whole());
}
