/*
 * Describes a picture by its own size and by the size of its device texture, uploads it through
 * the render device, and may build a one-bit mask of opaque pixels. The size comes either from
 * decoding (Load, SetImage) or from file information alone (SetFileInfo), which the resource
 * factory uses without decoding. Upload builds the mask from SharedImageBuffer, so the pixels must
 * be there when it runs. The static helpers fill or blend pictures directly in the shared buffers.
 */
#include "engine/textures/RectangleTexture.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "engine/images/ImageLoader.h"
#include "engine/render/RenderDevice.h"
#include "engine/images/SharedImageBuffer.h"

namespace {

// 100 gives 128, 128 stays 128, and 0 or a negative size gives 1; stopping at 2^30 keeps the
// doubling from overflowing int.
int RoundUpToPowerOfTwo(int size) {
    int answer = 1;
    while (answer < size && answer < (1 << 30)) answer *= 2;
    return answer;
}

// Whether a picture of that size, 4 bytes a pixel, fits the shared buffers.
bool FitsBuffer(int width, int height) {
    // The product is taken in 64 bits, so 50000x50000 is compared without overflowing int, and the
    // answer is whether it stays within MAX_SQUARE.
    return width >= 0 && height >= 0 && int64_t(width) * int64_t(height) <= MAX_SQUARE;
}

}  // namespace

RectangleTexture::RectangleTexture(const std::string& fileName) { Load(fileName); }

RectangleTexture::~RectangleTexture() { Render::device.RemoveDefaultPoolTexture(this); }

void RectangleTexture::Load(const std::string& fileName) {
    ImageLoader::Load(image, fileName);
    _width = image.width;
    _height = image.height;
    // Padding happens only when the device needs powers of two; _width and _height keep the
    // picture's size, _hwWidth and _hwHeight the padded one.
    if (Render::device.IsPow2()) ImageLoader::PadToPowerOfTwo(image);
    _hwWidth = image.width;
    _hwHeight = image.height;
    // Marked as having alpha whatever the file held.
    image.alphaChannel = true;
}

void RectangleTexture::SetFileInfo(const std::string& fileName) {
    ImageLoader::GetImageInfo(fileName, image);
    _width = image.width;
    _height = image.height;
    // Powers of two here whatever the device needs: a 300x200 picture gives 512x256.
    _hwWidth = RoundUpToPowerOfTwo(_width);
    _hwHeight = RoundUpToPowerOfTwo(_height);
}

void RectangleTexture::Upload() {
    Render::device.UploadTexture(*this);
    // Without a mask the decoded image is freed right after upload.
    if (!_needInMemory) {
        image.Free();
        return;
    }
    // The mask outlives unloads, so it is built from the first upload's pixels only.
    if (_hitMask) return;  // built once
    // Bits rounded up to whole bytes: width 10 takes 2 bytes a row.
    _hitMaskRowBytes = (_width + 7) / 8;
    const size_t maskBytes = size_t(_hitMaskRowBytes) * size_t(_height > 0 ? _height : 0);
    // Zero-filled, and at least one byte, so an empty picture still gets a mask.
    _hitMask = std::shared_ptr<uint8_t[]>(new uint8_t[maskBytes > 0 ? maskBytes : 1]());
    ASSERT(image.alphaChannel == true);
    ASSERT(image.components == 4);
    // The pixels are rows of the padded width; a size the buffer cannot hold leaves the mask clear.
    if (image.components <= 0 || _width > _hwWidth || !FitsBuffer(_hwWidth, _height) ||
        int64_t(_hwWidth) * _height * image.components > int64_t(SHARED_IMAGE_BUFFER_BYTES))
        return;
    const unsigned char* pixels = SharedImageBuffer();
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            // Rows are _hwWidth pixels apart, and alpha is the fourth byte of each pixel.
            const int alpha = pixels[(size_t(x) + size_t(y) * _hwWidth) * image.components + 3];
            // Pixel x = 10 of row y sets bit 2 of byte y * _hitMaskRowBytes + 1.
            if (alpha >= _opacityLevel) _hitMask[size_t(y) * _hitMaskRowBytes + x / 8] |= uint8_t(1 << (x % 8));
        }
}

