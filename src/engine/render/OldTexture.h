#pragma once
#include "engine/images/Image.h"
#include "platform/gpu/GpuTypes.h"

// The older plain picture class: an Image uploaded by the render device into one device texture,
// with three drawing flags. Not an Object: embedded in its owner or made with new. Copies share
// the device texture and the image description.
class OldTexture {
public:
    OldTexture() = default;
    OldTexture(const OldTexture&) = default;
    OldTexture& operator=(const OldTexture&) = default;
    // Frees the image's own pixels; the device texture is released only through the render device.
    virtual ~OldTexture();

    // Uploads the picture staged in the shared image buffer; sides must be powers of two.
    virtual void Upload();

    gpu::TextureHandle _tex = 0;   // 0 until uploaded and after RenderDevice::ReleaseTexture
    int _linearFilter = 1;         // linear filtering when set, point when clear
    int _clamp = 1;                // clamp addressing when 1, wrap otherwise
    int _modulate = 1;             // colour operation modulate when set, add when clear
    bool _dynamicTexture = false;  // rewritten every frame (video)
    Image image;
};
