#pragma once
#include "engine/textures/native/NativeTextureDiskStorage.h"

// The size is read when the texture is made, without decoding, and must not change: creating
// thousands of textures at start-up decodes nothing.
class NativeTexturePreloadDiskStorage : public NativeTextureDiskStorage {
public:
    NativeTexturePreloadDiskStorage(
        const ObjectWeakPointer<XmlElement>& xe, const ObjectSmartPointer<NativeTextureLoader>& loader, bool wrap);

    void Upload() override;
};
