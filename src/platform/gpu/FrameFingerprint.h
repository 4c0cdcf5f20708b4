#pragma once
#include "platform/gpu/GpuState.h"

#include <cstddef>
#include <cstdint>

namespace gpu {

// A fingerprint of one frame's draw stream (what was drawn, under which state, the clears), so
// that a frame that would draw what the last shown one did need not be shown: nothing on the
// screen would change, and the swap and the rasteriser's work are saved. A vertex buffer's
// drawn vertices go into the stream itself, and so does each drawn texture's contents number (it
// moves on with every upload). Whatever else changes the picture without showing in the stream
// (a screen copy, a size change, a window that lost its picture) marks the frame as changed.
class FrameFingerprint {
public:
    void AddWord(uint64_t word) { _hash = Mix(_hash ^ word); }
    void AddBytes(const void* data, size_t bytes);
    void AddFloat(float value);
    // Field by field: the padding between them holds nothing defined.
    void AddState(const GpuState& state);
    void MarkChanged() { _changed = true; }
    // Whether the frame under way was marked changed: the screen needs it whatever it draws.
    bool Marked() const { return _changed; }

    // Ends the frame: true when it must be shown, because it differs from the last frame shown or
    // was marked changed; the next frame's fingerprint starts empty.
    bool EndFrame();
    uint64_t ShownFrames() const { return _shownFrames; }

private:
    static constexpr uint64_t kSeed = 0x9E3779B97F4A7C15ull;
    static uint64_t Mix(uint64_t h) {
        h *= 0xFF51AFD7ED558CCDull;
        return h ^ (h >> 32);
    }

    uint64_t _hash = kSeed;
    uint64_t _shown = 0;
    bool _changed = true;  // the first frame is always shown
    uint64_t _shownFrames = 0;
};

}  // namespace gpu
