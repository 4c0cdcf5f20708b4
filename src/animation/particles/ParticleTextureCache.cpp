/*
 * Caches particle pictures by path in a function-local static map, loading and uploading each on
 * first request. Clear releases the device textures of all entries before forgetting them, and
 * PathOf finds a texture's path by matching its device handle.
 */
#include "animation/particles/ParticleTextureCache.h"

#include "engine/images/ImageLoader.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/Locale.h"

#include <algorithm>

std::map<std::string, OldTexture>& ParticleTextureCache::Entries() {
    static std::map<std::string, OldTexture> entries;
    return entries;
}

const OldTexture& ParticleTextureCache::Get(const std::string& path) {
    std::map<std::string, OldTexture>& entries = Entries();
    auto found = entries.find(path);
    if (found != entries.end()) return found->second;
    // The entry is made before loading, so a picture that fails to load still stays cached and is
    // not loaded again.
    OldTexture& texture = entries[path];
    ImageLoader::Load(texture.image, path);
    if (texture.image.width > 0 && texture.image.height > 0) texture.Upload();
    return texture;
}

void ParticleTextureCache::Clear() {
    for (auto& entry : Entries()) Render::device.ReleaseTexture(entry.second);
    Entries().clear();
}

size_t ParticleTextureCache::Size() { return Entries().size(); }

std::string ParticleTextureCache::PathOf(const OldTexture& texture) {
    // A texture without a device handle has no path.
    if (texture._tex == 0) return std::string();
    for (const auto& entry : Entries())
        if (entry.second._tex == texture._tex) return entry.first;
    return std::string();
}

std::string ParticleTexturePath(const std::string& text) {
    std::string path = text;
    bool changed = false;
    Locale::ReplaceParameter(path, "[locale]", GetCurrentLocale(), changed);
    std::replace(path.begin(), path.end(), '\\', '/');
    // Example: "fire.png" becomes "textures/Particles/fire.png", while "textures/x.png" and
    // "local/x.png" stay as they are.
    if (path.rfind("textures/", 0) != 0 && path.rfind("local/", 0) != 0) path = "textures/Particles/" + path;
    return path;
}
