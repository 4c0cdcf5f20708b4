#include "engine/textures/native/NativeTextureLoader.h"

#include "core/report/NoThrowAssert.h"
#include "engine/files/Log.h"
#include "engine/render/RenderDevice.h"

#include <vector>

int64_t NativeTextureLoader::_currentLoaded = 0;
int64_t NativeTextureLoader::_maxLoaded = 0;

// The device texture is a handle, not a pointer; the reports keep the texts of the checks.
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
    // A destructor's report must not throw: inside a catch scope that would end the program.
    if (_texture != 0) ReportErrorNoThrow("Assertion failed", "_texture == NULL", __FILE__, __LINE__);
    // A texture destroyed while uploaded still gives its video memory back.
    if (_texture != 0) Unload();
}

void NativeTextureLoader::Upload(const unsigned char* pixels, int imageWidth, int imageHeight) {
    const bool hasWidth = CHECK(imageWidth > 0);
    const bool hasHeight = CHECK(imageHeight > 0);
    if (!hasWidth || !hasHeight) return;
    int textureWidth = imageWidth;
    int textureHeight = imageHeight;
    AdjustSize(textureWidth, textureHeight);
    CHECK_AS(_texture == 0, "_texture == NULL");
    const bool hasDevice = _device != nullptr && _device->HasDevice();
    CHECK_AS(hasDevice, "_device != NULL");
    if (_texture != 0 || !hasDevice || pixels == nullptr) return;
    _texture = _device->CreateDeviceTexture(textureWidth, textureHeight, gpu::TextureFormat::Argb8);
    CHECK_AS(_texture != 0,
        "_device->CreateTexture(textureWidth, textureHeight, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, "
        "&_texture) == D3D_OK");
    CHECK_AS(_texture != 0, "_texture != NULL");
    if (_texture == 0) return;
    std::vector<unsigned char>& scratch = UploadScratch();
    const size_t bytes = size_t(textureWidth) * size_t(textureHeight) * 4;
    if (scratch.size() < bytes) scratch.resize(bytes);
    CopyPixels(pixels, scratch.data(), imageWidth, imageHeight);
    _device->UpdateDeviceTexture(_texture, textureWidth, textureHeight, scratch.data());
    _textureSize = int64_t(textureWidth) * textureHeight * 4;
    ASSERT(_textureSize > 0);
    _currentLoaded += _textureSize;
    if (_currentLoaded > _maxLoaded) _maxLoaded = _currentLoaded;
}

void NativeTextureLoader::Unload() {
    CHECK_AS(_texture != 0, "_texture != NULL");
    if (_texture == 0) return;
    if (_device != nullptr) _device->ReleaseDeviceTexture(_texture);  // unbound first when bound
    _texture = 0;
    ASSERT(_textureSize > 0);
    _currentLoaded -= _textureSize;
    _textureSize = 0;
}

void NativeTextureLoader::Bind() {
    if (_device != nullptr) _device->BindDeviceTexture(_texture, gpu::TextureArg::Texture);
}

void NativeTextureLoader::BindSilhouette() {
    if (_device != nullptr) _device->BindDeviceTexture(_texture, gpu::TextureArg::Diffuse);
}

void NativeTextureLoader::Unbind() {
    if (_device != nullptr) _device->UnbindTexture();
}

void NativeTextureLoader::ReportMemoryUsage() {
    ASSERT(_currentLoaded == 0);
    Log::Write("Max video memory usage: " + std::to_string(_maxLoaded));
}
