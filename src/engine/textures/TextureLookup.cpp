/*
 * Keeps one installable lookup for texture identifiers and forwards each lookup to it, reporting
 * the identifier when none is installed.
 */
#include "engine/textures/TextureLookup.h"

namespace {

TextureLookupFunction& Lookup() {
    static TextureLookupFunction lookup;
    return lookup;
}

}  // namespace

void SetTextureLookup(TextureLookupFunction lookup) { Lookup() = std::move(lookup); }

ObjectSmartPointer<Texture> LookUpTexture(const std::string& identifier) {
    if (Lookup()) return Lookup()(identifier);
    REPORT_ERROR("Texture '" + identifier + "' not found");
    return ObjectSmartPointer<Texture>();
}
