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
    // Eight chains side by side, each taking every eighth word: a step of a chain waits for its
    // multiplication and the shift after it (about six cycles), so one chain, or four, leave the
    // multiplier idle most of the time; eight keep it busy (a frame of many sprites has megabytes
    // to take). Each step of a chain is one to one in the word and in the chain's value, and so
    // is the fold of the chains into the hash, so frames that differ in one word never get the
    // same fingerprint.
    if (bytes >= 64) {
        uint64_t c0 = h, c1 = h ^ 0x6A09E667F3BCC909ull, c2 = h ^ 0xBB67AE8584CAA73Bull, c3 = h ^ 0x3C6EF372FE94F82Bull;
        uint64_t c4 = h ^ 0xA54FF53A5F1D36F1ull, c5 = h ^ 0x510E527FADE682D1ull, c6 = h ^ 0x9B05688C2B3E6C1Full,
                 c7 = h ^ 0x1F83D9ABFB41BD6Bull;
        for (; bytes >= 64; bytes -= 64, p += 64) {
            c0 = Mix(c0 ^ Load(p));
            c1 = Mix(c1 ^ Load(p + 8));
            c2 = Mix(c2 ^ Load(p + 16));
            c3 = Mix(c3 ^ Load(p + 24));
            c4 = Mix(c4 ^ Load(p + 32));
            c5 = Mix(c5 ^ Load(p + 40));
            c6 = Mix(c6 ^ Load(p + 48));
            c7 = Mix(c7 ^ Load(p + 56));
        }
        h = Mix(Mix(Mix(Mix(Mix(Mix(Mix(Mix(h ^ c0) ^ c1) ^ c2) ^ c3) ^ c4) ^ c5) ^ c6) ^ c7);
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
