/*
 * Decodes PNG, JPEG and TGA files into one DecodedImage shape: top-row-first RGBA bytes plus the
 * channel count the file stores. Each reader reports failure through the error text instead of
 * throwing. The JPEG reader sends libjpeg's fatal errors through a longjmp back into ReadJpeg, so
 * its cleanup happens in one place.
 */
#include "ImageFiles.h"
#include "GameFolder.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace gamefolder {

DecodedImage ReadPng(const std::string& path) {
    DecodedImage image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        image.error = path + ": " + png.message;
        return image;
    }
    image.width = int(png.width);
    image.height = int(png.height);
    // The channel count is read from the stored format before that format is replaced. So
    // components describes the file, while the pixels are still requested as RGBA.
    image.components = int(PNG_IMAGE_SAMPLE_CHANNELS(png.format));
    png.format = PNG_FORMAT_RGBA;
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) image.error = path + ": " + png.message;
    png_image_free(&png);
    return image;
}

namespace {

// The libjpeg error manager comes first, so the pointer libjpeg holds to it can be cast back to
// the whole struct.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default exit: it formats the message into the struct and jumps back to the
// setjmp in ReadJpeg, never returning to libjpeg.
void OnJpegError(j_common_ptr info) {
    JpegError* error = reinterpret_cast<JpegError*>(info->err);
    info->err->format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

}  // namespace

DecodedImage ReadJpeg(const std::string& path) {
    DecodedImage image;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        image.error = "cannot open " + path;
        return image;
    }
    std::vector<uint8_t> row;  // before setjmp, so a jump back never skips its construction
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnJpegError;
    // This branch is reached again only through OnJpegError. Destroying the decompressor and
    // closing the file here covers a failure at any later step.
    if (setjmp(error.jump)) {
        image.error = path + ": " + error.message;
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        return image;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    image.width = int(info.output_width);
    image.height = int(info.output_height);
    image.components = info.output_components;
    // Every byte starts at 255, so alpha stays opaque since JPEG has none. Only the first three
    // bytes of each pixel are overwritten below.
    image.rgba.assign(size_t(image.width) * size_t(image.height) * 4, 255);
    row.resize(size_t(image.width) * size_t(image.components));
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        // A one-component grey row copies its single sample into red, green and blue. A
        // three-component row is copied channel by channel.
        for (int x = 0; x < image.width; ++x)
            for (int c = 0; c < 3; ++c)
                image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4 + size_t(c)] =
                    row[size_t(x * image.components + (image.components == 3 ? c : 0))];
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return image;
}

DecodedImage ReadTga(const std::string& path) {
    DecodedImage image;
    const std::string bytes = ReadAll(path);
    auto byte = [&bytes](size_t i) { return uint8_t(bytes[i]); };
    if (bytes.size() < 18) {
        image.error = path + ": shorter than a TGA header";
        return image;
    }
    // The image type is at byte 2, width and height are little-endian at bytes 12 to 15, and bits
    // per pixel is at byte 16.
    const int type = byte(2), depth = byte(16);
    image.width = byte(12) | byte(13) << 8;
    image.height = byte(14) | byte(15) << 8;
    image.components = depth / 8;
    if ((type != 2 && type != 10) || depth != 32 || image.width == 0 || image.height == 0) {
        image.error = path + ": not a 32-bit true-colour TGA (type " + std::to_string(type) + ", depth " +
                      std::to_string(depth) + ")";
        return image;
    }
    const size_t pixels = size_t(image.width) * size_t(image.height);
    std::vector<uint8_t> bgra;
    // Pixel data starts after the 18-byte header plus the image ID, whose length is byte 0.
    size_t at = 18 + byte(0);
    auto take = [&](size_t count) {
        if (at + count > bytes.size()) return false;
        bgra.insert(bgra.end(), bytes.begin() + long(at), bytes.begin() + long(at + count));
        at += count;
        return true;
    };
    if (type == 2) {
        if (!take(pixels * 4)) image.error = path + ": pixel data ends early";
    } else {
        while (bgra.size() < pixels * 4 && image.error.empty()) {
            if (at >= bytes.size()) {
                image.error = path + ": run-length data ends early";
                break;
            }
            const uint8_t packet = byte(at++);
            // The low seven bits hold the count minus one, so a packet covers 1 to 128 pixels. For
            // example, 0x83 is a run of 4 copies of one pixel, and 0x03 is 4 literal pixels.
            const size_t count = size_t(packet & 0x7F) + 1;
            if (bgra.size() + count * 4 > pixels * 4)
                image.error = path + ": a packet runs past the picture";
            else if (packet & 0x80) {
                const size_t first = bgra.size();
                if (!take(4)) image.error = path + ": run-length data ends early";
                for (size_t k = 1; k < count && image.error.empty(); ++k)
                    bgra.insert(bgra.end(), bgra.begin() + long(first), bgra.begin() + long(first + 4));
            } else if (!take(count * 4)) {
                image.error = path + ": run-length data ends early";
            }
        }
    }
    if (!image.error.empty()) return image;
    image.rgba.resize(pixels * 4);
    for (int y = 0; y < image.height; ++y)  // file rows run bottom first
        for (int x = 0; x < image.width; ++x) {
            // Row y of the result comes from file row height - 1 - y. Swapping bytes 0 and 2 turns
            // BGRA into RGBA.
            const uint8_t* s = &bgra[(size_t(image.height - 1 - y) * size_t(image.width) + size_t(x)) * 4];
            uint8_t* d = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
            d[0] = s[2], d[1] = s[1], d[2] = s[0], d[3] = s[3];
        }
    return image;
}

}  // namespace gamefolder
