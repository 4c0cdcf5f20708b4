/*
 * Turns the recording device's draw calls into DrawnQuad records for tests. ReadDrawnQuads walks
 * each recorded draw and takes the bounds of its vertices after the world transform, along with
 * the bounds of their texture coordinates. It then copies the texture size, blend mode, texture
 * matrix, fog and clip from the draw's state. The clip comes from ReadClipRectangle, which merges
 * the enabled axis-parallel clip planes into one rectangle.
 */
#include "gui/support/DrawnQuads.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Maps the blend factors to the header's codes. No alpha blending gives -1, DestColor with Zero
// gives 1 and SrcAlpha with One gives 2. Every other pair falls to 0.
int BlendModeOf(const gpu::GpuState& state) {
    using gpu::BlendFactor;
    if (!state.alphaBlend) return -1;
    if (state.srcBlend == BlendFactor::DestColor && state.destBlend == BlendFactor::Zero) return 1;
    if (state.srcBlend == BlendFactor::SrcAlpha && state.destBlend == BlendFactor::One) return 2;
    return 0;
}

// The clip of the draw, in the quad's terms.
void ReadClip(const gpu::GpuState& state, DrawnQuad& quad) {
    const ClipRectangle clip = ReadClipRectangle(state);
    quad.isClipped = clip.isClipped;
    quad.clipLeft = clip.left, quad.clipBottom = clip.bottom, quad.clipRight = clip.right, quad.clipTop = clip.top;
}

}  // namespace

ClipRectangle ReadClipRectangle(const gpu::GpuState& state) {
    ClipRectangle clip;
    // Each enabled plane (bit i of the mask) tightens one side. A plane with both a and b nonzero
    // still marks the rectangle clipped but moves no side. Example: a = 1, d = -10 keeps x >= 10,
    // so left becomes 10; a = -1, d = 800 keeps x <= 800, so right becomes 800.
    for (int i = 0; i < gpu::kMaxClipPlanes; ++i) {
        if ((state.clipPlaneMask & (1u << i)) == 0) continue;
        const float a = state.clipPlanes[i][0], b = state.clipPlanes[i][1], d = state.clipPlanes[i][3];
        clip.isClipped = true;
        if (std::fabs(b) < 1e-6f && std::fabs(a) > 1e-6f) {
            if (a > 0)
                clip.left = std::max(clip.left, -d / a);
            else
                clip.right = std::min(clip.right, -d / a);
        } else if (std::fabs(a) < 1e-6f && std::fabs(b) > 1e-6f) {
            if (b > 0)
                clip.bottom = std::max(clip.bottom, -d / b);
            else
                clip.top = std::min(clip.top, -d / b);
        }
    }
    return clip;
}

std::string DrawnQuad::Describe() const {
    char text[200];
    // Width and height come from the bounds, so left 10 and right 50 print as 40. snprintf cuts
    // anything past the buffer.
    std::snprintf(text, sizeof text, "quad %g,%g %gx%g tex %dx%d #%08X blend %d", left, bottom, right - left,
        top - bottom, textureWidth, textureHeight, color, blendMode);
    std::string result = text;
    if (isClipped) {
        std::snprintf(
            text, sizeof text, " clip %g,%g %gx%g", clipLeft, clipBottom, clipRight - clipLeft, clipTop - clipBottom);
        result += text;
    }
    return result;
}

std::vector<DrawnQuad> ReadDrawnQuads(const gpu::RecordingGpuDevice& device) {
    std::vector<DrawnQuad> quads;
    for (const gpu::RecordingGpuDevice::DrawCall& draw : device.Draws()) {
        // A draw from a buffer recorded the range it drew.
        const std::vector<gpu::Vertex>* vertices = &draw.vertices;
        // A draw with no vertices yields no quad, so the result can be shorter than the device's
        // draw list.
        if (vertices->empty()) continue;
        DrawnQuad quad;
        const Matrix4& world = draw.state.Transform(gpu::TransformKind::World);
        bool first = true;
        for (const gpu::Vertex& v : *vertices) {
            float out[3];
            world.TransformPoint(v.x, v.y, v.z, out);
            // The first vertex seeds every bound and gives the depth. The min and max below then
            // leave those seeds unchanged for it.
            if (first) {
                quad.left = quad.right = out[0];
                quad.bottom = quad.top = out[1];
                quad.uMin = quad.uMax = v.u;
                quad.vMin = quad.vMax = v.v;
                quad.depth = out[2];
                first = false;
            }
            quad.left = std::min(quad.left, out[0]);
            quad.right = std::max(quad.right, out[0]);
            quad.bottom = std::min(quad.bottom, out[1]);
            quad.top = std::max(quad.top, out[1]);
            quad.uMin = std::min(quad.uMin, v.u);
            quad.uMax = std::max(quad.uMax, v.u);
            quad.vMin = std::min(quad.vMin, v.v);
            quad.vMax = std::max(quad.vMax, v.v);
            quad.colors.push_back(v.color);
        }
        quad.color = vertices->front().color;
        quad.texture = draw.state.texture;
        // The texture size stays 0 when the device has no record for the handle.
        if (const gpu::RecordingGpuDevice::TextureRecord* texture = device.Texture(quad.texture)) {
            quad.textureWidth = texture->width;
            quad.textureHeight = texture->height;
        }
        quad.blendMode = BlendModeOf(draw.state);
        quad.textureMatrix = draw.state.Transform(gpu::TransformKind::Texture);
        quad.fog = draw.state.fog;
        quad.fogColor = draw.state.fogColor;
        ReadClip(draw.state, quad);
        quads.push_back(quad);
    }
    return quads;
}
