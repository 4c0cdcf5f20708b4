#pragma once
#include "animation/mesh/MeshSprite.h"
#include "core/math/Oscillator.h"

// A sail that flutters: of its 2 x 2 cells only the middle vertex of the bottom edge moves, on a
// circle of radius shift squeezed to three quarters sideways.
class Parus : public MeshSprite {
public:
    Parus(const UsingPointer<Texture>& texture, float shift);

    void Update(float dt) override;

private:
    void Place();

    Oscillator _oscillator;
};
