#include "FuzzSupport.h"
#include "animation/movies/resources/MovieEditorResMgr.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "engine/render/BitmapFont.h"
#include "engine/images/SharedImageBuffer.h"
#include "engine/render/RenderDevice.h"

#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The store the text walk reads "temp:ignoreSpaces" from, and the font "movie": the printable
// ASCII characters as opaque blocks 7 wide in cells of 16 x 16 (ascent 12, descent 4).
void Prepare() {
    const std::string folder = FuzzFolder();
    PermanentStorage::SetStorageFilePath(folder + "Storage.xml");
    PermanentStorage::SetDefaultFilePath(folder + "StorageDefault.xml");
    const std::string defaults = "<Storage><Globals/><Player name=\"Fuzz\"/><ActivePlayer name=\"Fuzz\"/></Storage>";
    WriteFuzzInput(folder + "StorageDefault.xml", reinterpret_cast<const uint8_t*>(defaults.data()), defaults.size());
    PermanentStorage::Load();

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 256;
    image.height = 128;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(256 * 128 * 4, 0);
    std::string metrics = "ascent = 12\ndescent = 4\nheight = 16\nxOffset = 0\nyOffset = 0\nnumChars = 94\n";
    for (int code = 33; code <= 126; ++code) {
        const int x = (code - 33) % 16 * 16, y = (code - 33) / 16 * 16;
        for (int row = y; row < y + 16; ++row)
            for (int column = x; column < x + 7; ++column)
                for (int k = 0; k < 4; ++k) pixels[(size_t(row) * 256 + column) * 4 + k] = 255;
        metrics += "char = " + std::to_string(code) + "; A = 1; B = 7; C = 1; x = " + std::to_string(x) +
                   "; y = " + std::to_string(y + 11) + "; \n";
    }
    if (!png_image_write_to_file(&image, (folder + "movie.png").c_str(), 0, pixels.data(), 0, nullptr)) std::abort();
    WriteFuzzInput(folder + "movie.txt", reinterpret_cast<const uint8_t*>(metrics.data()), metrics.size());
    Render::device.RegisterFont(BitmapFont("movie", 1, -1, folder));
}

}  // namespace

// Any bytes as a movie text file: every "text" it holds is registered, laid out for a few widths
// and rendered with each alignment into a picture exactly as large as its layout says.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetErrorSink(&IgnoreReport);
    SetLineSink(&IgnoreReport);
    static const bool prepared = (Prepare(), true);
    (void)prepared;
    static const std::string file = FuzzFolder() + "texts.xml";
    WriteFuzzInput(file, data, size);
    movieEditorResMgr.Clear();
    movieEditorResMgr.LoadTextFiles({file, file});
    // The seeds name their texts "t" (and repeat it); an id the file lacks is only reported.
    for (const char* id : {"t", "t1", "t2", "t_t"}) {
        const ObjectSmartPointer<MovieEditorTextResource> text = movieEditorResMgr.GetText(id);
        if (text == NULL) continue;
        for (int width : {0, 40, 300})
            for (int align : {0, 1, 2}) {
                const OwnedRectangleTexture picture = text->Render(width, align);
                const int64_t w = text->GetTextWidth() + 10, h = text->GetTotalHeight();
                const bool fits = h > 0 && w * h <= MAX_SQUARE && h <= MAX_ROWS;
                const Rect made = picture->GetRectangle();
                if (fits ? (made.width != w || made.height != h) : (made.width != 0 || made.height != 0)) std::abort();
            }
    }
    movieEditorResMgr.Clear();
    return 0;
}
