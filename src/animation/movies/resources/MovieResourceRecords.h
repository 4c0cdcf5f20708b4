#pragma once
#include "animation/particles/ParticleEffect.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/xml/model/XmlElement.h"
#include "engine/textures/Texture.h"

#include <string>

// The records of the movie resource registry's texture and effect tables.

// A "texture" of a movie: its picture's path and the texture the texture factory made of it
// (empty when the element named no picture).
struct MovieTextureResource {
    std::string path;
    ObjectSmartPointer<Texture> texture;
};

// An "Effect" of a movie: a copy of its element and the prototype read from it, of which every
// effect object gets its own copy.
struct MovieEffectResource {
    ObjectSmartPointer<XmlElement> element;
    ParticleEffect effect;
};
