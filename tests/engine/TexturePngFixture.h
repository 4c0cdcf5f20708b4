#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The bytes of an 8-bit RGBA PNG; rows top row first, 4 bytes a pixel (red, green, blue, alpha).
std::string EncodeRgbaPng(int width, int height, const std::vector<uint8_t>& rows);
