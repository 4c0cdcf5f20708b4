#pragma once
// Decoders for the asset tests, straight on libpng and libjpeg. They report what the game's
// image loader cares about: size, channels, and the pixels (rows top first, RGBA).
#include <cstdint>
#include <string>
#include <vector>

namespace gamefolder {

struct DecodedImage {
    std::string error;  // empty when the file decoded
    int width = 0;
    int height = 0;
    int components = 0;         // as stored in the file: PNG 1..4, JPEG 1 or 3, TGA 3 or 4
    std::vector<uint8_t> rgba;  // width * height * 4, top row first
    uint8_t Alpha(int x, int y) const { return rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3]; }
};

DecodedImage ReadPng(const std::string& path);
DecodedImage ReadJpeg(const std::string& path);
// Types 2 and 10 at 32 bits, rows bottom first as the game reads them. A run-length stream that
// ends early or runs past the picture is an error.
DecodedImage ReadTga(const std::string& path);

}  // namespace gamefolder
