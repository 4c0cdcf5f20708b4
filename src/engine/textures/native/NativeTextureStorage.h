#pragma once
#include "core/object/DynamicArray.h"
#include "core/object/Interface.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/math/Rect.h"
#include "engine/textures/native/NativeTextureLoader.h"

class XmlElement;

// Where a native texture's pixels come from, when its size is known, and its 1-bit opacity map.
//
// The map has one bit per pixel, i = x + y * width (y = 0 the bottom row), byte i / 8, bit
// i % 8 from the least significant; a bit is set when the pixel's alpha is at least the opacity
// level ("opacityLevel", 0 to 256, default 128: 0 makes every pixel opaque, 256 none). It is
// built at the first upload and kept for the storage's life.
class NativeTextureStorage : public Interface {
public:
    // Reads "opacityLevel".
    NativeTextureStorage(
        const ObjectWeakPointer<XmlElement>& xe, const ObjectSmartPointer<NativeTextureLoader>& loader);

    virtual void Upload() = 0;
    virtual void Unload() = 0;

    // Asserts that the size is known.
    Rect GetRectangle() const;
    // Before the first upload there is no map: reported, and both answer false.
    bool IsOpaque(int x, int y) const;
    bool IsTransparent(int x, int y) const;
    void CreateOpacityMap(const unsigned char* pixels);

protected:
    // The map's bit for (x, y); false for a point outside the picture or no map.
    bool LookUp(int x, int y, bool& inside) const;

    DynamicArray<unsigned char> _opacityMap;
    int _opacityLevel = 128;
    ObjectSmartPointer<NativeTextureLoader> _loader;
    int _width = 0;
    int _height = 0;
};
