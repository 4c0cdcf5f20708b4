/*
 * Loader that pads each picture to power-of-two sides. It rounds each side up, copies the rows to
 * the start of each padded row and fills the rest with zero bytes. It then records how much of the
 * texture the picture covers, and Pow2NativeTexture scales coordinates by those factors.
 */
#include "engine/textures/native/NativeTexturePower2Loader.h"

#include <cstring>

int NativeTexturePower2Loader::AdjustValue(int value) {
    if (!CHECK(value > 0)) return value;
    int result = 1;
    while (result < value && result < (1 << 30)) result <<= 1;
    ASSERT((result & (result - 1)) == 0);
    return result;
}

void NativeTexturePower2Loader::AdjustSize(int& width, int& height) {
    width = AdjustValue(width);
    height = AdjustValue(height);
}

void NativeTexturePower2Loader::CopyPixels(
    const unsigned char* source, unsigned char* destination, int width, int height) {
    int textureWidth = width;
    int textureHeight = height;
    AdjustSize(textureWidth, textureHeight);
    // The zero fill gives the padding alpha 0, so it is transparent where it is sampled.
    std::memset(destination, 0, size_t(textureWidth) * size_t(textureHeight) * 4);
    for (int i = 0; i < height; ++i)
        std::memcpy(destination + size_t(i) * size_t(textureWidth) * 4, source + size_t(i) * size_t(width) * 4,
            size_t(width) * 4);
    // For a 100x60 picture in 128x64, the factors are 0.78125 and 0.9375.
    _factorX = float(width) / float(textureWidth);
    _factorY = float(height) / float(textureHeight);
    ASSERT(0.0f <= _factorX && _factorX <= 1.0f);
    ASSERT(0.0f <= _factorY && _factorY <= 1.0f);
}

void NativeTexturePower2Loader::GetFactors(float& x, float& y) {
    x = _factorX;
    y = _factorY;
}
