#pragma once
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "gui/framework/input/MousePosRememberer.h"
#include "gui/dialogs/ZGlassControl.h"

// A glass pane with holes: where its mask picture (child "texture", "textureId"; bottom-left
// corner at the pane's screen position) is transparent, presses and the hover pass on to the
// controls behind it. Opaque pixels and every point outside the picture block like a plain pane;
// keys and characters are always swallowed.
class MaskZGlassControl : public ZGlassControl, public MousePosRememberer {
public:
    MaskZGlassControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;

protected:
    void ClaimHover(MouseMoveEvent& move) override;

private:
    bool IsMouseOverHole();

    UsingPointer<Texture> _mask;
};
