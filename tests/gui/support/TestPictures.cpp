/*
 * Writes test pictures as 8-bit RGBA PNGs through libpng, filling each row from a pixel callback,
 * and builds block fonts on top of that. Each font is a PNG atlas of 16 x 16 cells, with an opaque
 * block per glyph, plus a text file of metrics that places each glyph in its cell. WriteBlockFont
 * covers a fixed character range; WriteBlockFontOf takes any list of codes.
 */
#include "gui/support/TestPictures.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace testpictures {

void WritePng(const std::string& path, int width, int height, const Pixels& pixels) {
    FILE* file = std::fopen(path.c_str(), "wb");
    // A path that cannot be opened writes nothing and reports nothing.
    if (file == nullptr) return;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // One buffer of width * 4 bytes is reused for every row.
    std::vector<png_byte> row(size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // ARGB is split into R, G, B, A bytes: 0x80FF2010 becomes FF 20 10 80.
            const uint32_t argb = pixels(x, y);
            row[size_t(x) * 4 + 0] = png_byte(argb >> 16);
            row[size_t(x) * 4 + 1] = png_byte(argb >> 8);
            row[size_t(x) * 4 + 2] = png_byte(argb);
            row[size_t(x) * 4 + 3] = png_byte(argb >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

void WriteBlockFont(const std::string& folder, const std::string& name, int glyphWidth) {
    // The space is no glyph: the font's space size stands for it.
    constexpr int kCell = 16, kColumns = 16, kFirst = 33, kLast = 126, kAscent = 12, kDescent = 4;
    // 94 characters in 16 columns need (94 + 15) / 16 = 6 rows, 96 pixels, so the last two rows of
    // the 128-high picture stay transparent.
    const int count = kLast - kFirst + 1;
    const int rows = (count + kColumns - 1) / kColumns;
    WritePng(folder + "/" + name + ".png", kCell * kColumns, 128, [&](int x, int y) -> uint32_t {
        // The cell under (x, y): x = 40, y = 20 is row 1, column 2, so code 33 + 16 + 2 = 51.
        const int code = kFirst + (y / kCell) * kColumns + x / kCell;
        // Only the left glyphWidth pixels of each used cell are filled; the rest of the cell, and
        // the cells past code 126, stay transparent.
        const bool inGlyph = y / kCell < rows && code <= kLast && x % kCell < glyphWidth;
        return inGlyph ? 0xFFFFFFFFu : 0x00000000u;
    });
    std::string metrics = "ascent = " + std::to_string(kAscent) + "\ndescent = " + std::to_string(kDescent) +
                          "\nheight = " + std::to_string(kAscent + kDescent) +
                          "\nxOffset = 0\nyOffset = 0\nnumChars = " + std::to_string(count) + "\n";
    for (int code = kFirst; code <= kLast; ++code) {
        const int index = code - kFirst;
        const int x = (index % kColumns) * kCell;
        // y is the cell's top plus kAscent - 1: code 51 has index 18, so x = 2 * 16 = 32 and y =
        // 16 + 11 = 27.
        const int y = (index / kColumns) * kCell + kAscent - 1;
        metrics += "char = " + std::to_string(code) + "; A = 0; B = " + std::to_string(glyphWidth) +
                   "; C = 0; x = " + std::to_string(x) + "; y = " + std::to_string(y) + "; \n";
    }
    FILE* file = std::fopen((folder + "/" + name + ".txt").c_str(), "wb");
    if (file == nullptr) return;
    std::fwrite(metrics.data(), 1, metrics.size(), file);
    std::fclose(file);
}

void WriteBlockFontOf(
    const std::string& folder, const std::string& name, int glyphWidth, const std::vector<int>& codes) {
    constexpr int kCell = 16, kColumns = 16, kAscent = 12, kDescent = 4;
    const int rows = (int(codes.size()) + kColumns - 1) / kColumns;
    // The height doubles from 16 until all rows fit: 20 codes take 2 rows, 32 pixels; 40 codes
    // take 3 rows, 48 pixels, so 64. An empty list keeps 16.
    int height = 16;
    while (height < rows * kCell) height *= 2;
    WritePng(folder + "/" + name + ".png", kCell * kColumns, height, [&](int x, int y) -> uint32_t {
        const size_t index = size_t((y / kCell) * kColumns + x / kCell);
        // Cells past the last code stay transparent.
        return index < codes.size() && x % kCell < glyphWidth ? 0xFFFFFFFFu : 0x00000000u;
    });
    std::string metrics = "ascent = " + std::to_string(kAscent) + "\ndescent = " + std::to_string(kDescent) +
                          "\nheight = " + std::to_string(kAscent + kDescent) +
                          "\nxOffset = 0\nyOffset = 0\nnumChars = " + std::to_string(codes.size()) + "\n";
    for (size_t index = 0; index < codes.size(); ++index) {
        const int x = int(index % kColumns) * kCell;
        // Same placement as WriteBlockFont, but by position in the list, not by code.
        const int y = int(index / kColumns) * kCell + kAscent - 1;
        metrics += "char = " + std::to_string(codes[index]) + "; A = 0; B = " + std::to_string(glyphWidth) +
                   "; C = 0; x = " + std::to_string(x) + "; y = " + std::to_string(y) + "; \n";
    }
    FILE* file = std::fopen((folder + "/" + name + ".txt").c_str(), "wb");
    if (file == nullptr) return;
    std::fwrite(metrics.data(), 1, metrics.size(), file);
    std::fclose(file);
}

}  // namespace testpictures
