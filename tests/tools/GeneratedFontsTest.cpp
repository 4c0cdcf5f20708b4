// The bitmap fonts in the run folder, checked against their pictures the way the game loads them.
#include "FontMetrics.h"
#include "GameFolder.h"
#include "ImageFiles.h"
#include "ResourceRefs.h"

#include <gtest/gtest.h>

using namespace gamefolder;

namespace {

struct LoadedFont {
    std::string name;
    DecodedImage picture;
    FontMetrics metrics;
    std::string error;
};

std::vector<LoadedFont> FontsOfTheResourceFile() {
    std::vector<LoadedFont> fonts;
    for (const FontRef& ref : CollectResourceRefs(GameDir(), "Resources.xml", "English").fonts) {
        LoadedFont font;
        font.name = ref.name;
        const std::string base = GameDir() + "/" + ref.folder + ref.name;
        font.picture = ReadPng(base + ".png");
        font.error = font.picture.error;
        if (font.error.empty())
            font.error =
                ParseFontMetrics(ReadAll(base + ".txt"), font.picture.width, font.picture.height, font.metrics);
        fonts.push_back(std::move(font));
    }
    return fonts;
}

bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

}  // namespace

TEST(GeneratedFonts, EveryFontOfTheResourceFileLoadsIntoItsPicture) {
    const auto fonts = FontsOfTheResourceFile();
    ASSERT_GE(fonts.size(), 2u);
    bool hasBoom = false;
    for (const LoadedFont& font : fonts) {
        SCOPED_TRACE(font.name);
        hasBoom |= font.name == "boom";  // the pause overlay prints with it
        EXPECT_EQ(font.error, "");
        EXPECT_TRUE(IsPowerOfTwo(font.picture.width) && IsPowerOfTwo(font.picture.height))
            << font.picture.width << " x " << font.picture.height;
    }
    EXPECT_TRUE(hasBoom);
}

TEST(GeneratedFonts, CarryAsciiLatin1AndTheNoBreakSpace) {
    for (const LoadedFont& font : FontsOfTheResourceFile()) {
        SCOPED_TRACE(font.name);
        ASSERT_EQ(font.error, "");
        for (int code = 33; code <= 126; ++code) EXPECT_NE(font.metrics.Find(code), nullptr) << code;
        for (int code = 160; code <= 255; ++code) EXPECT_NE(font.metrics.Find(code), nullptr) << code;
    }
}

// The cells the metrics name must hold the glyphs: every visible glyph has ink in its cell and no
// ink lies outside all cells (a cell placed on the wrong row or column breaks one of the two).
TEST(GeneratedFonts, InkLiesExactlyInTheGlyphCells) {
    for (const LoadedFont& font : FontsOfTheResourceFile()) {
        SCOPED_TRACE(font.name);
        ASSERT_EQ(font.error, "");
        const FontMetrics& m = font.metrics;
        std::vector<bool> covered(size_t(font.picture.width) * size_t(font.picture.height), false);
        for (const GlyphMetrics& g : m.glyphs) {
            int ink = 0;
            for (int y = m.CellTop(g); y < m.CellTop(g) + m.height; ++y)
                for (int x = m.CellLeft(g); x < m.CellLeft(g) + m.CellWidth(g); ++x) {
                    covered[size_t(y) * size_t(font.picture.width) + size_t(x)] = true;
                    ink += font.picture.Alpha(x, y) > 0;
                }
            if (g.code != 160) {
                EXPECT_GT(ink, 0) << "no ink in the cell of code point " << g.code;
            }
        }
        int stray = 0;
        for (int y = 0; y < font.picture.height; ++y)
            for (int x = 0; x < font.picture.width; ++x)
                stray += !covered[size_t(y) * size_t(font.picture.width) + size_t(x)] && font.picture.Alpha(x, y) > 0;
        EXPECT_EQ(stray, 0) << "inked pixels outside every glyph cell";
    }
}

// Text is placed by the nominal box: the quad's bottom edge is yOffset rows below the box, the
// baseline descent rows above its bottom. A flat-bottomed capital must end on the baseline.
TEST(GeneratedFonts, CapitalsStandOnTheBaseline) {
    for (const LoadedFont& font : FontsOfTheResourceFile()) {
        SCOPED_TRACE(font.name);
        ASSERT_EQ(font.error, "");
        const FontMetrics& m = font.metrics;
        const GlyphMetrics* h = m.Find('H');
        ASSERT_NE(h, nullptr);
        int lowestInk = -1;
        for (int y = m.CellTop(*h); y < m.CellTop(*h) + m.height; ++y)
            for (int x = m.CellLeft(*h); x < m.CellLeft(*h) + m.CellWidth(*h); ++x)
                if (font.picture.Alpha(x, y) > 0) lowestInk = y;
        const int lastRowAboveBaseline = m.CellTop(*h) + m.yOffset + m.ascent - 1;
        // An outline may reach yOffset rows further down.
        EXPECT_GE(lowestInk, lastRowAboveBaseline);
        EXPECT_LE(lowestInk, lastRowAboveBaseline + m.yOffset);
    }
}
