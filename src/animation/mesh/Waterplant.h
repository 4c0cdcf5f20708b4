#pragma once
#include "animation/mesh/WobblingMeshSprite.h"

// A water plant that sways: 2 columns and one row of cells for every 40 pixels of height (plus
// one). Its foot stands still; the sway grows with the square root of the height above it, up
// to shift pixels at the top.
class Waterplant : public WobblingMeshSprite {
public:
    Waterplant(const UsingPointer<Texture>& texture, float shift);
};
