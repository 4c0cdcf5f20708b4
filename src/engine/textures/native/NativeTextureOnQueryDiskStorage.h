#pragma once
#include "engine/textures/native/NativeTextureDiskStorage.h"

// The size is known only while the texture is uploaded.
class NativeTextureOnQueryDiskStorage : public NativeTextureDiskStorage {
public:
    NativeTextureOnQueryDiskStorage(
        const ObjectWeakPointer<XmlElement>& xe, const ObjectSmartPointer<NativeTextureLoader>& loader, bool wrap);

    void Upload() override;
    void Unload() override;

private:
    bool _wrap;
};
