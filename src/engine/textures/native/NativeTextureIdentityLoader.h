#pragma once
#include "engine/textures/native/NativeTextureLoader.h"

// Uploads the picture at its own size.
class NativeTextureIdentityLoader : public NativeTextureLoader {
public:
    explicit NativeTextureIdentityLoader(RenderDevice* device) : NativeTextureLoader(device) {}

    void AdjustSize(int& width, int& height) override;
    void CopyPixels(const unsigned char* source, unsigned char* destination, int width, int height) override;
    // There are no factors at the picture's own size: reported, answers 1 and 1.
    void GetFactors(float& x, float& y) override;
};
