#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "engine/textures/Texture.h"

#include <functional>
#include <string>

// How a texture element finds another texture resource by identifier (a part's "base"). The
// resource manager answers it: RegisterEngineServices installs its lookup here, and the lookup
// reports a missing identifier itself.
// Until one is installed every identifier is missing: reported (kind "Error") as
// "Texture '<identifier>' not found", with an empty pointer.
using TextureLookupFunction = std::function<ObjectSmartPointer<Texture>(const std::string& identifier)>;

void SetTextureLookup(TextureLookupFunction lookup);
ObjectSmartPointer<Texture> LookUpTexture(const std::string& identifier);
