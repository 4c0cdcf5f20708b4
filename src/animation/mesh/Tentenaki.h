#pragma once
#include "animation/mesh/WobblingMeshSprite.h"

// A tentacle (or a frond) held at its centre: 4 x 4 cells whose middle vertex (2, 2) stays put
// while the others wave, the farther out the more, by shift pixels at half the picture's width.
class Tentenaki : public WobblingMeshSprite {
public:
    Tentenaki(const UsingPointer<Texture>& texture, float shift);
};
