/*
 * Builds the screensaver preview by laying drawn plants and fish over a small underwater scene,
 * then writes the picture's colours as text. Over blends colour only and never writes the alpha
 * byte, so DrawScreensaverPreview sets every alpha to 255 once all layers are in place.
 * WritePreviewInclude drops alpha and writes one text line per pixel row.
 */
#include "ScreensaverPictures.h"

#include "Pictures.h"

#include <fstream>
#include <stdexcept>

namespace assetgen {

namespace {

// Lays a picture with alpha over an opaque one, its top-left corner at (left, top).
void Over(Picture& under, const Picture& over, int left, int top) {
    for (int y = 0; y < over.height; ++y)
        for (int x = 0; x < over.width; ++x) {
            const int ux = left + x, uy = top + y;
            // Pixels falling outside the picture underneath are skipped, so a layer may hang off
            // any edge.
            if (ux < 0 || uy < 0 || ux >= under.width || uy >= under.height) continue;
            const uint8_t* from = over.Pixel(x, y);
            uint8_t* to = under.Pixel(ux, uy);
            // Weights by the layer's alpha out of 255 and adds 127 before the integer division;
            // e.g. from 200, alpha 128, under 100 gives 38427 / 255 = 150.
            for (int c = 0; c < 3; ++c) to[c] = uint8_t((from[c] * from[3] + to[c] * (255 - from[3]) + 127) / 255);
        }
}

}  // namespace

Picture DrawScreensaverPreview() {
    Picture preview = DrawUnderwaterScene(152, 112, 5, true);
    Over(preview, DrawPlant(28, 60, 5, 11), 8, 52);
    Over(preview, DrawPlant(24, 48, 4, 12), 118, 64);
    Over(preview, DrawFish(56, 28, {{1.0, 0.55, 0.1}, {1.0, 0.95, 0.9}}), 30, 26);
    Over(preview, DrawFish(40, 20, {{0.2, 0.45, 1.0}, {1.0, 0.9, 0.2}}), 88, 60);
    // Over left each pixel's alpha as the scene had it; this makes the whole preview opaque.
    for (int y = 0; y < preview.height; ++y)
        for (int x = 0; x < preview.width; ++x) preview.Pixel(x, y)[3] = 255;
    return preview;
}

void WritePreviewInclude(const std::string& path, const Picture& picture) {
    std::ofstream file(path, std::ios::binary);
    file << "// Made by tools/assetgen: the screensaver preview, " << picture.width << " x " << picture.height
         << ", red, green, blue, rows top first.\n";
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.Pixel(x, y);
            // Every value, the last included, is followed by a comma, which a C brace initializer
            // accepts.
            file << int(p[0]) << ',' << int(p[1]) << ',' << int(p[2]) << ',';
        }
        file << '\n';
    }
    file.close();
    // Checked after close so that a file that failed to open or a flush that failed still throws.
    if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace assetgen
