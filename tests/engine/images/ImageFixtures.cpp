/*
 * Builds test inputs in memory: PNGs through libpng with a write callback that appends to a
 * std::string, JPEGs through libjpeg's memory destination, and TGA headers and ustar tar archives
 * byte by byte. A reference JPEG decode gives the samples that loaders are compared against.
 * PatternPng and PatternJpeg both draw from PatternPixel, so a decoded picture can be checked
 * pixel by pixel.
 */
#include "engine/images/ImageFixtures.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>

namespace fixtures {

// The uint8_t casts wrap each channel modulo 256; e.g. (3, 2) gives blue 133, green 157, red 155,
// alpha 220.
Bgra PatternPixel(int x, int y) {
    return Bgra{
        uint8_t(x * 37 + y * 11), uint8_t(x * 5 + y * 71), uint8_t(200 - x * 13 - y * 3), uint8_t(255 - (x + y) * 7)};
}

namespace {
// libpng's write callback: the io pointer is the std::string given to png_set_write_fn, and each
// piece of output is appended to it.
void AppendBytes(png_structp png, png_bytep data, size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void Flush(png_structp) {}
}  // namespace

std::string EncodePng(const PngPicture& picture) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by longjmp back to this point; the structs are freed and the failure
    // becomes an exception.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("png encode failed");
    }
    png_set_write_fn(png, &out, &AppendBytes, &Flush);
    // Raises libpng's width and height limits to their maximum so the encoder accepts any size a
    // test asks for.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), picture.bitDepth,
        picture.colourType, picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // Palette bytes are taken three at a time and a trailing one or two are ignored, e.g. 7 bytes
    // give 2 colours.
    for (size_t i = 0; i + 2 < picture.palette.size(); i += 3)
        palette.push_back(png_color{picture.palette[i], picture.palette[i + 1], picture.palette[i + 2]});
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
    png_color_16 grey{};
    if (!picture.paletteAlpha.empty())
        png_set_tRNS(png, info, picture.paletteAlpha.data(), int(picture.paletteAlpha.size()), nullptr);
    if (picture.transparentGrey >= 0) {
        grey.gray = png_uint_16(picture.transparentGrey);
        png_set_tRNS(png, info, nullptr, 0, &grey);
    }
    png_text text{};
    // png_text takes non-const char pointers, so key and text sit in local arrays that live until
    // png_write_info has used them.
    char key[] = "Comment", value[] = "a picture drawn by a test";
    if (picture.textChunk) {
        text.compression = PNG_TEXT_COMPRESSION_NONE;
        text.key = key;
        text.text = value;
        png_set_text(png, info, &text, 1);
    }
    png_write_info(png, info);
    // Row pointers are spaced by libpng's row size for this header, so rows must hold height times
    // rowBytes; e.g. the 5-wide 8-bit palette picture has 5 bytes a row, 15 for 3 rows.
    const size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_bytep> rows;
    for (int y = 0; y < picture.height; ++y)
        rows.push_back(const_cast<png_bytep>(picture.rows.data()) + size_t(y) * rowBytes);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string EncodeRgbaPng(int width, int height, const std::vector<uint8_t>& rows) {
    PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    picture.rows = rows;
    return EncodePng(picture);
}

std::string PatternPng(int width, int height) {
    std::vector<uint8_t> rows;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Bgra p = PatternPixel(x, y);
            // The pattern's Bgra is written in the red, green, blue, alpha order that an RGBA PNG
            // row uses.
            rows.insert(rows.end(), {p.r, p.g, p.b, p.a});
        }
    return EncodeRgbaPng(width, height, rows);
}

std::string EncodeJpeg(
    int width, int height, int components, const std::vector<uint8_t>& samples, int quality, bool progressive) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest allocates and grows buffer and sets size once compression finishes; the bytes
    // are copied out and the buffer released with free.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // The TRUE argument keeps the quantization tables within baseline limits.
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Each scanline starts width times components bytes after the one before it.
        JSAMPROW row = const_cast<JSAMPROW>(samples.data()) + size_t(cinfo.next_scanline) * size_t(width * components);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

std::string PatternJpeg(int width, int height, bool progressive) {
    std::vector<uint8_t> samples;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Bgra p = PatternPixel(x, y);
            // JPEG has no alpha, so only red, green and blue of the pattern are kept.
            samples.insert(samples.end(), {p.r, p.g, p.b});
        }
    return EncodeJpeg(width, height, 3, samples, 95, progressive);
}

std::string GreyJpeg(int width, int height, uint8_t level) {
    return EncodeJpeg(width, height, 1, std::vector<uint8_t>(size_t(width) * size_t(height), level), 100);
}

// Decodes with libjpeg's default output settings and returns the size and component count through
// the reference arguments.
std::vector<uint8_t> ReferenceJpegDecode(const std::string& bytes, int& width, int& height, int& components) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), (unsigned long)bytes.size());
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    width = int(cinfo.output_width);
    height = int(cinfo.output_height);
    components = cinfo.output_components;
    std::vector<uint8_t> out(size_t(width) * size_t(height) * size_t(components));
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.data() + size_t(cinfo.output_scanline) * size_t(width * components);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return out;
}

// Byte 2 holds the image type, bytes 12 to 15 width and height little-endian (300 gives 44 and 1),
// byte 16 the bits per pixel, and byte 17 the descriptor with 8 alpha bits for 32-bit pictures.
std::string TgaHeader(int imageType, int width, int height, int depth) {
    std::string h(18, '\0');
    h[2] = char(imageType);
    h[12] = char(width & 255);
    h[13] = char(width >> 8);
    h[14] = char(height & 255);
    h[15] = char(height >> 8);
    h[16] = char(depth);
    h[17] = char(depth == 32 ? 8 : 0);
    return h;
}

std::string TarHeader(const std::string& name, size_t size) {
    std::string header(512, '\0');
    // The name field holds at most 100 bytes; longer names are cut.
    std::memcpy(&header[0], name.data(), name.size() < 100 ? name.size() : 100);
    std::snprintf(&header[100], 8, "%07o", 0644);
    // The size is 11 octal digits plus a terminator, e.g. 1000 bytes becomes 00000001750.
    std::snprintf(&header[124], 12, "%011lo", (unsigned long)size);
    // Type '0' marks a plain file and '5' a folder.
    header[156] = name.empty() || name.back() != '/' ? '0' : '5';
    std::memcpy(&header[257], "ustar", 5);
    return header;
}

std::string Tar(const std::vector<std::pair<std::string, std::string>>& entries, bool endBlocks) {
    std::string out;
    for (const auto& entry : entries) {
        out += TarHeader(entry.first, entry.second.size());
        out += entry.second;
        // Pads each entry's data to a 512-byte boundary: a 1000-byte entry gets 24 zero bytes, a
        // 512-byte one none.
        out.append((512 - entry.second.size() % 512) % 512, '\0');
    }
    // Two zero blocks mark the end of the archive; endBlocks false leaves them off.
    if (endBlocks) out.append(1024, '\0');
    return out;
}

}  // namespace fixtures
