#include "support/RenderDeviceFixture.h"

#include "engine/images/ImageFixtures.h"
#include "engine/images/ImageLoader.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/GlyphTally.h"
#include "engine/render/OldTexture.h"

#include <chrono>

namespace {

using gpu::TransformKind;

// A 64 x 32 glyph picture with glyphs "A" and "B" (a 1, b 8, c 1 each) and no extra columns or
// rows around them unless the metrics say so.
const char* kMetrics = "ascent = 10\n"
                       "descent = 4\n"
                       "height = 14\n"
                       "xOffset = 0\n"
                       "yOffset = 0\n"
                       "numChars = 2\n"
                       "char = 65; A = 1; B = 8; C = 1; x = 10; y = 20; \n"
                       "char = 66; A = 1; B = 8; C = 1; x = 30; y = 20; \n";

class FontTest : public RenderDeviceTest {
protected:
    // Writes <name>.png and <name>.txt and loads them; the font is registered unless told not to.
    BitmapFont Load(const std::string& name, const std::string& metrics, int track = 1, int spaceSize = 10) {
        dir.Write(name + ".png", fixtures::PatternPng(64, 32));
        dir.Write(name + ".txt", metrics);
        return BitmapFont(name, track, spaceSize, dir.Path() + "/");
    }

    void Register(const std::string& name = "plain", int track = 1, int spaceSize = 10) {
        device.RegisterFont(Load(name, kMetrics, track, spaceSize));
    }

