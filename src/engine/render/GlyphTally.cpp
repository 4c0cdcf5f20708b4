#include "engine/render/GlyphTally.h"

#include "engine/render/DeviceFont.h"
#include "engine/render/OldTexture.h"

bool GlyphTally::_on = false;
std::vector<GlyphTally::Run> GlyphTally::_runs;

void GlyphTally::SetOn(bool on) {
    _on = on;
    if (!on) _runs.clear();
}

void GlyphTally::Add(const DeviceFont& font, const gpu::Vertex* vertices, int count) {
    if (!_on || count <= 0) return;
    Run run;
    run.pixels = font.pixels;
    if (font.texture) {
        run.width = font.texture->image.width;
        run.height = font.texture->image.height;
    }
    run.vertices.assign(vertices, vertices + count);
    _runs.push_back(std::move(run));
}

std::vector<GlyphTally::Run> GlyphTally::Take() {
    std::vector<Run> runs;
    runs.swap(_runs);
    return runs;
}
