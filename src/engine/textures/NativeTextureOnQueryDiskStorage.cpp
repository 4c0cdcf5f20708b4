/*
 * Decodes the texture's image file when Upload is called and sends it to the device; Unload takes
 * it back off. A width and height of zero mark the not-uploaded state. A failed read sets
 * _uploadFailed, so the matching Unload only clears that flag and releases nothing.
 */
#include "engine/textures/NativeTextureOnQueryDiskStorage.h"

#include "engine/images/SharedImageBuffer.h"

NativeTextureOnQueryDiskStorage::NativeTextureOnQueryDiskStorage(const ObjectWeakPointer<XmlElement>& xe,
                                                                 const ObjectSmartPointer<NativeTextureLoader>& loader,
                                                                 bool wrap)
    : NativeTextureDiskStorage(xe, loader), _wrap(wrap) {}

void NativeTextureOnQueryDiskStorage::Upload() {
    ASSERT(_width == 0);
    ASSERT(_height == 0);
    // Already uploaded: decoding again would overwrite the size of the live device texture.
    if (_width != 0 || _height != 0) return;
    if (!ReadImage()) {
        _uploadFailed = true;
        return;
    }
    _uploadFailed = false;
    // _wrap, fixed at construction, goes to CheckSize before the pixels are sent.
    CheckSize(_wrap);
    UploadPixels(SharedImageBuffer());
    ASSERT(_width > 0);
    ASSERT(_height > 0);
}

void NativeTextureOnQueryDiskStorage::Unload() {
    if (_uploadFailed) {
        _uploadFailed = false;
        return;
    }
    ASSERT(_width > 0);
    ASSERT(_height > 0);
    if (_width <= 0 || _height <= 0) return;
    NativeTextureDiskStorage::Unload();
    // Zeroing the size lets the next Upload pass its guard.
    _width = 0;
    _height = 0;
}
