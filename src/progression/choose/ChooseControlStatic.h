#pragma once
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "progression/choose/ChooseControlItem.h"

// A plain picture among the items of the tank choice screen: it is drawn in depth order and
// takes the hover (so the items behind it do not), but reports nothing when clicked.
class ChooseControlStatic : public ChooseControlItem {
public:
    // Children "texture" ("textureId") and "exactPosition" ("x", "y", "z"), all required.
    explicit ChooseControlStatic(const ElementReader& reader);

    float GetDepth() override { return _z; }
    float GetX() override { return _x; }
    float GetY() override { return _y; }
    // On an opaque pixel of the picture.
    bool HitTest(int x, int y) override;
    bool IsBusy() override { return false; }
    void Draw() override;

private:
    UsingPointer<Texture> _texture;
    float _x = 0.0f;
    float _y = 0.0f;
    float _z = 0.0f;
};
