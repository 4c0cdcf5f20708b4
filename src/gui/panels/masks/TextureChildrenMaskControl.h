#pragma once
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "gui/panels/masks/CommonChildrenMaskControl.h"

// A mask of a picture: the child "mask" with "textureId", its bottom-left corner at the control's
// screen position. The mouse reaches the children through the picture's transparent pixels only;
// its opaque pixels and every point outside it block them. The picture is never drawn.
class TextureChildrenMaskControl : public CommonChildrenMaskControl {
public:
    TextureChildrenMaskControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

protected:
    bool IsMouseInsideMask() override;

private:
    UsingPointer<Texture> _mask;
};
