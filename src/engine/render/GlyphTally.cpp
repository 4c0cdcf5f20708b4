/*
 * Keeps a copy of each drawn string's glyph quads, with its font's pixels and picture size, only
 * while the tally is on.
 */
#include "engine/render/GlyphTally.h"

#include "engine/render/DeviceFont.h"
#include "engine/render/OldTexture.h"

void GlyphTally::Add(const DeviceFont& font, const gpu::Vertex* vertices, int count) {
    if (!IsOn() || count <= 0) return;
    Run run;
    run.pixels = font.pixels;
    if (font.texture) {
        run.width = font.texture->image.width;
        run.height = font.texture->image.height;
    }
    run.vertices.assign(vertices, vertices + count);
    Keep(std::move(run));
}
