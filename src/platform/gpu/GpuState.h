#pragma once
#include "platform/gpu/GpuTypes.h"

namespace gpu {

// Every setting a draw call depends on. The device keeps the current one; backends apply it when
// they draw, and the recording backend stores a copy with every draw.
struct GpuState {
    bool alphaBlend = false;
    BlendFactor srcBlend = BlendFactor::One;
    BlendFactor destBlend = BlendFactor::Zero;

    bool depthTest = true;  // passes when the new depth is less than or equal to the stored one
    bool depthWrite = true;
    CullMode cull = CullMode::CounterClockwise;

    // Linear fog on the depth (0 near .. 1 far): the colour is start..end blended towards fogColor.
    bool fog = false;
    uint32_t fogColor = 0;  // ARGB, alpha unused
    float fogStart = 0;
    float fogEnd = 1;

    // Planes (a, b, c, d) in world space; a point (x, y, z) after the world transform is kept
    // where a*x + b*y + c*z + d >= 0 for every plane whose bit is set in clipPlaneMask.
    float clipPlanes[kMaxClipPlanes][4] = {};
    uint32_t clipPlaneMask = 0;

    TextureHandle texture = 0;
    TextureFilter filter = TextureFilter::Point;
    TextureAddress address = TextureAddress::Wrap;
    TextureOp colorOp = TextureOp::Modulate;
    TextureArg colorArg1 = TextureArg::Texture;
    TextureOp alphaOp = TextureOp::SelectArg1;

    // The texture matrix maps (u, v, 1, 0) to the sampled (u', v').
    Matrix4 transforms[kTransformKinds] = {
        Matrix4::Identity(), Matrix4::Identity(), Matrix4::Identity(), Matrix4::Identity()};

    const Matrix4& Transform(TransformKind kind) const { return transforms[static_cast<int>(kind)]; }
};

// True when a draw under a would look exactly as under b.
bool SameState(const GpuState& a, const GpuState& b);

}  // namespace gpu
