/*
 * The constructor reads the opacity threshold, and CreateOpacityMap fills the bit map once from
 * 4-byte pixels. LookUp turns a point into a bit of that map, and IsOpaque and IsTransparent both
 * answer false for a point outside the picture or when there is no map.
 */
#include "engine/textures/native/NativeTextureStorage.h"

#include "core/xml/ElementReader.h"

NativeTextureStorage::NativeTextureStorage(
    const ObjectWeakPointer<XmlElement>& xe, const ObjectSmartPointer<NativeTextureLoader>& loader)
    : _loader(loader) {
    if (const ElementReader reader{xe}) _opacityLevel = reader.GetIntOrDef("opacityLevel", 128);
    ASSERT(0 <= _opacityLevel && _opacityLevel <= 256);
}

Rect NativeTextureStorage::GetRectangle() const {
    const bool hasWidth = CHECK(_width > 0);
    const bool hasHeight = CHECK(_height > 0);
    if (!hasWidth || !hasHeight) return Rect(0, 0, 0, 0);
    return Rect(0, 0, _width, _height);
}

bool NativeTextureStorage::LookUp(int x, int y, bool& inside) const {
    inside = false;
    if (!CHECK(_opacityMap.size() != 0)) return false;
    if (!GetRectangle().Contains(x, y)) return false;
    // Widened so that x + y * width cannot overflow int; for example (10, 2) in a 100-wide picture
    // gives i = 210, which is byte 26, bit 2.
    const long long i = static_cast<long long>(x) + static_cast<long long>(y) * _width;
    // The map keeps the size of its first upload; a file that changed size since is reported
    // by the upload and must not be read beyond the map.
    if (i / 8 >= _opacityMap.size()) return false;
    inside = true;
    return (_opacityMap[int(i / 8)] >> (i % 8) & 1) != 0;
}

bool NativeTextureStorage::IsOpaque(int x, int y) const {
    bool inside;
    const bool bit = LookUp(x, y, inside);
    return inside && bit;
}

bool NativeTextureStorage::IsTransparent(int x, int y) const {
    bool inside;
    const bool bit = LookUp(x, y, inside);
    return inside && !bit;
}

void NativeTextureStorage::CreateOpacityMap(const unsigned char* pixels) {
    const bool hasWidth = CHECK(_width > 0);
    const bool hasHeight = CHECK(_height > 0);
    // An existing map is kept: later uploads never rebuild it, even after the size changed.
    if (_opacityMap.size() != 0 || !hasWidth || !hasHeight) return;
    const long long count = static_cast<long long>(_width) * _height;
    // Rounds up, so 10 pixels take 2 bytes, with every bit starting clear.
    _opacityMap.Assign(int((count + 7) / 8), 0);
    // Alpha is the fourth byte of each pixel.
    for (long long i = 0; i < count; ++i)
        if (pixels[i * 4 + 3] >= _opacityLevel) _opacityMap[int(i / 8)] |= static_cast<unsigned char>(1u << (i % 8));
}
