#pragma once
#include "core/math/Rect.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "gui/framework/FixedChildrenListControl.h"
#include "gui/framework/input/MousePosRememberer.h"
#include "gui/framework/input/PressCapture.h"

#include <string>

class ElementReader;
class MouseDownEvent;
class MouseUpEvent;

// What the element of a one-picture control says: the child "texture" (attribute "textureId",
// required) and the optional child "align" (attribute "value": "left-bottom", "right-bottom",
// "left-top" or "right-top"), which names the corner of the picture the position stands for.
struct SingleTextureControlData {
    std::string textureId;
    std::string align;  // empty without "align"

    static SingleTextureControlData Read(const ElementReader& reader);
};

// One picture with an alignment corner and children from "children": the base of the clickable
// pictures and of the picture frames, movable and raising pictures of other families. It draws
// only its children; subclasses draw the picture with DrawTexture and hit-test it with
// IsMouseOverTexture. The texture is in use while the control lives. Without a texture (a missing
// or unknown name, reported) nothing is drawn and the mouse is never over it.
class SingleTextureControl : public FixedChildrenListControl, public MousePosRememberer {
public:
    SingleTextureControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

protected:
    // The texture's own (0, 0, width, height); empty without a texture.
    Rect GetTextureRectangle() const;
    // At the screen position, bottom-left corner there.
    void DrawTexture();
    // Whether the remembered mouse position lies on an opaque pixel of the picture.
    bool IsMouseOverTexture();

    // For pictures that take the presses on their opaque pixels (after their children): a press
    // there captures the mouse, the release ends a capture this control holds (PressCapture).
    void CapturePressOnTexture(ObjectWeakPointer<MouseDownEvent> event);
    void ReleasePressOnTexture(ObjectWeakPointer<MouseUpEvent> event);

    UsingPointer<Texture> _texture;
    PressCapture _press;
};
