#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "engine/textures/Texture.h"

#include <string>

class ElementReader;

// A picture that a control takes by a fixed resource name (a star of a rating row, say), not
// from its element: a missing one is reported by the resource manager, followed by the line that
// says which element needs it.
ObjectSmartPointer<Texture> LookUpNamedPicture(const ElementReader& element, const std::string& id);
