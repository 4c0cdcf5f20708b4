#pragma once
#include "engine/textures/native/NativeTextureStorage.h"

#include <string>

// A storage whose pixels come from an image file ("path"), decoded into the shared image buffer
// at each upload and copied straight into the device texture.
//
// A file that does not decode (reported by the image loader) uploads nothing: the texture stays
// without a device texture and draws untextured, and its next unload passes quietly.
class NativeTextureDiskStorage : public NativeTextureStorage {
public:
    // Reads "opacityLevel", then "path".
    NativeTextureDiskStorage(
        const ObjectWeakPointer<XmlElement>& xe, const ObjectSmartPointer<NativeTextureLoader>& loader);

    void Unload() override;

    const std::string& GetPath() const { return _path; }

protected:
    // Decodes the file; false (the size untouched) when it gave no 4-byte picture.
    bool ReadImage();
    // The size from the image information query, without decoding.
    void ReadImageSize();
    // A wrapping texture must have power-of-two sides.
    void CheckSize(bool wrap);
    void UploadPixels(const unsigned char* pixels);

    std::string _path;
    // The last upload decoded nothing, so there is no device texture to release.
    bool _uploadFailed = false;
};
