#pragma once
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "gui/framework/MouseTransparentControl.h"

#include <string>
#include <vector>

class ElementReader;

// One entry of the credits column: a gap (height only), a picture (its height) or a text line in
// a font (the font's height times the column's height factor).
struct CreditsEntry {
    std::string text;
    std::string font;
    float height = 0.0f;
    UsingPointer<Texture> picture;
};

// What the credits element holds: the column's entries in document order and its speed.
struct CreditsControlData {
    float speed = 1.0f;
    std::vector<CreditsEntry> entries;

    static CreditsControlData Read(const ElementReader& reader);
};

// The credits roll: a column of text lines, pictures and gaps stacked from the control's
// position, one band after the other in the direction of decreasing y, that moves by `speed`
// units a second and starts over once the whole column has passed its anchor.
class CreditsControl : public MouseTransparentControl {
public:
    CreditsControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Update(float dt) override { _offset += _data.speed * dt; }
    void Draw() override;

    float GetOffset() const { return _offset; }

private:
    CreditsControlData _data;
    float _offset = 0.0f;
};
