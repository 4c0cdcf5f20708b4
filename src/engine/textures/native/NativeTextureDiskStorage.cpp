/*
 * Holds what the disk storages share: the path, decoding the file or only asking its size, the
 * size check and handing the pixels on. A subclass decodes, checks the size, then passes the
 * pixels to UploadPixels. The opacity map is built from them before the loader uploads them.
 * Unload releases the loader's texture unless the last upload decoded nothing.
 */
#include "engine/textures/native/NativeTextureDiskStorage.h"

#include "core/xml/ElementReader.h"
#include "core/xml/GameFilePath.h"
#include "engine/images/Image.h"
#include "engine/images/ImageLoader.h"
#include "engine/images/SharedImageBuffer.h"

NativeTextureDiskStorage::NativeTextureDiskStorage(
    const ObjectWeakPointer<XmlElement>& xe, const ObjectSmartPointer<NativeTextureLoader>& loader)
    : NativeTextureStorage(xe, loader) {
    // The path is read only when the reader tests true; otherwise it stays empty.
    if (const ElementReader reader{xe}) _path = ReadGameFilePath(reader, "path");
}

void NativeTextureDiskStorage::Unload() {
    // A failed upload created no device texture, so calling the loader's Unload would only trip
    // its check. The flag is cleared so the next upload starts fresh.
    if (_uploadFailed) {
        _uploadFailed = false;
        return;
    }
    if (_loader != NULL) _loader->Unload();
}

bool NativeTextureDiskStorage::ReadImage() {
    Image image;
    ImageLoader::Load(image, _path);
    // A picture that is not 4 components is reported; a zero size fails quietly. The image is
    // freed either way.
    const bool decoded = CHECK(image.components == 4) && image.width > 0 && image.height > 0;
    if (decoded) {
        _width = image.width;
        _height = image.height;
    }
    image.Free();
    return decoded;
}

void NativeTextureDiskStorage::ReadImageSize() {
    Image image;
    ImageLoader::GetImageInfo(_path, image);
    _width = image.width;
    _height = image.height;
}

void NativeTextureDiskStorage::CheckSize(bool wrap) {
    ASSERT(_width > 0);
    ASSERT(_height > 0);
    if (wrap) {
        // x & (x - 1) is zero only for a power of two: 64 & 63 is 0, but 96 & 95 is 64.
        ASSERT((_width & (_width - 1)) == 0);
        ASSERT((_height & (_height - 1)) == 0);
    }
}

void NativeTextureDiskStorage::UploadPixels(const unsigned char* pixels) {
    CreateOpacityMap(pixels);
    if (_loader != NULL) _loader->Upload(pixels, _width, _height);
}
