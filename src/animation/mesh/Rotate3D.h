#pragma once
#include "animation/mesh/BaseSprite.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"

// A picture tilted about the y and then the x axis by fixed angles, which turns in its own plane
// about its pivot: the picture's point (pivotX, pivotY) sits at (x, y). Speed is in turns per
// second; its sign is the direction. Tilting gives the corners a depth of up to half the
// picture's size, which the 2-D projection keeps visible.
class Rotate3D : public BaseSprite {
public:
    Rotate3D(const UsingPointer<Texture>& texture, int pivotX, int pivotY, float angleX, float angleY, float speed);

    void Draw() override;
    void Update(float dt) override;

    // Turns done, in [0, 1].
    float GetPhase() const { return _phase; }

private:
    UsingPointer<Texture> _texture;
    int _pivotX;
    int _pivotY;
    float _angleX;  // degrees
    float _angleY;
    float _speed;
    float _phase = 0.0f;
};
