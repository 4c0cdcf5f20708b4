#include "engine/images/ImageLoadFailure.h"
#include "engine/images/ImageLoader.h"
#include "engine/images/SharedImageBuffer.h"
#include "platform/files/Files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct TgaHeader {
    int identifierLength, colourMapType, imageType;
    int colourMapFirst, colourMapLength, colourMapEntryBits;
    int xOrigin, yOrigin, width, height, pixelDepth, descriptor;
};

TgaHeader ParseHeader(const unsigned char* b) {
    auto word = [b](int at) { return int(b[at]) | int(b[at + 1]) << 8; };
    return TgaHeader{b[0], b[1], b[2], word(3), word(5), b[7], word(8), word(10), word(12), word(14), b[16], b[17]};
}

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// A pixel of the file (blue, green, red[, alpha]) as four bytes; 24-bit pixels get alpha 255.
inline void StorePixel(unsigned char* to, const unsigned char* from, int bytesPerPixel) {
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
    to[3] = bytesPerPixel == 4 ? from[3] : 255;
}

// The image descriptor: bits 0-3 count the alpha bits of a pixel, bit 4 says the first pixel of a
// row is its right end, bit 5 that the first row is the top one.
constexpr int DESCRIPTOR_ALPHA_BITS = 0x0F;
constexpr int DESCRIPTOR_RIGHT_ORIGIN = 0x10;
constexpr int DESCRIPTOR_TOP_ORIGIN = 0x20;

// Brings the pixels, read in file order, into the shared buffer's order: bottom row first, each
// row from the left. A 32-bit picture whose descriptor declares no alpha bits keeps its fourth
// byte for nothing (many writers leave it 0), so the picture is opaque.
void ApplyDescriptor(unsigned char* pixels, int width, int height, int bytesPerPixel, int descriptor) {
    const size_t stride = size_t(width) * 4;
    if (bytesPerPixel == 4 && (descriptor & DESCRIPTOR_ALPHA_BITS) == 0)
        for (size_t i = 3; i < stride * size_t(height); i += 4) pixels[i] = 255;
    if (descriptor & DESCRIPTOR_TOP_ORIGIN)
        for (int row = 0; row < height / 2; ++row)
            std::swap_ranges(pixels + size_t(row) * stride, pixels + size_t(row + 1) * stride,
                pixels + size_t(height - 1 - row) * stride);
    if (descriptor & DESCRIPTOR_RIGHT_ORIGIN) {
        for (int row = 0; row < height; ++row) {
            unsigned char* line = pixels + size_t(row) * stride;
            for (int left = 0, right = width - 1; left < right; ++left, --right)
                std::swap_ranges(line + size_t(left) * 4, line + size_t(left) * 4 + 4, line + size_t(right) * 4);
        }
    }
}

// The footer of a version 2 file (its last 26 bytes) points at an extension area whose last
// byte, the attributes type, says what the alpha bits hold: 0 none, 1 and 2 data of no meaning,
// 3 alpha, 4 pre-multiplied alpha. Writers set 8 alpha bits in the descriptor and then say "not
// used" here; read as alpha, such a picture is wholly transparent.
constexpr long FOOTER_SIZE = 26;
constexpr long EXTENSION_SIZE = 495;
constexpr long ATTRIBUTES_TYPE_AT = 494;
constexpr int ATTRIBUTES_ALPHA = 3;

bool ExtensionSaysNoAlpha(FILE* stream) {
    if (std::fseek(stream, 0, SEEK_END) != 0) return false;
    const long size = std::ftell(stream);
    unsigned char footer[FOOTER_SIZE];
    if (size < 18 + FOOTER_SIZE || std::fseek(stream, size - FOOTER_SIZE, SEEK_SET) != 0 ||
        std::fread(footer, 1, sizeof(footer), stream) != sizeof(footer))
        return false;
    if (std::memcmp(footer + 8, "TRUEVISION-XFILE.", 18) != 0) return false;
    const long offset = long(footer[0]) | long(footer[1]) << 8 | long(footer[2]) << 16 | long(footer[3]) << 24;
    // No extension area, or one that does not fit before the footer, says nothing.
    if (offset < 18 || offset > size - FOOTER_SIZE - EXTENSION_SIZE) return false;
    unsigned char type = 0;
    if (std::fseek(stream, offset + ATTRIBUTES_TYPE_AT, SEEK_SET) != 0 || std::fread(&type, 1, 1, stream) != 1)
        return false;
    return type < ATTRIBUTES_ALPHA;
}

}  // namespace

