/*
 * Wraps a SmoothTextureChanger that starts from the element's first picture with a fixed fade
 * speed. Update advances the fade, Draw paints it and AcceptMessage sets a new target picture.
 */
#include "gui/motion/SmoothTextureChangerControl.h"

#include "core/convert/String.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/resources/ResourceManager.h"
#include "gui/pictures/PictureLookup.h"

namespace {

ObjectSmartPointer<Texture> FirstTexture(const ObjectWeakPointer<XmlElement>& xe) {
    const ElementReader texture = ElementReader(xe).GetChild("texture");
    return LookUpTexture(texture, "textureId", texture.GetString("textureId"));
}

}  // namespace

SmoothTextureChangerControl::SmoothTextureChangerControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe), _changer(FirstTexture(xe), 0.142857f) {}

void SmoothTextureChangerControl::AcceptMessage(std::string message) {
    // IsHeadCut strips the prefix on success, so GetTexture receives the bare id; for example,
    // "Change texture to sky" loads "sky".
    if (!String::IsHeadCut(message, "Change texture to ")) {
        ASSERT(false);
        return;
    }
    _changer.ChangeTexture(resourceManager.GetTexture(message));
}

void SmoothTextureChangerControl::Update(float dt) { _changer.Update(dt); }

void SmoothTextureChangerControl::Draw() { _changer.Draw(GetInParentPos().x, GetInParentPos().y); }
