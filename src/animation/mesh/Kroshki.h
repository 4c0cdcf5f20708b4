#pragma once
#include "animation/mesh/WobblingMeshSprite.h"

// Crumbs drifting in the water: one cell whose four corners each circle by shift pixels.
class Kroshki : public WobblingMeshSprite {
public:
    Kroshki(const UsingPointer<Texture>& texture, float shift);
};
