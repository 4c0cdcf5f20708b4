#include "FuzzSupport.h"
#include "core/report/ReportError.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/RenderDevice.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The fuzz folder with the font picture "font.png", a clear 64 x 32 RGBA picture.
const std::string& Folder() {
    static std::string path = [] {
        const std::string folder = FuzzFolder();
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = 64;
        image.height = 32;
        image.format = PNG_FORMAT_RGBA;
        std::vector<uint8_t> pixels(64 * 32 * 4, 0);
        if (!png_image_write_to_file(&image, (folder + "font.png").c_str(), 0, pixels.data(), 0, nullptr)) std::abort();
        return folder;
    }();
    return path;
}

}  // namespace

// Any bytes as the metrics of a font: lines that fail their checks are reported and left out, so
// the registered font holds only glyphs inside its picture, and text measures and builds from it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetErrorSink(&IgnoreReport);
    WriteFuzzInput(Folder() + "font.txt", data, size);
    BitmapFont font("font", 1, -1, Folder());
    RenderDevice device;
    device.RegisterFont(font);
    const DeviceFont& registered = *device.GetFont("font");
    for (const CharInfo& glyph : registered.chars)
        if (glyph.u1 < 0 || glyph.u2 > 1 || glyph.v1 < 0 || glyph.v2 > 1) std::abort();
    device.GetFontStringWidth(std::string(reinterpret_cast<const char*>(data), size), "font");
    return 0;
}
