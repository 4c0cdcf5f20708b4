#pragma once
#include "animation/mesh/BaseSprite.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"

// A picture that stands still: drawn whole with its lower-left corner at (x, y).
class Sprite : public BaseSprite {
public:
    explicit Sprite(const UsingPointer<Texture>& texture) : _texture(texture) {}

    void Draw() override;

private:
    UsingPointer<Texture> _texture;
};
