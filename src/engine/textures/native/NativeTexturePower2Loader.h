#pragma once
#include "engine/textures/native/NativeTextureLoader.h"

// Pads the picture into a texture whose sides are powers of two (new columns on the right, new
// rows at the top, all zero) and keeps the factors that scale the picture's coordinates into it.
class NativeTexturePower2Loader : public NativeTextureLoader {
public:
    explicit NativeTexturePower2Loader(RenderDevice* device) : NativeTextureLoader(device) {}

    void AdjustSize(int& width, int& height) override;
    void CopyPixels(const unsigned char* source, unsigned char* destination, int width, int height) override;
    void GetFactors(float& x, float& y) override;

private:
    static int AdjustValue(int value);

    // 1 until the first upload, so an unloaded texture draws with sane coordinates.
    float _factorX = 1.0f;
    float _factorY = 1.0f;
};
