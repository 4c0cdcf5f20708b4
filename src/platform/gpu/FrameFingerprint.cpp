#include "platform/gpu/FrameFingerprint.h"

#include <cstring>

namespace gpu {

namespace {

uint64_t Load(const unsigned char* p) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

}  // namespace

void FrameFingerprint::AddBytes(const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t h = Mix(_hash ^ bytes);
    // Four chains side by side, each taking every fourth word: one chain waits for its
    // multiplication at every word, four keep the multiplier busy. Each step of a chain is one to
    // one in the word and in the chain's value, and so is the fold of the chains into the
    // hash, so frames that differ in one word never get the same fingerprint.
    if (bytes >= 32) {
        uint64_t a = h, b = h ^ 0x6A09E667F3BCC909ull, c = h ^ 0xBB67AE8584CAA73Bull, d = h ^ 0x3C6EF372FE94F82Bull;
        for (; bytes >= 32; bytes -= 32, p += 32) {
            a = Mix(a ^ Load(p));
            b = Mix(b ^ Load(p + 8));
            c = Mix(c ^ Load(p + 16));
            d = Mix(d ^ Load(p + 24));
        }
        h = Mix(Mix(Mix(Mix(h ^ a) ^ b) ^ c) ^ d);
    }
    for (; bytes >= 8; bytes -= 8, p += 8) h = Mix(h ^ Load(p));
    if (bytes > 0) {
        uint64_t word = 0;
        std::memcpy(&word, p, bytes);
        h = Mix(h ^ word);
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
