#pragma once
#include "engine/render/RenderDevice.h"
#include "engine/textures/RectangleTexture.h"

#include <memory>

// A RectangleTexture the holder owns with its device texture: letting it go frees both. The
// texture's own destructor leaves the device texture to the render device.
struct RectangleTextureRelease {
    void operator()(RectangleTexture* texture) const {
        if (texture == nullptr) return;
        Render::device.ReleaseTexture(*texture);
        delete texture;
    }
};
using OwnedRectangleTexture = std::unique_ptr<RectangleTexture, RectangleTextureRelease>;
