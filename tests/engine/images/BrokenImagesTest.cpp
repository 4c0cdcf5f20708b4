/*
 * Feeds the image loaders and the archive loader cut-off and byte-spoilt copies of valid PNG,
 * JPEG, TGA and tar data. A load with no report must give positive dimensions within MAX_SQUARE,
 * and no load may produce more than one report.
 */
#include "engine/images/ImageTestSupport.h"

#include <png.h>

// Every loader meets cut and spoilt copies of good files. None may crash, hang or read outside
// its input (the sanitizers watch); each load ends either with a picture and no report or with
// exactly one report.
namespace {

// Gives up to 13 prefixes, dropping cuts at or past the end, plus 48 spoilt copies, all derived
// deterministically from the good bytes, so a failing mutation index can be reproduced.
std::vector<std::string> Mutations(const std::string& good) {
    std::vector<std::string> out;
    const size_t cuts[] = {0, 1, 7, 8, 9, 12, 17, 18, 33, 64, good.size() / 3, good.size() / 2, good.size() - 1};
    for (size_t cut : cuts)
        if (cut < good.size()) out.push_back(good.substr(0, cut));
    for (unsigned k = 1; k <= 48; ++k) {
        std::string spoilt = good;
        // Headers are where sizes and kinds live: spoil them more often than the data.
        size_t at = (k % 2) ? (k * 5) % std::min<size_t>(good.size(), 40) : (k * 7919u) % good.size();
        // For k from 1 to 48, k*37+1 is never a multiple of 256, so each XOR changes the byte.
        spoilt[at] = char(uint8_t(spoilt[at]) ^ uint8_t(k * 37 + 1));
        // Every third mutation also sets the following byte to 0xFF, wrapping to the start at the
        // end of the file.
        if (k % 3 == 0) spoilt[(at + 1) % good.size()] = char(0xFF);
        out.push_back(spoilt);
    }
    return out;
}

class BrokenImagesTest : public ImageTest {
protected:
    // Each mutation is written under the same name, loaded, then measured with GetImageInfo; the
    // reports are cleared only after both calls, so the one-report limit covers Load alone.
    void LoadEach(const std::string& name, const std::string& good) {
        int index = 0;
        for (const std::string& bytes : Mutations(good)) {
            SCOPED_TRACE(name + " mutation " + std::to_string(index++));
            dir.Write(name, bytes);
            Image image;
            ImageLoader::Load(image, dir.File(name));
            if (reports.Count() == 0) {
                EXPECT_GT(image.width, 0);
                EXPECT_GT(image.height, 0);
                // The product is taken in size_t so that a spoilt header with huge sizes cannot
                // overflow it.
                EXPECT_LE(size_t(image.width) * size_t(image.height), size_t(MAX_SQUARE));
            }
            EXPECT_LE(reports.Count(), 1u);
            Image info;
            ImageLoader::GetImageInfo(dir.File(name), info);
            reports.Clear();
        }
    }
};

}  // namespace

TEST_F(BrokenImagesTest, NoBrokenPictureCrashesTheLoaders) {
    fixtures::PngPicture palette;
    palette.width = 5;
    palette.height = 3;
    palette.colourType = PNG_COLOR_TYPE_PALETTE;
    palette.rows.assign(15, 1);
    palette.palette = {1, 2, 3, 4, 5, 6};
    palette.paletteAlpha = {9};
    palette.interlaced = true;
    std::string rle = fixtures::TgaHeader(10, 6, 4, 32);
    // In TGA run-length data, 0x83 is a run flag with count 3, i.e. 4 copies of the following
    // 4-byte pixel; six packets fill all 24 pixels of the 6 by 4 picture.
    for (int i = 0; i < 6; ++i) rle += char(0x83) + std::string("\x10\x20\x30\x40", 4);

    LoadEach("a.png", fixtures::PatternPng(16, 9));
    LoadEach("b.png", fixtures::EncodePng(palette));
    LoadEach("c.jpg", fixtures::PatternJpeg(24, 16));
    LoadEach("d.jpg", fixtures::PatternJpeg(24, 16, true));
    // Type 2 is uncompressed true colour: 6 by 4 pixels at 4 bytes each is 96 bytes of data.
    LoadEach("e.tga", fixtures::TgaHeader(2, 6, 4, 32) + std::string(6 * 4 * 4, '\x55'));
    LoadEach("f.tga", rle);
}

TEST_F(BrokenImagesTest, NoBrokenArchiveCrashesTheLoaders) {
    const std::string good =
        fixtures::Tar({{"p.png", fixtures::PatternPng(8, 8)}, {"j.jpg", fixtures::PatternJpeg(8, 8)}});
    int index = 0;
    for (const std::string& bytes : Mutations(good)) {
        SCOPED_TRACE("archive mutation " + std::to_string(index++));
        // Each spoilt archive is loaded and both entry names are looked up through it; a name a
        // damaged archive cannot give just adds reports, which are cleared each round.
        PackLoader::Instance().Load(dir.Write("textures.tar", bytes));
        for (const char* name : {"p.png", "j.jpg"}) {
            Image image;
            ImageLoader::Load(image, name);
            ImageLoader::GetImageInfo(name, image);
        }
        reports.Clear();
    }
}
