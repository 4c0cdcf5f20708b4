#pragma once
#include "core/object/Interface.h"
#include "platform/gpu/GpuTypes.h"

#include <cstdint>

class RenderDevice;

// Owns the device texture of one native texture: creates it from 4-byte pixels (blue, green,
// red, alpha; bottom row first), binds it and releases it, and counts the video memory of all
// native textures. The subclasses decide the device texture's size.
//
// The render device is kept rather than its drawing device, which is read at every use: the
// drawing device may be made again while textures live.
class NativeTextureLoader : public Interface {
public:
    explicit NativeTextureLoader(RenderDevice* device);
    // Asserts that the texture was unloaded first.
    ~NativeTextureLoader() override;

    // The device texture's size for a picture of the given size.
    virtual void AdjustSize(int& width, int& height) = 0;
    // Lays the picture's packed rows out in the device texture's memory (destination holds
    // texture width x texture height pixels).
    virtual void CopyPixels(const unsigned char* source, unsigned char* destination, int width, int height) = 0;
    // Scale of the picture's texture coordinates in the device texture.
    virtual void GetFactors(float& x, float& y) = 0;

    void Upload(const unsigned char* pixels, int imageWidth, int imageHeight);
    void Unload();
    void Bind();
    void BindSilhouette();
    void Unbind();

    bool IsUploaded() const { return _texture != 0; }
    gpu::TextureHandle GetDeviceTexture() const { return _texture; }

    // The shutdown report: every native texture must be unloaded by now; logs the peak.
    static void ReportMemoryUsage();
    static int64_t GetCurrentLoaded() { return _currentLoaded; }
    static int64_t GetMaxLoaded() { return _maxLoaded; }

protected:
    RenderDevice* _device;
    gpu::TextureHandle _texture = 0;
    int64_t _textureSize = 0;

    // Bytes of all native device textures that exist now, and the most there have been.
    static int64_t _currentLoaded;
    static int64_t _maxLoaded;
};
