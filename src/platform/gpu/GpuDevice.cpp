#include "platform/gpu/GpuDevice.h"

namespace gpu {

bool SameState(const GpuState& a, const GpuState& b) {
    if (a.alphaBlend != b.alphaBlend || a.srcBlend != b.srcBlend || a.destBlend != b.destBlend ||
        a.depthTest != b.depthTest || a.depthWrite != b.depthWrite || a.cull != b.cull || a.fog != b.fog ||
        a.fogColor != b.fogColor || a.fogStart != b.fogStart || a.fogEnd != b.fogEnd ||
        a.clipPlaneMask != b.clipPlaneMask || a.texture != b.texture || a.filter != b.filter ||
        a.address != b.address || a.colorOp != b.colorOp || a.colorArg1 != b.colorArg1 || a.alphaOp != b.alphaOp)
        return false;
    for (int i = 0; i < kMaxClipPlanes; ++i)
        for (int k = 0; k < 4; ++k)
            if (a.clipPlanes[i][k] != b.clipPlanes[i][k]) return false;
    for (int i = 0; i < kTransformKinds; ++i)
        if (a.transforms[i] != b.transforms[i]) return false;
    return true;
}

bool GpuDevice::SetClipPlane(int index, const float plane[4]) {
    if (index < 0 || index >= kMaxClipPlanes) return false;
    for (int i = 0; i < 4; ++i) _state.clipPlanes[index][i] = plane[i];
    return true;
}

}  // namespace gpu
