/*
 * Disk storage that learns the image size when it is made and decodes only on upload; the upload
 * then checks that the decoded size still matches and hands the shared image buffer to
 * UploadPixels.
 */
#include "engine/textures/native/NativeTexturePreloadDiskStorage.h"

#include "engine/images/SharedImageBuffer.h"

NativeTexturePreloadDiskStorage::NativeTexturePreloadDiskStorage(
    const ObjectWeakPointer<XmlElement>& xe, const ObjectSmartPointer<NativeTextureLoader>& loader, bool wrap)
    : NativeTextureDiskStorage(xe, loader) {
    ReadImageSize();
    CheckSize(wrap);
}

void NativeTexturePreloadDiskStorage::Upload() {
    const int oldWidth = _width;
    const int oldHeight = _height;
    // A second upload is refused before anything is decoded.
    if (_loader != NULL && _loader->IsUploaded()) {
        _loader->Upload(nullptr, _width, _height);
        return;
    }
    if (!ReadImage()) {
        _uploadFailed = true;
        return;
    }
    _uploadFailed = false;
    // ReadImage refreshes _width and _height, and the size read in the constructor must still hold
    // after it.
    ASSERT(_width == oldWidth);
    ASSERT(_height == oldHeight);
    UploadPixels(SharedImageBuffer());
}
