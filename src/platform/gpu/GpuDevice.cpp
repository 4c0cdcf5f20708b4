/*
 * Holds the out-of-line parts of GpuDevice's state handling: a whole-state comparison, clip
 * planes, transforms other than the world, and the general rotation and scaling products. Every
 * change goes through Change or MutableTransform, so the state, pipeline and world versions that
 * backends compare move with it.
 */
#include "platform/gpu/GpuDevice.h"

#include <cmath>

namespace gpu {

bool SameState(const GpuState& a, const GpuState& b) {
    if (a.alphaBlend != b.alphaBlend || a.srcBlend != b.srcBlend || a.destBlend != b.destBlend ||
        a.depthTest != b.depthTest || a.depthWrite != b.depthWrite || a.cull != b.cull || a.fog != b.fog ||
        a.fogColor != b.fogColor || a.fogStart != b.fogStart || a.fogEnd != b.fogEnd ||
        a.clipPlaneMask != b.clipPlaneMask || a.texture != b.texture || a.filter != b.filter ||
        a.address != b.address || a.colorOp != b.colorOp || a.colorArg1 != b.colorArg1 || a.alphaOp != b.alphaOp)
        return false;
    // All kMaxClipPlanes planes are compared, whether the mask enables them or not.
    for (int i = 0; i < kMaxClipPlanes; ++i)
        for (int k = 0; k < 4; ++k)
            if (a.clipPlanes[i][k] != b.clipPlanes[i][k]) return false;
    for (int i = 0; i < kTransformKinds; ++i)
        if (a.transforms[i] != b.transforms[i]) return false;
    return true;
}

bool GpuDevice::SetClipPlane(int index, const float plane[4]) {
    if (index < 0 || index >= kMaxClipPlanes) return false;
    // Change works per component, so storing an identical plane leaves the versions where they
    // were.
    for (int i = 0; i < 4; ++i) Change(_state.clipPlanes[index][i], plane[i]);
    return true;
}

void GpuDevice::SetOtherTransform(TransformKind kind, const Matrix4& m) {
    // MutableTransform always moves the versions, so an equal matrix must return before reaching
    // it.
    if (_state.transforms[static_cast<int>(kind)] == m) return;
    MutableTransform(kind) = m;
}

// As the other products of GpuDevice.h: Matrix4::Multiply(RotationAxis(...), current) without
// the terms of the rotation's zeros.
void GpuDevice::RotateAboutAxis(TransformKind kind, float axisX, float axisY, float axisZ, float radians) {
    const Matrix4 r = Matrix4::RotationAxis(axisX, axisY, axisZ, radians);
    Matrix4& t = MutableTransform(kind);
    // The first three rows become the rotation's 3x3 part times them; the fourth stays.
    const float rows[3][4] = {{t._11, t._12, t._13, t._14}, {t._21, t._22, t._23, t._24}, {t._31, t._32, t._33, t._34}};
    const float m[3][3] = {{r._11, r._12, r._13}, {r._21, r._22, r._23}, {r._31, r._32, r._33}};
    float out[3][4];
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 4; ++c) out[i][c] = m[i][0] * rows[0][c] + m[i][1] * rows[1][c] + m[i][2] * rows[2][c];
    t._11 = out[0][0], t._12 = out[0][1], t._13 = out[0][2], t._14 = out[0][3];
    t._21 = out[1][0], t._22 = out[1][1], t._23 = out[1][2], t._24 = out[1][3];
    t._31 = out[2][0], t._32 = out[2][1], t._33 = out[2][2], t._34 = out[2][3];
}

void GpuDevice::ScaleTransform(TransformKind kind, float x, float y, float z) {
    Matrix4& t = MutableTransform(kind);
    // Scaling(x, y, z) times t multiplies row one by x, row two by y and row three by z; with x =
    // 2, a _11 of 1 becomes 2. The fourth row is left as it is.
    t._11 *= x, t._12 *= x, t._13 *= x, t._14 *= x;
    t._21 *= y, t._22 *= y, t._23 *= y, t._24 *= y;
    t._31 *= z, t._32 *= z, t._33 *= z, t._34 *= z;
}

}  // namespace gpu
