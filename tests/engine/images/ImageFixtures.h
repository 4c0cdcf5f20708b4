#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Small pictures and archives written by the tests themselves with libpng and libjpeg.
namespace fixtures {

struct Bgra {
    uint8_t b, g, r, a;
    bool operator==(const Bgra& o) const { return b == o.b && g == o.g && r == o.r && a == o.a; }
};

// A deterministic, varied colour for pixel (x, y) counted from the top-left corner.
Bgra PatternPixel(int x, int y);

struct PngPicture {
    int width = 0;
    int height = 0;
    int colourType = 0;  // PNG_COLOR_TYPE_*
    int bitDepth = 8;
    std::vector<uint8_t> rows;          // raw PNG rows, top row first, packed as libpng expects
    std::vector<uint8_t> palette;       // r, g, b triples for palette pictures
    std::vector<uint8_t> paletteAlpha;  // tRNS of a palette picture
    int transparentGrey = -1;           // tRNS of a grey picture
    bool interlaced = false;
    bool textChunk = false;  // adds a tEXt chunk (to be spoilt by a test)
};
std::string EncodePng(const PngPicture& picture);
// An 8-bit RGBA PNG of the pattern (or a solid colour when given).
std::string PatternPng(int width, int height);
// An 8-bit RGBA PNG of raw rows: top row first, 4 bytes a pixel (red, green, blue, alpha).
std::string EncodeRgbaPng(int width, int height, const std::vector<uint8_t>& rows);

// JPEG of raw samples (top row first): components 3 (RGB) or 1 (grey).
std::string EncodeJpeg(int width, int height, int components, const std::vector<uint8_t>& samples, int quality = 95,
    bool progressive = false);
std::string PatternJpeg(int width, int height, bool progressive = false);
std::string GreyJpeg(int width, int height, uint8_t level);

// What libjpeg itself makes of a JPEG: samples top row first, 3 (or 1) bytes a pixel.
std::vector<uint8_t> ReferenceJpegDecode(const std::string& bytes, int& width, int& height, int& components);

// An uncompressed or run-length TGA header (18 bytes) for a true-colour picture.
std::string TgaHeader(int imageType, int width, int height, int depth);

// A tar file of the given entries (name, bytes); names ending with '/' are folders.
std::string Tar(const std::vector<std::pair<std::string, std::string>>& entries, bool endBlocks = true);
std::string TarHeader(const std::string& name, size_t size);

}  // namespace fixtures
