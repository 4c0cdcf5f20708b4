#pragma once
#include "platform/gpu/gl33/FrameStep.h"

#include <cstddef>
#include <vector>

namespace gpu {

// A block of the picture in whole pixels, counted as GL counts them: from the bottom-left corner,
// the right column and the top row outside.
struct PixelRect {
    int left = 0, bottom = 0, right = 0, top = 0;
    bool Empty() const { return right <= left || top <= bottom; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(right - left) * (top - bottom); }
};

// Where a frame can differ from the frame before it. When both clear the picture first and have
// the same steps, each clearing alike or drawing under the same state from the same textures with
// the same contents, they differ only where a triangle whose corners changed lies, as the one
// frame or the other places it: those triangles' pixels are the damage. A step that drew more or
// fewer triangles than before (a sprite put in or taken out) is told by the triangles alike at its
// start and at its end: those between them, in either frame, are its damage. The GL device draws such a
// frame over the frame before, kept in its own picture, clipped to the damage: a talking head that
// blinks over a still menu costs its own pixels instead of the whole picture's, which on a
// software rasteriser is nearly all of a frame's cost.
class FrameDamage {
public:
    struct Frame {
        const std::vector<FrameStep>* steps = nullptr;
        // vertexSize bytes a vertex, its position's three floats first.
        const void* vertices = nullptr;
        size_t vertexSize = 0;
    };

    // The block of a width x height picture outside which now draws what before did; false when
    // the frames differ in more than their triangles' corners, or a changed triangle cannot be
    // placed on the picture (a corner behind the eye), and the whole picture may differ, or when
    // the block would be larger than maxArea pixels.
    static bool Find(
        const Frame& before, const Frame& now, int width, int height, long long maxArea, PixelRect* damage);
};

}  // namespace gpu
