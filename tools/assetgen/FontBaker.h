#pragma once
#include "Picture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// One bitmap font of the game: a DejaVu face rendered at a pixel size, white glyphs (the game
// tints them with its current colour) or a coloured fill with an outline.
struct FontSpec {
    std::string name;     // the game's font name: fonts/<name>.png and fonts/<name>.txt
    std::string ttfFile;  // file in the DejaVu folder
    int pixelSize = 16;
    int outline = 0;  // outline width in pixels; also the metrics' xOffset and yOffset
    uint8_t fill[3] = {255, 255, 255};
    uint8_t outlineColor[3] = {0, 0, 0};
};

struct BakedFont {
    Picture picture;      // power-of-two sides
    std::string metrics;  // the metrics text, "ascent = " ... one line per glyph
};

// The code points every font carries: printable ASCII, U+00A0 and the Latin-1 letters and signs.
std::vector<uint32_t> FontCodePoints();
// The Russian alphabet, capitals and small letters with Ё and ё, for the fonts that carry it.
std::vector<uint32_t> CyrillicCodePoints();

BakedFont BakeFont(const FontSpec& spec, const std::vector<uint32_t>& codePoints);
// Bakes the font and writes it as the game reads it: <stem>.png and <stem>.txt.
void WriteBakedFont(const FontSpec& spec, const std::vector<uint32_t>& codePoints, const std::string& stem);

}  // namespace assetgen