    // Where the last draw's world transform puts the text point (x, y).
    std::pair<float, float> Placed(float x, float y) {
        float out[3];
        gpu->Draws().back().state.Transform(TransformKind::World).TransformPoint(x, y, 0, out);
        return {out[0], out[1]};
    }
};

TEST_F(FontTest, MetricsBecomeGlyphsWithTheirPlaceInThePicture) {
    // One extra column on each side and two rows above and below every glyph.
    const char* padded = "ascent = 10\ndescent = 4\nheight = 18\nxOffset = 1\nyOffset = 2\nnumChars = 1\n"
                         "char = 65; A = 1; B = 8; C = 1; x = 10; y = 20; \n";
    CapturedReports reports;
    BitmapFont font = Load("padded", padded, 0, -1);
    EXPECT_EQ(reports.Count(), 0u) << reports.Texts()[0];
    ASSERT_EQ(font.GetCharCount(), 1);
    BitmapFont::Glyph glyph = font.GetCharInfo(0);
    EXPECT_EQ(glyph.code, 65);
    EXPECT_EQ(glyph.aWidth, 0);
    EXPECT_EQ(glyph.bWidth, 10);
    EXPECT_EQ(glyph.cWidth, 0);
    EXPECT_EQ(glyph.x, 10);
    EXPECT_EQ(glyph.y, 32 - 1 - 20 - 4 - 4);
    std::string name;
    std::shared_ptr<OldTexture> texture;
    int height, track, spaceSize, yOffset;
    font.GetInfo(name, texture, height, track, spaceSize, yOffset);
    EXPECT_EQ(height, 14);
    EXPECT_EQ(spaceSize, 3) << "a quarter of the height when none is given";
    EXPECT_EQ(yOffset, 2);
    EXPECT_EQ(texture->_linearFilter, 1);
    EXPECT_EQ(texture->image.width, 64);

    device.RegisterFont(font);
    ASSERT_NE(device.GetFont("padded"), nullptr);
    const DeviceFont& registered = *device.GetFont("padded");
    ASSERT_TRUE(registered.IsCharSet(65));
    EXPECT_FALSE(registered.IsCharSet(66));
    EXPECT_FALSE(registered.IsCharSet(-1));
    const CharInfo& info = registered.chars[0];
    EXPECT_FLOAT_EQ(info.u1, 10 / 64.0f);
    EXPECT_FLOAT_EQ(info.u2, 20 / 64.0f);
    EXPECT_FLOAT_EQ(info.v1, 3 / 32.0f);
    EXPECT_FLOAT_EQ(info.v2, (3 + 14 + 4) / 32.0f);
}

// A header of one glyph line, followed by that line.
std::string OneGlyph(const std::string& glyphLine) {
    return "ascent = 10\ndescent = 4\nheight = 14\nxOffset = 0\nyOffset = 0\nnumChars = 1\n" + glyphLine + "\n";
}

TEST_F(FontTest, BrokenMetricsAreReportedAndBadGlyphLinesSkipped) {
    struct Case {
        const char* what;
        std::string metrics;
        const char* expression;
        int glyphsKept;
    } cases[] = {
        {"a glyph line without its final space", OneGlyph("char = 65; A = 1; B = 8; C = 1; x = 10; y = 20;"),
            "line == \" \"", 0},
        {"a field without its semicolon", OneGlyph("char = 65; A = 1 B = 8; C = 1; x = 10; y = 20; "),
            "String::IsHeadCut(line, \" B = \")", 0},
        {"header lines out of order", "descent = 4\nascent = 10\n", "String::IsHeadCut(line, \"ascent = \")", 0},
        {"a height that does not add up",
            "ascent = 10\ndescent = 4\nheight = 15\nxOffset = 0\nyOffset = 0\nnumChars = 1\n"
            "char = 65; A = 1; B = 8; C = 1; x = 10; y = 20; \n",
            "_fontHeight == ascent + descent + 2 * _yOffset", 1},
        {"the space as a glyph", OneGlyph("char = 32; A = 1; B = 8; C = 1; x = 10; y = 20; "), "value != 32", 0},
        // Used as it stands, these would index the glyph table below its start or grow it without end.
        {"a negative code", OneGlyph("char = -7; A = 1; B = 8; C = 1; x = 10; y = 20; "), "value >= 0", 0},
        {"a code beyond the last code point", OneGlyph("char = 2147483647; A = 1; B = 8; C = 1; x = 10; y = 20; "),
            "value <= kLastCodePoint", 0},
        {"a glyph beyond the picture", OneGlyph("char = 65; A = 1; B = 8; C = 1; x = 60; y = 20; "),
            "i->x + i->bWidth <= bitmapWidth", 0},
        // Worked out as they stand, these overflow the int arithmetic of the glyph's place.
        {"an offset far beyond the picture",
            "ascent = 10\ndescent = 4\nheight = 14\nxOffset = 0\nyOffset = 2147483647\nnumChars = 1\n"
            "char = 65; A = 1; B = 8; C = 1; x = 10; y = 20; \n",
            "0 <= value && value < bitmapHeight", 0},
        {"fields at the ends of the int range",
            "ascent = 10\ndescent = 4\nheight = 14\nxOffset = 1\nyOffset = 0\nnumChars = 1\n"
            "char = 65; A = -2147483648; B = 2147483647; C = 1; x = 2147483647; y = 20; \n",
            "-bitmapWidth < value && value < bitmapWidth", 0},
        {"a bad line among good ones",
            "ascent = 10\ndescent = 4\nheight = 14\nxOffset = 0\nyOffset = 0\nnumChars = 2\n"
            "char = 65; A = 1; B = 99; C = 1; x = 10; y = 20; \n"
            "char = 66; A = 1; B = 8; C = 1; x = 30; y = 20; \n",
            "0 < value && value < bitmapWidth", 1},
        {"a line after the last glyph", std::string(kMetrics) + "extra\n", "last.empty()", 2},
    };
    for (const Case& c : cases) {
        CapturedReports reports;
        BitmapFont font = Load("broken", c.metrics);
        EXPECT_TRUE(Reported(reports, c.expression)) << c.what;
        EXPECT_EQ(font.GetCharCount(), c.glyphsKept) << c.what;
        RenderDevice fresh;
        fresh.RegisterFont(font);
        ASSERT_NE(fresh.GetFont("broken"), nullptr) << c.what;
        EXPECT_EQ(int(fresh.GetFont("broken")->chars.size()), c.glyphsKept) << c.what;
        EXPECT_LE(fresh.GetFont("broken")->charOffsets.size(), 67u) << c.what;
    }

    CapturedReports reports;
    BitmapFont missing("absent", 0, 0, dir.Path() + "/");
    EXPECT_TRUE(Reported(reports, "f != NULL"));
}

TEST_F(FontTest, AGlyphCountBeyondTheFileStopsAtItsEnd) {
    std::string metrics = kMetrics;
    metrics.replace(metrics.find("numChars = 2"), 12, "numChars = 100000");
    CapturedReports reports;
    BitmapFont font = Load("short", metrics);
    EXPECT_EQ(font.GetCharCount(), 2);
    EXPECT_LT(reports.Count(), 10u);
}

TEST_F(FontTest, FontsAreFoundByNameOnly) {
    Register();
    EXPECT_TRUE(device.DoesFontExist("plain"));
    EXPECT_EQ(device.GetFontHeight("plain"), 14);

    CapturedReports reports;
    EXPECT_EQ(device.GetFontHeight("Plain"), 0);
    EXPECT_TRUE(reports.Contains("Error: font 'Plain' not found"));
    EXPECT_EQ(device.GetFontStringWidth("AB", "nothing"), 0);

    device.SetCurrentFont("plain");
    const DeviceFont* current = device.GetCurrentFont();
    ASSERT_NE(current, nullptr);
    device.SetCurrentFont("missing");
    EXPECT_EQ(device.GetCurrentFont(), current) << "a missing font is not selected";

    device.AliasFont("alias", "plain");
    ASSERT_NE(device.GetFont("alias"), nullptr);
    EXPECT_EQ(device.GetFont("alias")->texture, current->texture);
    EXPECT_EQ(device.GetFont("nothing"), nullptr);
    EXPECT_EQ(device.GetFontStringWidth("AB", "alias"), device.GetFontStringWidth("AB", "plain"));
    reports.Clear();
    device.AliasFont("alias", "plain");
    EXPECT_TRUE(Reported(reports, "_fonts.find(newName) == _fonts.end()"));
    device.AliasFont("other", "nothing");
    EXPECT_TRUE(Reported(reports, "_fonts.find(oldName) != _fonts.end()"));
    Register();
    EXPECT_TRUE(Reported(reports, "_fonts.find(fontName) == _fonts.end()"));

    const char* twice = "ascent = 10\ndescent = 4\nheight = 14\nxOffset = 0\nyOffset = 0\nnumChars = 2\n"
                        "char = 65; A = 1; B = 8; C = 1; x = 10; y = 20; \n"
                        "char = 65; A = 1; B = 8; C = 1; x = 30; y = 20; \n";
    device.RegisterFont(Load("twice", twice));
    EXPECT_TRUE(Reported(reports, "!d3dFont.IsCharSet(code)"));
}

// A name found once is found again quickly; forgetting the fonts must not leave the old font
// behind that name, and a font registered or aliased later is found by its own name.
TEST_F(FontTest, ANameFoundBeforeFollowsTheFontsAsTheyChange) {
    Register();
    EXPECT_EQ(device.GetFontHeight("plain"), 14);
    device.SetCurrentFont("plain");
    device.ForgetFonts();
    EXPECT_FALSE(device.DoesFontExist("plain"));
    EXPECT_EQ(device.GetFont("plain"), nullptr);

    const char* tall = "ascent = 12\ndescent = 6\nheight = 18\nxOffset = 0\nyOffset = 0\nnumChars = 1\n"
                       "char = 65; A = 2; B = 8; C = 2; x = 10; y = 20; \n";
    device.RegisterFont(Load("plain", tall, 0));
    EXPECT_EQ(device.GetFontHeight("plain"), 18);
    EXPECT_EQ(device.GetFontStringWidth("A", "plain"), 12);
    device.SetCurrentFont("plain");
    EXPECT_EQ(device.GetCurrentFont(), device.GetFont("plain"));

    Register("second");
    EXPECT_EQ(device.GetFontHeight("second"), 14);
    EXPECT_EQ(device.GetFontHeight("plain"), 18);
    device.AliasFont("alias", "second");
    EXPECT_EQ(device.GetFontHeight("alias"), 14);
    EXPECT_EQ(device.GetFontHeight("plain"), 18);
}

// Texts rendered into pictures copy glyphs on the processor: the picture's pixels outlive the
// shared buffer they were decoded into, bottom row first, in the buffer's byte order.
TEST_F(FontTest, ARegisteredFontKeepsItsPicturesPixels) {
    Register();
    dir.Write("other.png", fixtures::PatternPng(8, 8));  // the shared buffer now holds another picture
    OldTexture other;
    ImageLoader::Load(other.image, dir.File("other.png"));
    const DeviceFont& font = *device.GetFont("plain");
    ASSERT_TRUE(font.pixels);
    ASSERT_EQ(font.pixels->size(), size_t(64 * 32 * 4));
    for (int y : {0, 31})
        for (int x : {0, 63}) {
            const uint8_t* p = &(*font.pixels)[(size_t(y) * 64 + x) * 4];
            EXPECT_EQ((fixtures::Bgra{p[0], p[1], p[2], p[3]}), fixtures::PatternPixel(x, 31 - y)) << x << "," << y;
        }
}

TEST_F(FontTest, SelectingAFontBindsItsPictureWithLinearFiltering) {
    Start();
    Register();
    OldTexture& texture = *device.GetFont("plain")->texture;
    texture._tex = 77;  // as if uploaded
    texture._linearFilter = 0;
    device.SetCurrentFont("plain");
    EXPECT_EQ(gpu->State().texture, 77u);
    EXPECT_EQ(texture._linearFilter, 1);
}

TEST_F(FontTest, WidthsCountSpacesTracksAndKnownGlyphsOnly) {
    Start();
    Register("plain", 1, 10);
    device.SetCurrentFont("plain");
    struct Case {
        const char* text;
        bool ignoreSpaces;
        int width, drawn, quads;
    } cases[] = {
        {"A B", false, 33, 32, 2}, {"A B", true, 22, 21, 2},
        {"A\xC2\xA0"
         "B",
            true, 33, 32, 2},                             // the no-break space always counts
        {"   ", false, 33, 32, 0},                        // spaces only: nothing drawn
        {"", false, 0, 0, 0}, {"AzB", false, 22, 21, 2},  // a glyph the font lacks: nothing, no advance
    };
    for (const Case& c : cases) {
        PermanentStorage::SetGlobalBool("temp:ignoreSpaces", c.ignoreSpaces);
        EXPECT_EQ(device.GetFontStringWidth(c.text, "plain"), c.width) << c.text;
        gpu->ClearRecord();
        device.PrintString(0, 0, c.text, 1.0f, 1, false);  // right-aligned: moved left by the drawn width
        ASSERT_EQ(gpu->Draws().size(), c.quads ? 1u : 0u) << c.text;
        if (!c.quads) continue;
        EXPECT_EQ(Placed(0, 0).first, float(-c.drawn)) << c.text;
        EXPECT_EQ(gpu->Draws()[0].vertices.size(), size_t(c.quads) * 6) << c.text;
    }
}

TEST_F(FontTest, PrintStringLaysGlyphsOutAsTwoTrianglesEach) {
    Start();
    Register();
    device.SetCurrentFont("plain");
    device.PushColor(Color(10, 20, 30));
    device.PrintString(FPoint(100.0f, 50.0f), "AB", 1.0f, 0, false);
    device.PopColor();
    ASSERT_EQ(gpu->Draws().size(), 1u);
    const auto& draw = gpu->Draws()[0];
    EXPECT_EQ(draw.type, gpu::PrimitiveType::TriangleList);
    ASSERT_EQ(draw.vertices.size(), 12u);
    const CharInfo& a = device.GetFont("plain")->chars[0];
    // Bottom-left, bottom-right, top-left, then top-left, bottom-right, top-right.
    const float expected[6][4] = {{1, 0, a.u1, a.v1}, {9, 0, a.u2, a.v1}, {1, 14, a.u1, a.v2}, {1, 14, a.u1, a.v2},
        {9, 0, a.u2, a.v1}, {9, 14, a.u2, a.v2}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(draw.vertices[i].x, expected[i][0]) << i;
        EXPECT_EQ(draw.vertices[i].y, expected[i][1]) << i;
        EXPECT_EQ(draw.vertices[i].u, expected[i][2]) << i;
        EXPECT_EQ(draw.vertices[i].v, expected[i][3]) << i;
        EXPECT_EQ(draw.vertices[i].color, 0xFF0A141Eu) << i;
    }
    EXPECT_EQ(draw.vertices[6].x, 12) << "B after A's advance of 11";
    EXPECT_EQ(Placed(0, 0), std::make_pair(100.0f, 50.0f));
    EXPECT_EQ(gpu->GetTransform(TransformKind::World), Matrix4::Identity()) << "the matrix is restored";
}

TEST_F(FontTest, AlignmentAndCentringMoveTheTextBox) {
    Start();
    Register();
    device.SetCurrentFont("plain");  // "AB" is 21 units wide as drawn, the line 14 high
    struct Case {
        int align;
        bool centre;
        float scale;
        float leftX, rightX, bottomY;
    } cases[] = {
        {0, false, 1, 400, 421, 300}, {1, false, 2, 358, 400, 300},  // right: the text ends at x
        {2, false, 2, 380, 422, 300},                                // centre: 21 / 2 = 10 units left of x
        {0, true, 1, 400, 421, 293},                                 // centred vertically: 14 / 2 below y
    };
    for (const Case& c : cases) {
        gpu->ClearRecord();
        device.PrintString(Point(400, 300), "AB", c.scale, c.align, c.centre);
        EXPECT_EQ(Placed(0, 0).first, c.leftX) << c.align;
        EXPECT_EQ(Placed(21, 0).first, c.rightX) << c.align;
        EXPECT_EQ(Placed(0, 0).second, c.bottomY) << c.align;
    }
}

TEST_F(FontTest, GlyphBoxesFollowThePen) {
    Register();
    std::vector<float> boxes = {99};
    device.GetGlyphBoxes("A B", "plain", boxes);
    const std::vector<float> expected = {1, 9, 0, 14, 23, 31, 0, 14};
    EXPECT_EQ(boxes, expected);
}

// A text beyond the buffer is cut where the buffer is full: what fits is drawn, aligned by its own
// width, and the text is reported once however many frames draw it. The walk ends at the cut, so
// nothing past it is even decoded (the bytes there would each be reported as no UTF-8).
TEST_F(FontTest, ATextBeyondTheBufferIsCutAndReportedOnceForAllFrames) {
    Start();
    Register();
    device.SetCurrentFont("plain");
    const std::string name(4096, 'A');                                               // a player's name
    const std::string caption = std::string(1 << 20, 'B');                           // a button's caption
    const std::string garbage = std::string(334, 'A') + std::string(10000, '\xFF');  // undecodable past the cut
    CapturedReports reports;
    for (int frame = 0; frame < 60; ++frame) {
        gpu->ClearRecord();
        for (const std::string* text : {&name, &caption, &garbage}) device.PrintString(0, 0, *text, 1.0f, 1, false);
        device.PrintString(0, 0, "AB", 1.0f, 0, false);
        ASSERT_EQ(gpu->Draws().size(), 4u);
        EXPECT_EQ(gpu->Draws()[0].vertices.size(), 1998u) << "333 glyphs fit";
        EXPECT_EQ(gpu->Draws()[1].vertices.size(), 1998u);
        EXPECT_EQ(gpu->Draws()[3].vertices.size(), 12u);
    }
    ASSERT_EQ(reports.Count(), 3u) << ::testing::PrintToString(reports.Texts());
    for (const std::string& text : reports.Texts()) {
        EXPECT_NE(text.find(": vi + 5 < sizeof(_stringBufferData) / sizeof(_stringBufferData[0]) (the text \""),
            std::string::npos);
        EXPECT_NE(text.find("its first 333 are drawn, and this is said once for the text)"), std::string::npos);
    }
    for (const char* size : {"...\" (4096 bytes)", "...\" (1048576 bytes)", "...\" (10334 bytes)"})
        EXPECT_TRUE(reports.Contains(size)) << size;
    // Right-aligned at 0, the 333 glyphs drawn end there.
    gpu->ClearRecord();
    device.PrintString(0, 0, name, 1.0f, 1, false);
    EXPECT_EQ(Placed(0, 0).first, float(-(333 * 11 - 1)));
    // Another text is another report; the kept ones are bounded, so a text pushed out by many
    // others is reported again, once.
    reports.Clear();
    for (int n = 0; n < 100; ++n) device.PrintString(0, 0, name + std::string(size_t(n) + 1, 'B'), 1.0f, 1, false);
    device.PrintString(0, 0, name, 1.0f, 1, false);
    device.PrintString(0, 0, name, 1.0f, 1, false);
    EXPECT_EQ(reports.Count(), 101u);
}

TEST_F(FontTest, TheGlyphTallyKeepsTheDrawnGlyphsOnlyWhileOn) {
    Start();
    Register();
    device.SetCurrentFont("plain");
    device.PrintString(0, 0, "A", 1.0f, 0, false);
    GlyphTally::SetOn(true);
    device.PrintString(0, 0, "AB A", 1.0f, 0, false);
    device.PrintString(0, 0, "", 1.0f, 0, false);
    const std::vector<GlyphTally::Run> runs = GlyphTally::Take();
    GlyphTally::SetOn(false);
    device.PrintString(0, 0, "B", 1.0f, 0, false);
    ASSERT_EQ(runs.size(), 1u) << "neither the strings drawn while off nor the empty one";
    ASSERT_EQ(gpu->Draws().size(), 3u);
    const auto& drawn = gpu->Draws()[1].vertices;
    ASSERT_EQ(runs[0].vertices.size(), drawn.size()) << "three glyphs, the space none";
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(runs[0].vertices[i].x, drawn[i].x) << i;
        EXPECT_EQ(runs[0].vertices[i].v, drawn[i].v) << i;
    }
    EXPECT_EQ(runs[0].pixels, device.GetFont("plain")->pixels);
    EXPECT_EQ(runs[0].width, 64);
    EXPECT_EQ(runs[0].height, 32);
    EXPECT_TRUE(GlyphTally::Take().empty());
}

}  // namespace
