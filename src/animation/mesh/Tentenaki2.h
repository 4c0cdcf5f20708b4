#pragma once
#include "animation/mesh/WobblingMeshSprite.h"

// A tentacle with a grid and an anchor vertex of its own choice: the anchor stays put and the
// wave grows with the square root of the distance from it (shift pixels at half the picture's
// width).
class Tentenaki2 : public WobblingMeshSprite {
public:
    Tentenaki2(
        const UsingPointer<Texture>& texture, float shift, int columns, int rows, int anchorColumn, int anchorRow);
};