bool ImageLoader::ReadTgaRle(unsigned char* dest, int width, int height, int bitsPerPixel, FILE* stream) {
    const int bytesPerPixel = bitsPerPixel / 8;
    if (width <= 0 || height <= 0 || (bytesPerPixel != 3 && bytesPerPixel != 4)) return false;
    size_t left = size_t(width) * size_t(height);
    unsigned char packet[128 * 4];
    while (left > 0) {
        int head = std::getc(stream);
        if (head == EOF) return false;
        size_t count = size_t(head & 127) + 1;
        // Runs may cross rows, but never the end of the picture.
        size_t use = count < left ? count : left;
        if (head & 128) {
            if (std::fread(packet, 1, size_t(bytesPerPixel), stream) != size_t(bytesPerPixel)) return false;
            for (size_t i = 0; i < use; ++i, dest += 4) StorePixel(dest, packet, bytesPerPixel);
        } else {
            if (std::fread(packet, size_t(bytesPerPixel), count, stream) != count) return false;
            for (size_t i = 0; i < use; ++i, dest += 4)
                StorePixel(dest, packet + i * size_t(bytesPerPixel), bytesPerPixel);
        }
        left -= use;
    }
    return true;
}

bool ImageLoader::LoadTga() {
    const std::string name = _filename;
    std::unique_ptr<FILE, FileCloser> file(platform::OpenFile(name, "rb"));
    FILE* stream = file.get();
    IMAGE_CHECK(stream != NULL);

    unsigned char bytes[18];
    if (std::fread(bytes, 1, sizeof(bytes), stream) != sizeof(bytes)) IMAGE_ERROR(name + " - file corrupted");
    const TgaHeader header = ParseHeader(bytes);
    const int type = header.imageType;
    if ((type == 1 || type == 9) && !(header.colourMapType == 1 && header.colourMapEntryBits == 24))
        IMAGE_ERROR("Only 24bit paletted images are supported.");
    if (type != 1 && type != 2 && type != 3 && type != 9 && type != 10 && type != 11)
        IMAGE_ERROR("Unsupported image type.");
    if (header.pixelDepth != 24 && header.pixelDepth != 32) IMAGE_ERROR("Unsupported image depth.");
    // Colour-mapped and grey pictures are never 24 or 32 bits a pixel in practice; only
    // true-colour data is decoded.
    if (type != 2 && type != 10) IMAGE_ERROR("Unsupported image type.");

    const int width = header.width;
    const int height = header.height;
    IMAGE_CHECK(1 <= height && height <= MAX_ROWS);
    IMAGE_CHECK(1 <= width && width <= MAX_SQUARE / height);

    // The identifier and a colour map (allowed even for true-colour pictures) precede the pixels.
    long skip = header.identifierLength;
    if (header.colourMapType == 1) skip += long(header.colourMapLength) * ((header.colourMapEntryBits + 7) / 8);
    if (skip > 0 && std::fseek(stream, skip, SEEK_CUR) != 0) IMAGE_ERROR(name + " - file corrupted");

    unsigned char* pixels = SharedImageBuffer();
    const size_t count = size_t(width) * size_t(height);
    const int bytesPerPixel = header.pixelDepth / 8;
    if (type == 10) {
        if (!ReadTgaRle(pixels, width, height, header.pixelDepth, stream)) IMAGE_ERROR(name + " - file corrupted");
    } else if (bytesPerPixel == 4) {
        if (std::fread(pixels, 4, count, stream) != count) IMAGE_ERROR(name + " - file corrupted");
    } else {
        unsigned char* packed = DecodeBuffer();
        if (std::fread(packed, 3, count, stream) != count) IMAGE_ERROR(name + " - file corrupted");
        for (size_t i = 0; i < count; ++i) StorePixel(pixels + i * 4, packed + i * 3, 3);
    }
    int descriptor = header.descriptor;
    if (bytesPerPixel == 4 && ExtensionSaysNoAlpha(stream)) descriptor &= ~DESCRIPTOR_ALPHA_BITS;
    ApplyDescriptor(pixels, width, height, bytesPerPixel, descriptor);
    _image->width = width;
    _image->height = height;
    _image->components = 4;
    return true;
}
