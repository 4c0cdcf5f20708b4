#pragma once
#include "core/math/Point.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"

#include <string>

class ElementReader;

// What the picture and button controls share: finding the texture an attribute names, and the hit
// test on a picture's opaque pixels.

// The texture resource id read from the attribute of the element. An empty id gives an empty
// pointer without a word (the missing attribute was reported when it was read); an unknown one is
// reported by the resource manager, followed by the line that says where the name stands.
ObjectSmartPointer<Texture> LookUpTexture(
    const ElementReader& element, const std::string& attribute, const std::string& id);

// Whether the point lies on an opaque pixel of the texture drawn with its bottom-left corner at
// origin; false for an empty texture and outside the picture.
bool IsOpaqueAt(const UsingPointer<Texture>& texture, const Point& point, const Point& origin);

// A weak pointer to the texture a UsingPointer holds (empty for an empty one), for handing it on.
ObjectWeakPointer<Texture> PointerTo(const UsingPointer<Texture>& texture);
