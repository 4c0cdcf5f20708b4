#pragma once
// Pieces the benchmark programs share: the pictures they write for themselves, and the shared
// reporter with the run of interleaved repetitions whose fastest times make the ratio lines.
#include "common/RatioReporter.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace benchsupport {

// Smooth shading with some grain: compresses like drawn game art, not like noise or flat fill.
inline uint8_t Sample(int x, int y, int channel, int width, int height) {
    double v = 127 + 90 * std::sin((x * (channel + 1)) / double(width) * 6.3) * std::cos(y / double(height) * 4.1);
    v += ((x * 7919 + y * 104729 + channel * 31) % 17) - 8;
    return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

// An 8-bit RGB or RGBA PNG of the shading, its columns shifted by xOffset.
inline void WritePng(const std::string& path, int width, int height, int colourType, int xOffset = 0) {
    FILE* f = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int channels = colourType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 3;
    std::vector<uint8_t> row(size_t(width) * channels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) row[size_t(x) * channels + c] = Sample(x + xOffset, y, c, width, height);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// The bare library, used the ordinary way: the picture in its natural layout (top row first, no
// transformation) into a plain buffer of at least 2048 x 2048 x 4 bytes. False when it fails.
inline bool DecodePngPlain(
    const std::string& path, std::vector<uint8_t>& buffer, int& width, int& height, int& channels) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    const png_uint_32 rowsCount = png_get_image_height(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    if (size_t(rowsCount) * rowBytes > buffer.size()) png_error(png, "picture larger than the buffer");
    std::vector<png_bytep> rows(rowsCount);
    for (png_uint_32 y = 0; y < rowsCount; ++y) rows[y] = buffer.data() + y * rowBytes;
    png_read_image(png, rows.data());
    width = int(png_get_image_width(png, info));
    height = int(rowsCount);
    channels = int(png_get_channels(png, info));
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return true;
}

}  // namespace benchsupport
