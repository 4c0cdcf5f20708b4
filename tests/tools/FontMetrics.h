#pragma once
// A strict reader of the bitmap fonts' metrics text, with the range checks the game's font
// loader makes against the size of the font's picture.
#include <string>
#include <vector>

namespace gamefolder {

struct GlyphMetrics {
    int code = 0;
    int a = 0, b = 0, c = 0;  // as written: space before, picture width, space after
    int x = 0, y = 0;         // as written: left column, and the row the loader turns into the bottom
};

struct FontMetrics {
    int ascent = 0, descent = 0, height = 0, xOffset = 0, yOffset = 0;
    std::vector<GlyphMetrics> glyphs;

    // The glyph's padded cell in the picture, rows counted from the top.
    int CellLeft(const GlyphMetrics& g) const { return g.x; }
    int CellWidth(const GlyphMetrics& g) const { return g.b + 2 * xOffset; }
    int CellTop(const GlyphMetrics& g) const { return g.y - ascent + 1; }
    const GlyphMetrics* Find(int code) const;
};

// Returns an empty text when the metrics are well-formed and fit a picture of the given size,
// otherwise the first fault (with its line number).
std::string ParseFontMetrics(const std::string& text, int bitmapWidth, int bitmapHeight, FontMetrics& out);

}  // namespace gamefolder
