/*
 * Loader that keeps the device texture at the picture's size. The sizes are only checked, and the
 * pixels copy in one block because the rows line up exactly.
 */
#include "engine/textures/native/NativeTextureIdentityLoader.h"

#include <cstring>

void NativeTextureIdentityLoader::AdjustSize(int& width, int& height) {
    ASSERT(width > 0);
    ASSERT(height > 0);
}

void NativeTextureIdentityLoader::CopyPixels(
    const unsigned char* source, unsigned char* destination, int width, int height) {
    std::memcpy(destination, source, size_t(width) * size_t(height) * 4);
}

void NativeTextureIdentityLoader::GetFactors(float& x, float& y) {
    ASSERT(false);
    x = 1.0f;
    y = 1.0f;
}