void RectangleTexture::Draw(const Point& pos) {
    // u and v are the share of the device texture the picture covers: 300 of 512 gives about
    // 0.586.
    const float u = _hwWidth > 0 ? float(_width) / float(_hwWidth) : 0.0f;
    const float v = _hwHeight > 0 ? float(_height) / float(_hwHeight) : 0.0f;
    Render::device.DrawTexturedRect(GetRectangle().MovedTo(pos.x, pos.y), 0.0f, u, 0.0f, v);
}

void RectangleTexture::SetImage(const Image& source) {
    image.data = source.data;
    image.width = source.width;
    image.height = source.height;
    image.components = source.components;
    image.alphaChannel = source.alphaChannel;
    _width = image.width;
    _height = image.height;
    // Padded to powers of two whatever the device needs, unlike Load.
    ImageLoader::PadToPowerOfTwo(image);
    _hwWidth = image.width;
    _hwHeight = image.height;
}

void RectangleTexture::SetSolidImage(RectangleTexture& texture, int width, int height, uint32_t color) {
    texture.image.width = width;
    texture.image.height = height;
    texture.image.alphaChannel = true;
    texture.image.components = 4;
    // The description is set before the check, so an oversized picture keeps its size while the
    // buffer is left untouched.
    if (!FitsBuffer(width, height)) {
        REPORT_ERROR("Solid picture " + std::to_string(width) + "x" + std::to_string(height) + " is too large");
        return;
    }
    unsigned char* pixels = SharedImageBuffer();
    const uint8_t bytes[4] = {uint8_t(color), uint8_t(color >> 8), uint8_t(color >> 16), uint8_t(color >> 24)};
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i)
        for (int k = 0; k < 4; ++k) pixels[i * 4 + k] = bytes[k];
}

void RectangleTexture::BlitImage(
    RectangleTexture& destination, const RectangleTexture& source, int sx, int sy, int w, int h, int dx, int dy) {
    const int srcW = source.image.width, srcH = source.image.height;
    const int dstW = destination.image.width, dstH = destination.image.height;
    if (!FitsBuffer(srcW, srcH) || !FitsBuffer(dstW, dstH)) return;
    // A rectangle entirely outside the source copies nothing.
    if (sx + w <= 0 || sx >= srcW || sy + h <= 0 || sy >= srcH) return;
    // A negative source origin moves the destination with it: sx -5, w 20, dx 10 become sx 0, w
    // 15, dx 15.
    if (sx < 0) {
        dx -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0) {
        dy -= sy;
        h += sy;
        sy = 0;
    }
    if (sx + w >= srcW) w = srcW - sx;
    if (sy + h >= srcH) h = srcH - sy;
    // Clipping at the destination's left and bottom edges moves the source the same way.
    if (dx < 0) {
        sx -= dx;
        w += dx;
        dx = 0;
    }
    if (dy < 0) {
        sy -= dy;
        h += dy;
        dy = 0;
    }
    if (dx + w >= dstW) w = dstW - dx;
    if (dy + h >= dstH) h = dstH - dy;
    if (w <= 0 || h <= 0) return;

    const unsigned char* from = DecodeBuffer();
    unsigned char* to = SharedImageBuffer();
    // Each colour byte becomes (S * a + D * (255 - a)) / 255: alpha 255 copies the source, alpha 0
    // keeps the destination.
    for (int x = sx; x < sx + w; ++x)
        for (int y = sy; y < sy + h; ++y) {
            const unsigned char* S = from + (size_t(y) * srcW + x) * 4;
            unsigned char* D = to + (size_t(dy + y - sy) * dstW + (dx + x - sx)) * 4;
            const int a = S[3];
            for (int k = 0; k < 3; ++k) D[k] = uint8_t((S[k] * a + D[k] * (255 - a)) / 255);
            D[3] = uint8_t((a * a + D[3] * (255 - a)) / 255);
        }
}

RectangleTexture* CreateRectangleTextureResource(const XmlElement& element) {
    const ElementReader reader(&element);
    const std::string path = reader.GetString("path");
    RectangleTexture* res = new RectangleTexture();
    res->SetFileInfo(path);
    // The opacity level is read only when the mask is kept; 128 counts pixels with alpha 128 or
    // more as opaque, 0 counts every pixel, and 256 counts none, since alpha tops out at 255.
    res->_needInMemory = reader.GetBoolOrDef("needInMemory", true);
    if (res->_needInMemory) {
        res->_opacityLevel = reader.GetIntOrDef("opacityLevel", 128);
        ASSERT(0 <= res->_opacityLevel && res->_opacityLevel <= 256);
    }
    return res;
}
