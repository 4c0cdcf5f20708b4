#include "platform/gpu/FrameFingerprint.h"

#include <cstring>

namespace gpu {

void FrameFingerprint::AddBytes(const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t h = _hash;
    for (; bytes >= 8; bytes -= 8, p += 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        h = Mix(h ^ word);
    }
    if (bytes > 0) {
        uint64_t word = 0;
        std::memcpy(&word, p, bytes);
        h = Mix(h ^ word ^ (uint64_t(bytes) << 56));
    }
    _hash = h;
}

void FrameFingerprint::AddFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    AddWord(bits);
}

void FrameFingerprint::AddState(const GpuState& s) {
    AddWord(uint64_t(s.alphaBlend) | uint64_t(s.srcBlend) << 1 | uint64_t(s.destBlend) << 4 |
            uint64_t(s.depthTest) << 7 | uint64_t(s.depthWrite) << 8 | uint64_t(s.cull) << 9 | uint64_t(s.fog) << 11 |
            uint64_t(s.filter) << 12 | uint64_t(s.address) << 13 | uint64_t(s.colorOp) << 14 |
            uint64_t(s.colorArg1) << 16 | uint64_t(s.alphaOp) << 17 | uint64_t(s.clipPlaneMask) << 20 |
            uint64_t(s.fogColor) << 32);
    AddWord(s.texture);
    AddFloat(s.fogStart);
    AddFloat(s.fogEnd);
    if (s.clipPlaneMask != 0) AddBytes(s.clipPlanes, sizeof s.clipPlanes);
    static_assert(sizeof(Matrix4) == 16 * sizeof(float), "a matrix is its sixteen numbers");
    AddBytes(s.transforms, sizeof s.transforms);
}

bool FrameFingerprint::EndFrame() {
    const bool show = _changed || _hash != _shown;
    if (show) {
        _shown = _hash;
        ++_shownFrames;
    }
    _hash = kSeed;
    _changed = false;
    return show;
}

}  // namespace gpu
