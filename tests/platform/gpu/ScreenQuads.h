#pragma once
// What the drawing device's pixel tests draw with: the game's 800 x 600 logical screen and its
// quads.
#include "platform/gpu/GpuDevice.h"

#include <cstdint>

namespace gpu {

// The 800 x 600 logical screen, origin at the bottom left, whole coordinates on pixel edges.
inline Matrix4 ScreenProjection() {
    Matrix4 m = Matrix4::Zero();
    m._11 = 2.0f / 800;
    m._22 = 2.0f / 600;
    m._33 = 0.0005f;
    m._41 = -801.0f / 800;
    m._42 = -599.0f / 600;
    m._43 = 0.5f;
    m._44 = 1;
    return m;
}

// A strip through bottom-left, bottom-right, top-left, top-right, as every quad is drawn.
inline void DrawQuad(GpuDevice& device, float x, float y, float w, float h, uint32_t color, float u1 = 0, float u2 = 1,
    float v1 = 0, float v2 = 1, float z = 0) {
    const Vertex quad[4] = {{x, y, z, color, u1, v1}, {x + w, y, z, color, u2, v1}, {x, y + h, z, color, u1, v2},
        {x + w, y + h, z, color, u2, v2}};
    device.Draw(PrimitiveType::TriangleStrip, quad, 4);
}

}  // namespace gpu
