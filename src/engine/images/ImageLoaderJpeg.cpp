/*
 * Decodes JPEG files, from the pack archive or from disk, into a caller's buffer or the shared
 * image buffer. DecodeJpeg points libjpeg's error callbacks at a longjmp, picks the data source
 * and runs DecodeRows, which checks the header's sizes and writes the rows bottom-up. Once the
 * decompressor is destroyed and the file closed, DecodeJpeg turns the result into a failure.
 * LoadJpeg decodes one colour file as blue, green, red, 255. LoadJpegWithAlpha decodes the colour
 * file, decodes the grey file into a second buffer, and then copies the grey bytes into the alpha
 * bytes.
 */
#include "engine/images/ImageLoadFailure.h"
#include "engine/images/ImageLoader.h"
#include "engine/images/PackLoader.h"
#include "engine/images/SharedImageBuffer.h"
#include "platform/files/Files.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace {

// Carries the kind of failure out of DecodeRows, so that it is reported only after the
// decompressor has been released.
enum class JpegResult { Ok, LibraryError, HeightOutOfBounds, WidthOutOfBounds, ComponentsOutOfBounds };

// libjpeg's fatal errors and its warnings (corrupt data, a premature end) leave the library by
// longjmp to the decode below; the failure is reported once the decompressor is destroyed.
struct JpegErrorManager {
    jpeg_error_mgr library;
    jmp_buf jump;
};

void JpegFatalError(j_common_ptr cinfo) { longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1); }

void JpegMessage(j_common_ptr cinfo, int level) {
    // A negative level is a warning, such as corrupt data, and it is treated as fatal. Trace
    // messages (level 0 and up) are dropped.
    if (level < 0) longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}

// Holds nothing that needs destruction, so the longjmp from libjpeg's callbacks leaves it safely.
JpegResult DecodeRows(jpeg_decompress_struct* cinfo, JpegErrorManager* errors, unsigned char* dest,
    ImageLoader::JpegOutput output, int& width, int& height, int& components) {
    // Re-arms the shared jump buffer in this frame, so an error in the header or in the scanlines
    // comes back here as LibraryError.
    if (setjmp(errors->jump)) return JpegResult::LibraryError;
    jpeg_read_header(cinfo, TRUE);
    // Checked before decompression starts, so a hostile size never reaches the allocator.
    if (!(1 <= cinfo->image_height && cinfo->image_height <= JDIMENSION(MAX_ROWS)))
        return JpegResult::HeightOutOfBounds;
    // Bounding the width by MAX_SQUARE / height keeps width * height within MAX_SQUARE without
    // multiplying.
    if (!(1 <= cinfo->image_width && cinfo->image_width <= JDIMENSION(MAX_SQUARE) / cinfo->image_height))
        return JpegResult::WidthOutOfBounds;
    jpeg_calc_output_dimensions(cinfo);
    // Read before the switch to BGRA, so a colour file still reports 3 even though 4 bytes a pixel
    // are written.
    components = cinfo->output_components;
    if (!(1 <= components && components <= 4)) return JpegResult::ComponentsOutOfBounds;
    if (output == ImageLoader::JpegOutput::Bgra && cinfo->out_color_space == JCS_RGB)
        cinfo->out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(cinfo);
    width = int(cinfo->output_width);
    height = int(cinfo->output_height);
    // Read after jpeg_start_decompress, so a BGRA output gives 4 bytes a pixel.
    const size_t stride = size_t(width) * size_t(cinfo->output_components);
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW rows[4];
        JDIMENSION count = cinfo->output_height - cinfo->output_scanline;
        if (count > 4) count = 4;
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = dest + size_t(height - 1 - int(cinfo->output_scanline + i)) * stride;
        // A read of zero rows would loop for ever, so it is treated as corruption.
        if (jpeg_read_scanlines(cinfo, rows, count) == 0) return JpegResult::LibraryError;
    }
    return JpegResult::Ok;
}

}  // namespace

