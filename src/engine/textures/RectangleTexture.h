#pragma once
#include "core/math/Point.h"
#include "core/math/Rect.h"
#include "engine/render/OldTexture.h"

#include <cstdint>
#include <memory>
#include <string>

class XmlElement;

// An OldTexture for pictures of any size: the picture's size is kept apart from the device
// texture's, which is padded to powers of two when the device needs that. It can know its size
// before it is decoded and may keep a 1-bit opacity mask (row 0 the bottom row, pixel (x, y) bit
// x % 8 of byte y * _hitMaskRowBytes + x / 8, set where alpha >= _opacityLevel).
class RectangleTexture : public OldTexture {
public:
    RectangleTexture() = default;
    explicit RectangleTexture(const std::string& fileName);
    // Copies share the device texture, the image description and the mask.
    RectangleTexture(const RectangleTexture&) = default;
    RectangleTexture& operator=(const RectangleTexture&) = default;
    // Leaves the render device's screen-copy list; the device texture is not released.
    ~RectangleTexture() override;

    // Decodes the picture into the shared image buffer.
    void Load(const std::string& fileName);
    // Takes the size from the image information cache without decoding.
    void SetFileInfo(const std::string& fileName);
    void Upload() override;

    Rect GetRectangle() const { return Rect(0, 0, _width, _height); }
    Rect GetHWRectangle() const { return Rect(0, 0, _hwWidth, _hwHeight); }
    // Draws the picture at one unit per pixel; the caller binds the texture first.
    void Draw(const Point& pos);
    // Takes over a picture description whose pixels are in the shared image buffer.
    void SetImage(const Image& source);

    // Describes texture as a width x height picture of one colour (bytes blue, green, red,
    // alpha from the lowest) and fills the shared image buffer with it.
    static void SetSolidImage(RectangleTexture& texture, int width, int height, uint32_t color);
    // Blends a rectangle of the source picture (in the decode buffer) into the destination
    // picture (in the shared image buffer) by the source's alpha.
    static void BlitImage(
        RectangleTexture& destination, const RectangleTexture& source, int sx, int sy, int w, int h, int dx, int dy);

    int _hwWidth = 0;
    int _hwHeight = 0;
    int _width = 0;
    int _height = 0;
    bool _needInMemory = false;
    int _opacityLevel = 0;
    std::shared_ptr<uint8_t[]> _hitMask;  // shared so that copies cannot free it twice
    int _hitMaskRowBytes = 0;
};

// The texture entry of a resource file: "path", "needInMemory" (default true) and, with the
// mask, "opacityLevel" (default 128). The picture is neither decoded nor uploaded here.
RectangleTexture* CreateRectangleTextureResource(const XmlElement& element);
