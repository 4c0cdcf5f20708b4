#include "engine/images/BgraRows.h"
#include "engine/images/ImageLoadFailure.h"
#include "engine/images/ImageLoader.h"
#include "engine/files/Log.h"
#include "engine/images/PackLoader.h"
#include "engine/images/SharedImageBuffer.h"
#include "platform/files/Files.h"

#include <csetjmp>
#include <cstring>

#include <png.h>

namespace {

enum class PngResult { Ok, LibraryError, HeightOutOfBounds, WidthOutOfBounds, NotFourBytes };

// libpng reports errors through a callback that must not return; it leaves by longjmp to the
// decode below, and the failure is reported once libpng's structures are released.
void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Benign problems (an unusual iCCP profile, say) do not spoil the picture.
void PngWarning(png_structp, png_const_charp message) {
    Log::Write(CurrentImageName() + " - " + (message ? message : ""));
}

png_bytep rowPointers[MAX_ROWS];

// Holds nothing that needs destruction, so the longjmp from libpng's callbacks leaves it safely.
PngResult DecodePng(png_structp png, png_infop info, int& width, int& height) {
    if (setjmp(png_jmpbuf(png))) return PngResult::LibraryError;
    png_set_sig_bytes(png, 8);
    // libpng's own width limit (a million) is below the widest picture the buffer holds; the
    // bounds below are the ones that count.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_read_info(png, info);
    png_uint_32 pngWidth = 0, pngHeight = 0;
    int bitDepth = 0, colourType = 0;
    png_get_IHDR(png, info, &pngWidth, &pngHeight, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    if (!(1 <= pngHeight && pngHeight <= png_uint_32(MAX_ROWS))) return PngResult::HeightOutOfBounds;
    if (!(1 <= pngWidth && pngWidth <= png_uint_32(MAX_SQUARE) / pngHeight)) return PngResult::WidthOutOfBounds;
    width = int(pngWidth);
    height = int(pngHeight);

    // Every kind of PNG ends as blue, green, red, alpha: palettes and low-depth grey expand,
    // a tRNS chunk becomes alpha, grey becomes colour, and what still lacks alpha gets 255.
    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    png_set_strip_16(png);
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    // Rows read one at a time are reordered here while they are still in the cache, in one pass
    // where libpng would make two; interlaced pictures need libpng's whole-picture read.
    if (interlaced) {
        if (!(colourType & PNG_COLOR_MASK_ALPHA) && !hasTransparency) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        png_set_bgr(png);
        png_set_interlace_handling(png);
    }
    double fileGamma = 0.45455;
    png_get_gAMA(png, info, &fileGamma);
    png_set_gamma(png, 2.2, fileGamma);
    png_read_update_info(png, info);
    const int channels = png_get_channels(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    if (interlaced ? rowBytes != size_t(width) * 4
                   : (channels != 3 && channels != 4) || rowBytes != size_t(width) * size_t(channels))
        return PngResult::NotFourBytes;

    // The first PNG row is the top of the picture: it goes to the last buffer row.
    unsigned char* pixels = SharedImageBuffer();
    const size_t stride = size_t(width) * 4;
    if (interlaced) {
        for (int row = 0; row < height; ++row) rowPointers[row] = pixels + size_t(height - 1 - row) * stride;
        png_read_image(png, rowPointers);
        return PngResult::Ok;
    }
    // One RGB row (at most 3 x MAX_SQUARE bytes) leaves the decode buffer room to spare for the
    // expansion's reads past the row.
    unsigned char* scratch = DecodeBuffer();
    for (int row = 0; row < height; ++row) {
        unsigned char* to = pixels + size_t(height - 1 - row) * stride;
        if (channels == 4) {
            png_read_row(png, to, nullptr);
            BgraRows::SwapRedAndBlue(to, width);
        } else {
            png_read_row(png, scratch, nullptr);
            BgraRows::ExpandRgb(scratch, to, width);
        }
    }
    return PngResult::Ok;
}

}  // namespace

bool ImageLoader::LoadPng() {
    const std::string name = _filename;
    CurrentImageName() = name;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &PngError, &PngWarning);
    if (!png) IMAGE_ERROR(name + " - cannot create structure for reading");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        IMAGE_ERROR(name + " - cannot create info struct");
    }

    FILE* file = nullptr;
    PackLoader& pack = PackLoader::Instance();
    if (pack.IsLoaded() && pack.Find(name)) {
        png_set_read_fn(png, nullptr, &PackLoader::PngReadCallback);
    } else {
        file = platform::OpenFile(name, "rb");
        unsigned char signature[8];
        bool signatureOk = file && std::fread(signature, 1, 8, file) == 8 && png_sig_cmp(signature, 0, 8) == 0;
        if (!signatureOk) {
            png_destroy_read_struct(&png, &info, nullptr);
            if (!file) IMAGE_ERROR("Cannot open file " + name);
            std::fclose(file);
            IMAGE_ERROR(name + " - invalid png signature");
        }
        png_init_io(png, file);
    }

    int width = 0, height = 0;
    PngResult result = DecodePng(png, info, width, height);
    png_destroy_read_struct(&png, &info, nullptr);
    if (file) std::fclose(file);

    switch (result) {
        case PngResult::Ok:
            break;
        case PngResult::LibraryError:
            IMAGE_ERROR(name + " - file corrupted");
        case PngResult::HeightOutOfBounds:
            IMAGE_CHECK_FAILED("1 <= height && height <= MAX_ROWS");
        case PngResult::WidthOutOfBounds:
            IMAGE_CHECK_FAILED("1 <= width && width <= MAX_SQUARE / height");
        case PngResult::NotFourBytes:
            IMAGE_CHECK_FAILED("row_bytes == width * 4");
    }
    _image->width = width;
    _image->height = height;
    _image->components = 4;
    _image->alphaChannel = true;
    return true;
}