bool ImageLoader::DecodeJpeg(
    const std::string& filename, unsigned char* dest, int& width, int& height, int& components, JpegOutput output) {
    IMAGE_CHECK(dest != NULL);
    // An embedded NUL would cut the path short when it is passed on as a C string.
    if (filename.find('\0') != std::string::npos) IMAGE_CHECK_FAILED("filename == filename.c_str()");
    CurrentImageName() = filename;

    JpegErrorManager errors;
    jpeg_decompress_struct cinfo;
    cinfo.err = jpeg_std_error(&errors.library);
    errors.library.error_exit = &JpegFatalError;
    errors.library.emit_message = &JpegMessage;
    // Catches errors raised while the decompressor is created and its source installed, before
    // DecodeRows re-arms the buffer.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        IMAGE_ERROR(filename + " - file corrupted");
    }
    jpeg_create_decompress(&cinfo);

    FILE* file = nullptr;
    PackLoader& pack = PackLoader::Instance();
    if (pack.IsLoaded() && pack.Find(filename)) {
        pack.InstallJpegSource(&cinfo);
    } else {
        file = platform::OpenFile(filename, "rb");
        if (!file) {
            jpeg_destroy_decompress(&cinfo);
            IMAGE_ERROR("Cannot open file " + filename);
        }
        jpeg_stdio_src(&cinfo, file);
    }

    JpegResult result = DecodeRows(&cinfo, &errors, dest, output, width, height, components);
    jpeg_destroy_decompress(&cinfo);
    // A close failure is reported only when the decode itself worked, so it never hides the
    // decode's own failure.
    if (file && std::fclose(file) != 0 && result == JpegResult::Ok) IMAGE_CHECK_FAILED("fclose(f) == 0");

    switch (result) {
        case JpegResult::Ok:
            return true;
        case JpegResult::LibraryError:
            IMAGE_ERROR(filename + " - file corrupted");
        case JpegResult::HeightOutOfBounds:
            IMAGE_CHECK_FAILED("1 <= height && height <= MAX_ROWS");
        case JpegResult::WidthOutOfBounds:
            IMAGE_CHECK_FAILED("1 <= width && width <= MAX_SQUARE / height");
        case JpegResult::ComponentsOutOfBounds:
            IMAGE_CHECK_FAILED("1 <= components && components <= 4");
    }
    return false;
}

bool ImageLoader::LoadJpeg() {
    int width = 0, height = 0, components = 0;
    if (!DecodeJpeg(_filename, SharedImageBuffer(), width, height, components, JpegOutput::Bgra)) return false;
    // Rejects grey JPEGs, which stay at 1 byte a pixel because the BGRA layout applies only to RGB
    // output.
    IMAGE_CHECK(components == 3);
    _image->width = width;
    _image->height = height;
    _image->components = 4;
    _image->alphaChannel = true;
    return true;
}

bool ImageLoader::LoadJpegWithAlpha(const std::string& colourName, const std::string& alphaName) {
    int width = 0, height = 0, components = 0;
    if (!DecodeJpeg(colourName, SharedImageBuffer(), width, height, components, JpegOutput::Bgra)) return false;
    IMAGE_CHECK(components == 3);
    _image->width = width;
    _image->height = height;

    // A separate buffer, so the grey pixels do not overwrite the colour pixels.
    unsigned char* grey = DecodeBuffer();
    if (!DecodeJpeg(alphaName, grey, width, height, components, JpegOutput::Native)) return false;
    IMAGE_CHECK(components == 1);
    IMAGE_CHECK(_image->width == width);
    IMAGE_CHECK(_image->height == height);

    unsigned char* pixels = SharedImageBuffer();
    const size_t count = size_t(width) * size_t(height);
    // Alpha is byte 3 of each four-byte pixel. Pixel 5 takes grey[5] at byte 23.
    for (size_t i = 0; i < count; ++i) pixels[i * 4 + 3] = grey[i];
    _image->components = 4;
    _image->alphaChannel = true;
    return true;
}
