#pragma once
#include "engine/render/OldTexture.h"

#include <map>
#include <string>

// The pictures of particle definitions by path: each path is loaded and uploaded once, and
// every definition naming it copies the cached texture, sharing its device texture. Entries stay
// until Clear (the program keeps them to the end).
class ParticleTextureCache {
public:
    // The texture of the path, loaded and uploaded on first use. A picture that cannot be loaded
    // is reported by the image loader once and cached as an empty texture (no picture, no device
    // texture), so later definitions naming it add no further reports.
    static const OldTexture& Get(const std::string& path);
    // Frees every device texture and forgets every path; for a device about to go.
    static void Clear();
    static size_t Size();
    // The path a cached texture was loaded from (the same device texture), or empty: for tools
    // that draw the same pictures another way.
    static std::string PathOf(const OldTexture& texture);

private:
    static std::map<std::string, OldTexture>& Entries();
};

// The path a definition's "texture" text names: "[locale]" replaced by the current locale,
// backslashes turned into slashes, and "textures/Particles/" put in front of a path that begins
// neither with "textures/" nor with "local/".
std::string ParticleTexturePath(const std::string& text);
