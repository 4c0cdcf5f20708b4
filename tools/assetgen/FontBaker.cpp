#include "FontBaker.h"
#include "Canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

std::vector<uint32_t> FontCodePoints() {
    std::vector<uint32_t> codes;
    for (uint32_t c = 33; c <= 126; ++c) codes.push_back(c);  // 32 is never a glyph
    for (uint32_t c = 160; c <= 255; ++c) codes.push_back(c);
    return codes;
}

std::vector<uint32_t> CyrillicCodePoints() {
    std::vector<uint32_t> codes{0x401};
    for (uint32_t c = 0x410; c <= 0x44F; ++c) codes.push_back(c);
    codes.push_back(0x451);
    return codes;
}

namespace {

struct Glyph {
    uint32_t code = 0;
    int left = 0;  // bearing from the pen to the first column of the bitmap
    int top = 0;   // rows of the bitmap above the baseline
    int advance = 0;
    int width = 0;  // the glyph's picture width as the metrics give it (at least 1)
    int rows = 0;
    std::vector<uint8_t> coverage;  // width x rows, top row first (empty for a blank glyph)
    int cellX = 0, cellY = 0;       // top-left corner of the padded cell in the picture
};

class FreeTypeFace {
public:
    FreeTypeFace(const std::string& file, int pixelSize) {
        if (FT_Init_FreeType(&_library) != 0) throw std::runtime_error("FreeType does not start");
        if (FT_New_Face(_library, file.c_str(), 0, &_face) != 0) throw std::runtime_error("cannot open font " + file);
        FT_Set_Pixel_Sizes(_face, 0, FT_UInt(pixelSize));
    }
    ~FreeTypeFace() {
        FT_Done_Face(_face);
        FT_Done_FreeType(_library);
    }
    FT_Face Get() const { return _face; }

private:
    FT_Library _library = nullptr;
    FT_Face _face = nullptr;
};

Glyph RenderGlyph(FT_Face face, uint32_t code) {
    Glyph g;
    g.code = code;
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
        throw std::runtime_error("FreeType cannot render code point " + std::to_string(code));
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    g.advance = int(slot->advance.x >> 6);
    if (bitmap.width == 0 || bitmap.rows == 0) {
        // A blank glyph (the no-break space): a one-column empty picture keeps the width positive.
        g.width = 1;
        g.left = 0;
        return g;
    }
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(bitmap.width);
    g.rows = int(bitmap.rows);
    g.coverage.resize(size_t(g.width) * size_t(g.rows));
    for (int y = 0; y < g.rows; ++y)
        for (int x = 0; x < g.width; ++x) g.coverage[size_t(y * g.width + x)] = bitmap.buffer[y * bitmap.pitch + x];
    return g;
}

int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

// Shelf packing in code order; returns the used height or -1 when a cell is wider than the sheet.
int Pack(std::vector<Glyph>& glyphs, int sheetWidth, int pad, int cellHeight) {
    int x = 1, y = 1;
    for (Glyph& g : glyphs) {
        const int w = g.width + 2 * pad;
        if (w + 2 > sheetWidth) return -1;
        if (x + w + 1 > sheetWidth) {
            x = 1;
            y += cellHeight + 1;
        }
        g.cellX = x;
        g.cellY = y;
        x += w + 1;
    }
    return y + cellHeight + 1;
}

}  // namespace

