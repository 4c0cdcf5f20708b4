/*
 * Puts decoded pixels on the render device as one texture per loader, binds that texture for
 * drawing, and keeps process-wide byte counts of video memory in use and at peak. Upload sizes the
 * texture through AdjustSize, lays the pixels out in a shared scratch buffer through CopyPixels
 * and pushes them to the GPU device. Unload unbinds the texture if the device has it bound,
 * releases it and subtracts its bytes. Upload and Unload must alternate: an Upload while a texture
 * is held, or an Unload with none, is reported and does nothing.
 */
#include "engine/textures/NativeTextureLoader.h"

#include "engine/files/Log.h"
#include "engine/render/RenderDevice.h"

#include <vector>

// Bytes of all textures uploaded now, 4 per texel of the adjusted size; Upload adds and Unload
// subtracts the same _textureSize.
int64_t NativeTextureLoader::_currentLoaded = 0;
// Highest value _currentLoaded has reached, written by ReportMemoryUsage.
int64_t NativeTextureLoader::_maxLoaded = 0;

// The device texture is a handle, not a pointer; the reports keep the texts of the checks.
#define CHECK_AS(condition, text) \
    ((condition) ? (void)0 : ReportError("Assertion failed", (text), __FILE__, __LINE__))

namespace {

// The padded pixels of one upload. One buffer for the process: uploads run one at a time, and
// it never shrinks, so no upload after the largest allocates.
std::vector<unsigned char>& UploadScratch() {
    static std::vector<unsigned char> scratch;
    return scratch;
}

}  // namespace

NativeTextureLoader::NativeTextureLoader(RenderDevice* device) : _device(device) {}

NativeTextureLoader::~NativeTextureLoader() {
    CHECK_AS(_texture == 0, "_texture == NULL");
    // A texture destroyed while uploaded still gives its video memory back.
    if (_texture != 0) Unload();
}

void NativeTextureLoader::Upload(const unsigned char* pixels, int imageWidth, int imageHeight) {
    // Both checks run before returning, so a call with both sizes bad reports both.
    const bool hasWidth = CHECK(imageWidth > 0);
    const bool hasHeight = CHECK(imageHeight > 0);
    if (!hasWidth || !hasHeight) return;
    int textureWidth = imageWidth;
    int textureHeight = imageHeight;
    // The texture starts at the image's size and AdjustSize may change it; allocation, scratch
    // size and memory count all use the adjusted size, and CopyPixels gets the image's.
    AdjustSize(textureWidth, textureHeight);
    CHECK_AS(_texture == 0, "_texture == NULL");
    gpu::GpuDevice* d3d = _device != nullptr ? _device->_d3dDevice : nullptr;
    CHECK_AS(d3d != nullptr, "_device != NULL");
    // Nothing is created and the counts stay unchanged when a texture is already held, there is no
    // GPU device or there are no pixels.
    if (_texture != 0 || d3d == nullptr || pixels == nullptr) return;
    _texture = d3d->CreateTexture(textureWidth, textureHeight, gpu::TextureFormat::Argb8, false);
    CHECK_AS(_texture != 0,
             "_device->CreateTexture(textureWidth, textureHeight, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, "
             "&_texture) == D3D_OK");
    CHECK_AS(_texture != 0, "_texture != NULL");
    if (_texture == 0) return;
    std::vector<unsigned char>& scratch = UploadScratch();
    // Computed in size_t so a large texture cannot overflow int; 512x256 needs 524288 bytes.
    const size_t bytes = size_t(textureWidth) * size_t(textureHeight) * 4;
    if (scratch.size() < bytes) scratch.resize(bytes);
    CopyPixels(pixels, scratch.data(), imageWidth, imageHeight);
    d3d->UpdateTexture(_texture, 0, 0, textureWidth, textureHeight, scratch.data(), textureWidth);
    // An image of 300x200 adjusted to 512x256 counts 524288 bytes, not 240000.
    _textureSize = int64_t(textureWidth) * textureHeight * 4;
    ASSERT(_textureSize > 0);
    _currentLoaded += _textureSize;
    if (_currentLoaded > _maxLoaded) _maxLoaded = _currentLoaded;
}

void NativeTextureLoader::Unload() {
    CHECK_AS(_texture != 0, "_texture != NULL");
    if (_texture == 0) return;
    // Without a device the handle is not released, but it is still cleared and its bytes leave the
    // count.
    if (_device != nullptr && _device->_d3dDevice != nullptr) {
        // Clears the device's record so it does not keep a handle that is about to be released.
        if (_device->_boundTexture == _texture) Unbind();
        _device->_d3dDevice->ReleaseTexture(_texture);
    }
    _texture = 0;
    ASSERT(_textureSize > 0);
    _currentLoaded -= _textureSize;
    _textureSize = 0;
}

void NativeTextureLoader::Bind() {
    if (_device == nullptr) return;
    // Recorded even without a GPU device, so Unload can still tell whether this texture is the
    // bound one.
    _device->_boundTexture = _texture;
    if (gpu::GpuDevice* d3d = _device->_d3dDevice) {
        d3d->SetTexture(_texture);
        d3d->SetColorArg1(gpu::TextureArg::Texture);
    }
}

void NativeTextureLoader::BindSilhouette() {
    if (_device == nullptr) return;
    _device->_boundTexture = _texture;
    if (gpu::GpuDevice* d3d = _device->_d3dDevice) {
        d3d->SetTexture(_texture);
        // Colour comes from the diffuse argument instead of the texture, while the texture stays
        // set.
        d3d->SetColorArg1(gpu::TextureArg::Diffuse);
    }
}

void NativeTextureLoader::Unbind() {
    if (_device == nullptr) return;
    _device->_boundTexture = 0;
    if (gpu::GpuDevice* d3d = _device->_d3dDevice) d3d->SetTexture(0);
}

void NativeTextureLoader::ReportMemoryUsage() {
    // Meant for when every texture has been unloaded; any bytes still counted are reported.
    ASSERT(_currentLoaded == 0);
    Log::Write("Max video memory usage: " + std::to_string(_maxLoaded));
}
