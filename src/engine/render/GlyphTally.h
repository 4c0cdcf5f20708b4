#pragma once
// Keeps the glyph quads that text drawing sends to the drawing device while it is switched on
// (see RunTally).
#include "engine/render/RunTally.h"
#include "platform/gpu/GpuTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class DeviceFont;

// The glyphs of one string: the font picture they come from and two triangles a glyph, in the
// string's own coordinates (before the device's transform).
struct GlyphRun {
    std::shared_ptr<const std::vector<uint8_t>> pixels;  // the font picture, bottom row first
    int width = 0, height = 0;
    std::vector<gpu::Vertex> vertices;
};

class GlyphTally : public RunTally<GlyphRun> {
public:
    using Run = GlyphRun;

    static void Add(const DeviceFont& font, const gpu::Vertex* vertices, int count);
};