BakedFont BakeFont(const FontSpec& spec, const std::vector<uint32_t>& codePoints) {
    FreeTypeFace face(DejaVuPath(spec.ttfFile), spec.pixelSize);
    std::vector<Glyph> glyphs;
    for (uint32_t code : codePoints) glyphs.push_back(RenderGlyph(face.Get(), code));

    // The nominal box is the face's own line box, widened where a glyph reaches beyond it.
    const FT_Size_Metrics& m = face.Get()->size->metrics;
    int ascent = int((m.ascender + 63) >> 6);
    int descent = int((-m.descender + 63) >> 6);
    for (const Glyph& g : glyphs) {
        ascent = std::max(ascent, g.top);
        descent = std::max(descent, g.rows - g.top);
    }
    const int pad = spec.outline;
    const int cellHeight = ascent + descent + 2 * pad;

    // The power-of-two sheet with the shortest longer side, then the least area, then the narrower.
    int sheetWidth = 0, sheetHeight = 0;
    auto better = [&](int w, int h) {
        const int side = std::max(w, h), bestSide = std::max(sheetWidth, sheetHeight);
        if (side != bestSide) return side < bestSide;
        return long(w) * h < long(sheetWidth) * sheetHeight;
    };
    for (int width = 64; width <= 2048; width *= 2) {
        const int used = Pack(glyphs, width, pad, cellHeight);
        if (used < 0 || used > 2048) continue;
        const int height = NextPowerOfTwo(used);
        if (sheetWidth == 0 || better(width, height)) sheetWidth = width, sheetHeight = height;
    }
    if (sheetWidth == 0) throw std::runtime_error("font " + spec.name + " does not fit a 2048 sheet");
    Pack(glyphs, sheetWidth, pad, cellHeight);
    BakedFont font;
    font.picture = Picture(sheetWidth, sheetHeight);

    std::string& text = font.metrics;
    text += "ascent = " + std::to_string(ascent) + "\n";
    text += "descent = " + std::to_string(descent) + "\n";
    text += "height = " + std::to_string(cellHeight) + "\n";
    text += "xOffset = " + std::to_string(pad) + "\n";
    text += "yOffset = " + std::to_string(pad) + "\n";
    text += "numChars = " + std::to_string(glyphs.size()) + "\n";

    const int cellWidthMax = [&] {
        int w = 0;
        for (const Glyph& g : glyphs) w = std::max(w, g.width + 2 * pad);
        return w;
    }();
    std::vector<float> fill(size_t(cellWidthMax) * size_t(cellHeight));
    std::vector<float> rim(fill.size());
    for (const Glyph& g : glyphs) {
        const int cellWidth = g.width + 2 * pad;
        // Coverage of the fill inside the cell: the bitmap's first column sits at the cell's
        // column pad, its baseline below pad + ascent rows.
        std::fill(fill.begin(), fill.end(), 0.0f);
        for (int y = 0; y < g.rows; ++y)
            for (int x = 0; x < g.width; ++x) {
                const int cy = pad + ascent - g.top + y;
                if (cy < 0 || cy >= cellHeight) continue;
                fill[size_t(cy * cellWidth + pad + x)] = g.coverage[size_t(y * g.width + x)] / 255.0f;
            }
        // The outline is the fill widened by a disc of the outline's radius.
        std::fill(rim.begin(), rim.end(), 0.0f);
        if (pad > 0)
            for (int y = 0; y < cellHeight; ++y)
                for (int x = 0; x < cellWidth; ++x) {
                    float best = 0.0f;
                    for (int dy = -pad; dy <= pad; ++dy)
                        for (int dx = -pad; dx <= pad; ++dx) {
                            const int sx = x + dx, sy = y + dy;
                            if (sx < 0 || sy < 0 || sx >= cellWidth || sy >= cellHeight) continue;
                            const float reach = float(pad) + 0.5f - std::sqrt(float(dx * dx + dy * dy));
                            if (reach <= 0.0f) continue;
                            best = std::max(best, fill[size_t(sy * cellWidth + sx)] * std::min(1.0f, reach));
                        }
                    rim[size_t(y * cellWidth + x)] = best;
                }
        for (int y = 0; y < cellHeight; ++y)
            for (int x = 0; x < cellWidth; ++x) {
                const float af = fill[size_t(y * cellWidth + x)];
                const float ao = rim[size_t(y * cellWidth + x)] * (1.0f - af);
                const float a = af + ao;
                uint8_t* p = font.picture.Pixel(g.cellX + x, g.cellY + y);
                if (a <= 0.0f) continue;
                for (int c = 0; c < 3; ++c)
                    p[c] = uint8_t(std::lround((spec.fill[c] * af + spec.outlineColor[c] * ao) / a));
                p[3] = uint8_t(std::lround(a * 255.0f));
            }
        const int a = g.left, b = g.width, c = g.advance - g.left - g.width;
        text += "char = " + std::to_string(g.code) + "; A = " + std::to_string(a) + "; B = " + std::to_string(b) +
                "; C = " + std::to_string(c) + "; x = " + std::to_string(g.cellX) +
                "; y = " + std::to_string(g.cellY + ascent - 1) + "; \n";
    }
    return font;
}

void WriteBakedFont(const FontSpec& spec, const std::vector<uint32_t>& codePoints, const std::string& stem) {
    const BakedFont font = BakeFont(spec, codePoints);
    WritePng(stem + ".png", font.picture);
    WriteTextFile(stem + ".txt", font.metrics);
}

}  // namespace assetgen
