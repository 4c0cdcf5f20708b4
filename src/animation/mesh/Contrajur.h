#pragma once
#include "animation/mesh/MeshSprite.h"
#include "core/math/Oscillator.h"

#include <vector>

// Rays of light that shimmer: a strip of cols x 1 cells whose vertex columns fade in and out
// each on its own wobble (between 40 % and full opacity); nothing moves.
class Contrajur : public MeshSprite {
public:
    Contrajur(const UsingPointer<Texture>& texture, int cols);

    void Update(float dt) override;

private:
    void Shade();

    std::vector<Oscillator> _columns;  // one per vertex column
};
