#pragma once
#include "core/object/UsingPointer.h"
#include "engine/render/FloatRect.h"
#include "engine/textures/Texture.h"
#include "gui/framework/MouseTransparentControl.h"

#include <string>

class ElementReader;

// What a VerticalStretchTextureControl element says: "texture" ("textureId") and "stretch" with
// the int "y" (the picture row to repeat, counted from the bottom, 0 <= y < height - 1) and
// "value" (the extra height, 0 or more), all required.
struct VerticalStretchTextureControlData {
    std::string textureId;
    int y = 0;
    int stretch = 0;

    static VerticalStretchTextureControlData Read(const ElementReader& reader);
};

// A picture made taller by repeating one of its rows: the rows below it, the row stretched over
// "value" units, and the rows above it, drawn as three strips. The picture is value - 1 units
// taller than the texture (with value 0 one unit shorter). The strips are placed once, where the
// control stands when it is built; they do not follow later moves. Takes no mouse input.
//
// A row out of range or a negative stretch is reported and brought into range, so the strips
// never read outside the picture.
class VerticalStretchTextureControl : public MouseTransparentControl {
public:
    VerticalStretchTextureControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float) override {}

    struct Strip {
        FloatRect rect;     // on the screen: left, right, bottom, top
        FloatRect texture;  // u left, u right, v bottom, v top
    };
    const Strip& GetStrip(int index) const { return _strips[index]; }

private:
    UsingPointer<Texture> _texture;
    int _y = 0;
    int _stretch = 0;
    Strip _strips[3];
};
