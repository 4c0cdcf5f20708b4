#pragma once
#include "platform/gpu/GpuState.h"

#include <cstddef>
#include <cstdint>

namespace gpu {

// A step of a frame as the GL device sends it, a clear or a draw of indexed triangles, described
// for the parts of the device that compare frames (FramePrefixCache, FrameDamage).
struct FrameStep {
    static constexpr int kMaxTextures = 4;

    bool clear = false;
    bool clearColor = false, clearDepth = false;
    uint32_t argb = 0;
    float depthValue = 1;
    const GpuState* state = nullptr;
    TextureHandle textures[kMaxTextures] = {};
    // The contents number of each texture, which moves on with every upload.
    uint64_t contents[kMaxTextures] = {};
    int textureCount = 0;
    // The triangles' corners, as indices into the frame's vertices.
    const uint32_t* indices = nullptr;
    size_t indexCount = 0;

    // Whether the other step clears alike, or draws under the same state from the same textures
    // holding the same contents: the same step but for its triangles.
    bool SameHead(const FrameStep& other) const;
};

}  // namespace gpu
