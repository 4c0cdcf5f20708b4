/*
 * Writes Pictures to disk as PNG, JPEG or run-length TGA, and adds a plain text writer and a
 * helper that turns a picture's alpha into an opaque grey image. The PNG and JPEG writers feed
 * libpng or libjpeg a FILE from OpenForWriting. Its unique_ptr closes the file on any exception,
 * while Close hands it back and reports an fclose failure. Rows are read through Pixel(x, y) as
 * four bytes per pixel in red, green, blue, alpha order. Both libraries report errors by longjmp,
 * and the writers turn those jumps into std::runtime_error.
 */
#include "Picture.h"

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>

namespace assetgen {

namespace {

// The deleter skips a null handle, so a failed open or a released file is never closed twice.
struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

File OpenForWriting(const std::string& path) {
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) throw std::runtime_error("cannot write " + path);
    return f;
}

void Close(File& f, const std::string& path) {
    // Releasing first means the deleter will not close the file again, whether or not fclose
    // succeeds.
    FILE* raw = f.release();
    if (std::fclose(raw) != 0) throw std::runtime_error("cannot finish " + path);
}

}  // namespace

void WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    if (!file) throw std::runtime_error("cannot write " + path);
}

void WritePng(const std::string& path, const Picture& picture) {
    File f = OpenForWriting(path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("libpng cannot start for " + path);
    }
    // libpng jumps back here on any later error. The structs are destroyed, the exception unwinds,
    // and f's deleter closes the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed on " + path);
    }
    png_init_io(png, f.get());
    // A fixed level keeps the bytes the same from run to run; no time chunk is ever written.
    png_set_compression_level(png, 9);
    // Eight bits per channel, RGBA, not interlaced, matching the four-byte pixels handed over row
    // by row.
    png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Each row is passed straight from the picture's memory. The const_cast is needed only because
    // png_write_row takes a non-const pointer.
    for (int y = 0; y < picture.height; ++y) png_write_row(png, const_cast<png_bytep>(picture.Pixel(0, y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    Close(f, path);
}

namespace {

// manager must be the first member, so the err pointer libjpeg passes back can be cast to the
// whole JpegError.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// This replaces libjpeg's default error_exit with a jump back into WriteJpeg.
void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

}  // namespace

void WriteJpeg(const std::string& path, const Picture& picture, int quality, bool grey) {
    File f = OpenForWriting(path);
    const int components = grey ? 1 : 3;
    // A single scan-line buffer of width × components bytes is reused for every row.
    std::vector<uint8_t> row(size_t(picture.width) * size_t(components));
    jpeg_compress_struct cinfo;
    JpegError error;
    cinfo.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnJpegError;
    // The jump target is set before jpeg_create_compress, so an error in any later libjpeg call
    // lands here.
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&cinfo);
        throw std::runtime_error("libjpeg failed on " + path);
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f.get());
    cinfo.image_width = JDIMENSION(picture.width);
    cinfo.image_height = JDIMENSION(picture.height);
    cinfo.input_components = components;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the colour space must be set first;
    // jpeg_set_quality has to follow it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            for (int c = 0; c < components; ++c) row[size_t(x * components + c)] = picture.Pixel(x, y)[c];
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Close(f, path);
}

void WriteTgaRle(const std::string& path, const Picture& picture) {
    std::vector<uint8_t> out;
    // The header gives image type 10 (run-length true colour), width and height as 16-bit
    // little-endian values, and 32 bits per pixel. For example, width 800 is stored as 0x20, 0x03.
    const uint8_t header[18] = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(picture.width & 0xFF),
        uint8_t(picture.width >> 8), uint8_t(picture.height & 0xFF), uint8_t(picture.height >> 8), 32,
        8 /* eight alpha bits, origin bottom left */};
    out.assign(header, header + 18);

    // Pixels in file order: bottom row first, blue, green, red, alpha. Packets run across row
    // ends on purpose; the format allows it and the reader must cope.
    std::vector<uint32_t> pixels;
    pixels.reserve(size_t(picture.width) * size_t(picture.height));
    for (int y = picture.height - 1; y >= 0; --y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.Pixel(x, y);
            // Packing into a little-endian word lets put emit blue, green, red, alpha in that
            // order.
            pixels.push_back(uint32_t(p[2]) | uint32_t(p[1]) << 8 | uint32_t(p[0]) << 16 | uint32_t(p[3]) << 24);
        }
    auto put = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    size_t i = 0;
    while (i < pixels.size()) {
        size_t run = 1;
        while (i + run < pixels.size() && run < 128 && pixels[i + run] == pixels[i]) ++run;
        if (run >= 2) {
            out.push_back(uint8_t(0x80 | (run - 1)));
            put(pixels[i]);
            i += run;
            continue;
        }
        size_t raw = 1;  // literal pixels up to the next pair of equal ones
        // A raw packet stops before a pair of equal pixels so the pair can start a run, and holds
        // at most 128 pixels. Its header is raw − 1 with the high bit clear.
        while (i + raw < pixels.size() && raw < 128 &&
               !(i + raw + 1 < pixels.size() && pixels[i + raw] == pixels[i + raw + 1]))
            ++raw;
        out.push_back(uint8_t(raw - 1));
        for (size_t k = 0; k < raw; ++k) put(pixels[i + k]);
        i += raw;
    }
    // The whole file is built in memory first and written in one fwrite.
    File f = OpenForWriting(path);
    if (std::fwrite(out.data(), 1, out.size(), f.get()) != out.size()) throw std::runtime_error("cannot write " + path);
    Close(f, path);
}

// Alpha is copied into all three colour channels with full opacity, so transparent areas become
// black and opaque ones white.
Picture AlphaAsGrey(const Picture& picture) {
    Picture grey(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t a = picture.Pixel(x, y)[3];
            uint8_t* g = grey.Pixel(x, y);
            g[0] = g[1] = g[2] = a;
            g[3] = 255;
        }
    return grey;
}

}  // namespace assetgen
