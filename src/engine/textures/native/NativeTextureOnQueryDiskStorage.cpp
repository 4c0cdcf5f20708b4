/*
 * Storage that decodes the file only at upload and forgets the size at unload, so a width and
 * height of zero mean not uploaded. Upload refuses while a size is set. A failed decode sets the
 * flag that turns the next Unload into a no-op.
 */
#include "engine/textures/native/NativeTextureOnQueryDiskStorage.h"

#include "engine/images/SharedImageBuffer.h"

NativeTextureOnQueryDiskStorage::NativeTextureOnQueryDiskStorage(
    const ObjectWeakPointer<XmlElement>& xe, const ObjectSmartPointer<NativeTextureLoader>& loader, bool wrap)
    : NativeTextureDiskStorage(xe, loader), _wrap(wrap) {}

void NativeTextureOnQueryDiskStorage::Upload() {
    const bool isWidthClear = CHECK(_width == 0);
    const bool isHeightClear = CHECK(_height == 0);
    // Already uploaded: decoding again would overwrite the size of the live device texture.
    if (!isWidthClear || !isHeightClear) return;
    if (!ReadImage()) {
        _uploadFailed = true;
        return;
    }
    _uploadFailed = false;
    CheckSize(_wrap);
    // SharedImageBuffer holds the pixels ReadImage just decoded; the size is checked before they
    // reach the loader.
    UploadPixels(SharedImageBuffer());
    ASSERT(_width > 0);
    ASSERT(_height > 0);
}

void NativeTextureOnQueryDiskStorage::Unload() {
    if (_uploadFailed) {
        _uploadFailed = false;
        return;
    }
    // An unload with no size would release a texture that was never made, so it is reported and
    // skipped.
    const bool hasWidth = CHECK(_width > 0);
    const bool hasHeight = CHECK(_height > 0);
    if (!hasWidth || !hasHeight) return;
    NativeTextureDiskStorage::Unload();
    // Clearing the size lets the next Upload pass its checks.
    _width = 0;
    _height = 0;
}
