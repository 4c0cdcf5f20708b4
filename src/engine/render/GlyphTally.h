#pragma once
// Keeps the glyph quads that text drawing sends to the drawing device while it is switched on,
// so a benchmark can draw the same quads through another renderer. Switched off (always, in the
// game) it costs one test per string drawn.
#include "platform/gpu/GpuTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class DeviceFont;

class GlyphTally {
public:
    // The glyphs of one string: the font picture they come from and two triangles a glyph, in the
    // string's own coordinates (before the device's transform).
    struct Run {
        std::shared_ptr<const std::vector<uint8_t>> pixels;  // the font picture, bottom row first
        int width = 0, height = 0;
        std::vector<gpu::Vertex> vertices;
    };

    static void SetOn(bool on);
    static bool IsOn() { return _on; }
    static void Add(const DeviceFont& font, const gpu::Vertex* vertices, int count);
    // The runs kept since the tally was switched on or last taken.
    static std::vector<Run> Take();

private:
    static bool _on;
    static std::vector<Run> _runs;
};
