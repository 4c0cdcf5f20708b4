#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// A picture as the generator hands it to the file writers: rows top first, four bytes a pixel
// (red, green, blue, alpha), alpha not premultiplied.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Picture() = default;
    Picture(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}
    uint8_t* Pixel(int x, int y) { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    const uint8_t* Pixel(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

// Writers report a failure by throwing std::runtime_error with the file name in the text.
void WritePng(const std::string& path, const Picture& picture);
// Writes text as it stands (no line-end translation); throws when the file cannot be written.
void WriteTextFile(const std::string& path, const std::string& text);
// quality 1..100; grey writes one channel (the red one), otherwise red, green, blue.
void WriteJpeg(const std::string& path, const Picture& picture, int quality, bool grey);
// 32-bit run-length TGA (type 10), bottom row first, as the game's TGA reader expects.
void WriteTgaRle(const std::string& path, const Picture& picture);

// The grey alpha picture of a picture, for the colour-plus-alpha JPEG pair.
Picture AlphaAsGrey(const Picture& picture);

}  // namespace assetgen
