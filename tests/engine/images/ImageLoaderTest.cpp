/*
 * Checks that the image loader turns PNG, JPEG and TGA files into four-component BGRA pictures in
 * the shared image buffer, stored bottom row first. It also covers the size limits, name checks
 * and failure reports, and padding to powers of two. The tests write files into the fixture's
 * directory, load them, then read pixels back through `BufferPixel`, `HoldsPicture` and
 * `SharedImageBuffer`. Each case clears `reports` before the next, because every test asserts an
 * exact report count. `ImageLoader::UseCompressedData` is static state that one load hands to the
 * next, so tests set it before the loads that depend on it.
 */
#include "engine/images/ImageTestSupport.h"

#include "core/time/TimePauser.h"

#include <png.h>
#include <zlib.h>

#include <cstring>

using fixtures::Bgra;

namespace {

// One PNG kind: `make` builds the picture to encode, and `expected` gives the BGRA pixel the
// loader must produce at column x of row y, where row 0 is the first row written to the file.
struct PngCase {
    const char* name;
    std::function<fixtures::PngPicture()> make;
    std::function<Bgra(int, int)> expected;
};

// Seven columns: four go through the wide row conversions, three through their tails.
constexpr int W = 7, H = 2;

// Calls `put` once per pixel, row by row, left to right. `put` appends that pixel's bytes to
// `rows`, so it alone decides the bytes per pixel and the sample layout.
fixtures::PngPicture Picture(
    int colourType, int bitDepth, const std::function<void(std::vector<uint8_t>&, int, int)>& put) {
    fixtures::PngPicture picture;
    picture.width = W;
    picture.height = H;
    picture.colourType = colourType;
    picture.bitDepth = bitDepth;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) put(picture.rows, x, y);
    return picture;
}

// The sum wraps modulo 256 in the conversion: Grey(6, 1) is 420, stored as 164. Across the 7 x 2
// picture every value differs, which the tRNS case relies on.
uint8_t Grey(int x, int y) { return uint8_t(30 + x * 50 + y * 90); }

// Three palette entries in PNG order, red, green, blue: (10, 20, 30), (200, 100, 0), (0, 255,
// 128).
const std::vector<uint8_t> PALETTE = {10, 20, 30, 200, 100, 0, 0, 255, 128};

const PngCase PNG_CASES[] = {
    {"rgba",
        [] {
            // PNG stores samples as R, G, B, A, so the loader must swap red and blue to match the
            // BGRA pattern.
            return Picture(PNG_COLOR_TYPE_RGB_ALPHA, 8, [](auto& r, int x, int y) {
                Bgra p = fixtures::PatternPixel(x, y);
                r.insert(r.end(), {p.r, p.g, p.b, p.a});
            });
        },
        [](int x, int y) { return fixtures::PatternPixel(x, y); }},
    {"rgb",
        [] {
            return Picture(PNG_COLOR_TYPE_RGB, 8, [](auto& r, int x, int y) {
                Bgra p = fixtures::PatternPixel(x, y);
                r.insert(r.end(), {p.r, p.g, p.b});
            });
        },
        [](int x, int y) {
            Bgra p = fixtures::PatternPixel(x, y);
            // A picture without an alpha channel must still come out with four components, fully
            // opaque.
            p.a = 255;
            return p;
        }},
    {"rgba 16 bit",
        [] {
            return Picture(PNG_COLOR_TYPE_RGB_ALPHA, 16, [](auto& r, int x, int y) {
                Bgra p = fixtures::PatternPixel(x, y);
                // Each 16-bit sample is big-endian: the pattern value is the high byte and 7 the
                // low byte. The expectation is the exact pattern, so the low byte must not shift
                // the result.
                r.insert(r.end(), {p.r, 7, p.g, 7, p.b, 7, p.a, 7});
            });
        },
        [](int x, int y) { return fixtures::PatternPixel(x, y); }},
    {"grey", [] { return Picture(PNG_COLOR_TYPE_GRAY, 8, [](auto& r, int x, int y) { r.push_back(Grey(x, y)); }); },
        [](int x, int y) {
            uint8_t v = Grey(x, y);
            return Bgra{v, v, v, 255};
        }},
    {"grey with alpha",
        [] {
            return Picture(PNG_COLOR_TYPE_GRAY_ALPHA, 8, [](auto& r, int x, int y) {
                // The alpha wraps as well: x = 6 gives 600, stored as 88.
                r.insert(r.end(), {Grey(x, y), uint8_t(x * 100)});
            });
        },
        [](int x, int y) {
            uint8_t v = Grey(x, y);
            return Bgra{v, v, v, uint8_t(x * 100)};
        }},
    {"grey with tRNS",
        [] {
            auto picture = Picture(PNG_COLOR_TYPE_GRAY, 8, [](auto& r, int x, int y) { r.push_back(Grey(x, y)); });
            // Grey(1, 0) is 80, and no other pixel has that value. So exactly one pixel, column 1
            // of row 0, must turn transparent.
            picture.transparentGrey = Grey(1, 0);
            return picture;
        },
        [](int x, int y) {
            uint8_t v = Grey(x, y);
            return Bgra{v, v, v, uint8_t(x == 1 && y == 0 ? 0 : 255)};
        }},
    {"grey 1 bit",
        [] {
            fixtures::PngPicture picture;
            picture.width = W;
            picture.height = H;
            picture.colourType = PNG_COLOR_TYPE_GRAY;
            picture.bitDepth = 1;
            // At 1 bit per pixel each row fills one byte, high bit first, and the eighth bit goes
            // unused.
            picture.rows = {0xAA, 0x54};  // 1 0 1 0 1 0 1 / 0 1 0 1 0 1 0
            return picture;
        },
        [](int x, int y) {
            // The rows alternate, so pixel (x, y) is white exactly when x + y is even.
            uint8_t v = ((x + y) % 2 == 0) ? 255 : 0;
            return Bgra{v, v, v, 255};
        }},
    {"palette",
        [] {
            // Each pixel's palette index is its column modulo 3, so the seven columns cycle
            // through all three entries.
            auto picture = Picture(PNG_COLOR_TYPE_PALETTE, 8, [](auto& r, int x, int) { r.push_back(uint8_t(x % 3)); });
            picture.palette = PALETTE;
            return picture;
        },
        [](int x, int) {
            x %= 3;
            // The entry for index x starts at byte x * 3 in R, G, B order; the BGRA result takes
            // the blue byte at offset 2 first.
            return Bgra{PALETTE[x * 3 + 2], PALETTE[x * 3 + 1], PALETTE[x * 3], 255};
        }},
    {"palette with tRNS",
        [] {
            auto picture = Picture(PNG_COLOR_TYPE_PALETTE, 8, [](auto& r, int x, int) { r.push_back(uint8_t(x % 3)); });
            picture.palette = PALETTE;
            picture.paletteAlpha = {0, 128};  // the third entry stays opaque
            return picture;
        },
        [](int x, int) {
            // tRNS gives alphas for only the first two entries; the third falls back to 255.
            const uint8_t alpha[] = {0, 128, 255};
            x %= 3;
            return Bgra{PALETTE[x * 3 + 2], PALETTE[x * 3 + 1], PALETTE[x * 3], alpha[x]};
        }},
    {"interlaced",
        [] {
            auto picture = Picture(PNG_COLOR_TYPE_RGB_ALPHA, 8, [](auto& r, int x, int y) {
                Bgra p = fixtures::PatternPixel(x, y);
                r.insert(r.end(), {p.r, p.g, p.b, p.a});
            });
            // Adam7 interlacing stores pixels in passes. The expectation is unchanged, so the
            // loader must put every pixel back in its place.
            picture.interlaced = true;
            return picture;
        },
        [](int x, int y) { return fixtures::PatternPixel(x, y); }},
};

}  // namespace

// Every case overwrites the same file. The reports are cleared at the end of each case, so each
// kind's count of zero is checked on its own.
TEST_F(ImageTest, EveryKindOfPngBecomesBgraBottomRowFirst) {
    for (const PngCase& c : PNG_CASES) {
        SCOPED_TRACE(c.name);
        dir.Write("p.png", fixtures::EncodePng(c.make()));
        Image image = Load("p.png");
        // On failure the message shows the first report's text.
        EXPECT_EQ(0u, reports.Count()) << (reports.Count() ? reports.Texts()[0] : "");
        EXPECT_EQ(W, image.width);
        EXPECT_EQ(H, image.height);
        EXPECT_EQ(4, image.components);
        // Even grey and RGB inputs must come out as four components with an alpha channel.
        EXPECT_TRUE(image.alphaChannel);
        EXPECT_TRUE(HoldsPicture(W, H, c.expected));
        reports.Clear();
    }
}

// 19 x 7 is not a multiple of the 8-pixel block size, so both the baseline and the progressive
// decode end in partial blocks.
TEST_F(ImageTest, JpegMatchesTheLibraryPixelForPixel) {
    for (bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        const std::string bytes = fixtures::PatternJpeg(19, 7, progressive);
        dir.Write("j.jpg", bytes);
        int width = 0, height = 0, components = 0;
        std::vector<uint8_t> reference = fixtures::ReferenceJpegDecode(bytes, width, height, components);
        // The reference decode must be RGB. Otherwise the index arithmetic below would read the
        // wrong bytes, so the case stops here.
        ASSERT_EQ(3, components);
        Image image = Load("j.jpg");
        EXPECT_EQ(0u, reports.Count());
        EXPECT_EQ(19, image.width);
        EXPECT_EQ(7, image.height);
        EXPECT_EQ(4, image.components);
        EXPECT_TRUE(HoldsPicture(width, height, [&](int x, int y) {
            // Reference samples are packed RGB, three bytes per pixel, row by row; the loader's
            // output must be their BGRA form with alpha 255.
            const uint8_t* s = &reference[(size_t(y) * width + x) * 3];
            return Bgra{s[2], s[1], s[0], 255};
        }));
    }
}

namespace {

// Solid pictures told apart by their colour: which form did the loader take?
enum class Colour { Red, Green, Blue };

// A 4 x 4 picture in a single colour, with every pixel opaque.
std::string SolidPng(Colour c) {
    fixtures::PngPicture picture;
    picture.width = 4;
    picture.height = 4;
    picture.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    for (int i = 0; i < 16; ++i)
        picture.rows.insert(
            picture.rows.end(), {uint8_t(c == Colour::Red ? 255 : 0), uint8_t(c == Colour::Green ? 255 : 0),
                                    uint8_t(c == Colour::Blue ? 255 : 0), 255});
    return fixtures::EncodePng(picture);
}

std::string SolidJpeg(Colour c) {
    std::vector<uint8_t> samples;
    for (int i = 0; i < 16 * 16; ++i)
        samples.insert(samples.end(), {uint8_t(c == Colour::Red ? 255 : 0), uint8_t(c == Colour::Green ? 255 : 0),
                                          uint8_t(c == Colour::Blue ? 255 : 0)});
    return fixtures::EncodeJpeg(16, 16, 3, samples, 100);
}

// Type 2 is the uncompressed true-colour TGA also used below. Its 32-bit pixels are stored in B,
// G, R, A order, so red goes in the third byte.
std::string SolidTga(Colour c) {
    std::string tga = fixtures::TgaHeader(2, 4, 4, 32);
    for (int i = 0; i < 16; ++i)
        tga += std::string{char(c == Colour::Blue ? 255 : 0), char(c == Colour::Green ? 255 : 0),
            char(c == Colour::Red ? 255 : 0), char(255)};
    return tga;
}

// The thresholds leave room for JPEG loss. Any pixel that is neither clearly red nor clearly green
// counts as blue, so a case expecting red or green must really see it.
Colour SeenColour(const Bgra& p) {
    if (p.r > 200 && p.g < 60 && p.b < 60) return Colour::Red;
    if (p.g > 200 && p.r < 60 && p.b < 60) return Colour::Green;
    return Colour::Blue;
}

// One loader run. `files` are written first, `request` is loaded with the compressed-data flag set
// to `flagBefore`, and the first buffer pixel must show `expected` with an alpha near
// `expectedAlpha`. Afterwards the flag must equal `flagAfter`, which records which form loaded.
struct FormCase {
    const char* request;
    std::vector<std::pair<std::string, std::string>> files;
    bool flagBefore;
    Colour expected;
    uint8_t expectedAlpha;
    bool flagAfter;
};

}  // namespace

// The flag picks which form is tried first. For .png and .tga that is the `_pa`/`_pb` JPEG pair,
// where the grey second JPEG supplies the alpha (100 here); for .jpg it is `_b`. If that form
// fails, the other is tried, and the flag is set to whether the compressed form won. With the flag
// set and every file present, the pair wins over a valid PNG.
TEST_F(ImageTest, EachExtensionFindsItsFormAndRemembersTheOneThatWorked) {
    const std::string blue = SolidJpeg(Colour::Blue), grey = fixtures::GreyJpeg(16, 16, 100);
    // Type 3 with 8 bits is a grey TGA, which the reader refuses (see the unsupported-TGA test
    // below).
    const std::string unsupportedTga = fixtures::TgaHeader(3, 4, 4, 8) + std::string(16, '\x40');
    const FormCase cases[] = {
        {"x.png", {{"x.png", SolidPng(Colour::Red)}}, false, Colour::Red, 255, false},
        {"x.png", {{"x_pa.jpg", blue}, {"x_pb.jpg", grey}}, false, Colour::Blue, 100, true},
        {"x.png", {{"x.png", SolidPng(Colour::Red)}, {"x_pa.jpg", blue}, {"x_pb.jpg", grey}}, true, Colour::Blue, 100,
            true},
        {"x.png", {{"x.png", SolidPng(Colour::Red)}}, true, Colour::Red, 255, false},
        {"x.jpg", {{"x.jpg", SolidJpeg(Colour::Green)}}, false, Colour::Green, 255, false},
        {"x.jpg", {{"x_b.jpg", blue}}, false, Colour::Blue, 255, true},
        {"x.jpg", {{"x.jpg", SolidJpeg(Colour::Green)}, {"x_b.jpg", blue}}, true, Colour::Blue, 255, true},
        {"x.tga", {{"x.tga", SolidTga(Colour::Red)}}, true, Colour::Red, 255, false},
        {"x.tga", {{"x_ta.jpg", blue}, {"x_tb.jpg", grey}}, false, Colour::Blue, 100, true},
        // A TGA kind the reader cannot decode is a failed load, so the JPEG pair stands in.
        {"x.tga", {{"x.tga", unsupportedTga}, {"x_ta.jpg", blue}, {"x_tb.jpg", grey}}, false, Colour::Blue, 100, true},
    };
    for (const FormCase& c : cases) {
        // A fresh directory per case, so files left by earlier cases cannot supply a form.
        TempDir folder;
        for (const auto& file : c.files) folder.Write(file.first, file.second);
        SCOPED_TRACE(std::string(c.request) + " with " + c.files.front().first);
        // The flag is static, so each case must set it, or it would inherit the result of the case
        // before.
        ImageLoader::SetUseCompressedData(c.flagBefore);
        Image image;
        ImageLoader::Load(image, folder.File(c.request));
        EXPECT_EQ(0u, reports.Count()) << (reports.Count() ? reports.Texts()[0] : "");
        EXPECT_EQ(4, image.components);
        Bgra pixel = BufferPixel(0);
        EXPECT_EQ(int(c.expected), int(SeenColour(pixel)));
        // Two levels of slack absorb JPEG loss in the grey plane that becomes alpha.
        EXPECT_NEAR(c.expectedAlpha, pixel.a, 2);
        EXPECT_EQ(c.flagAfter, ImageLoader::UseCompressedData());
        reports.Clear();
    }
}

// No file exists, so both forms fail. The one report lists the failure of the form tried first,
// then the other, each in its own bracketed block.
TEST_F(ImageTest, WhenNoFormLoadsOneReportHoldsBothFailures) {
    for (bool flag : {false, true}) {
        ImageLoader::SetUseCompressedData(flag);
        Image image;
        ImageLoader::Load(image, dir.File("x.png"));
        ASSERT_EQ(1u, reports.Count());
        const std::string png = "Error: Cannot open file " + dir.File("x.png");
        const std::string pair = "Error: Cannot open file " + dir.File("x_pa.jpg");
        const std::string& first = flag ? pair : png;
        const std::string& second = flag ? png : pair;
        const std::string& text = reports.Texts()[0];
        // The report must start with the first form's error; the second block and the closing
        // bracket follow.
        EXPECT_EQ(0u, text.find("Error: \n[\n" + first + "\n\n")) << text;
        EXPECT_NE(std::string::npos, text.find("\n]\n[\n" + second + "\n\n")) << text;
        EXPECT_NE(std::string::npos, text.find("\n]\n\n")) << text;
        // When nothing loads, the flag keeps the value it had before.
        EXPECT_EQ(flag, ImageLoader::UseCompressedData());
        reports.Clear();
    }
}

// Relative names go straight to the loader. Only "a.png" passes every name check and reaches the
// open, which proves the checks run before any file access.
TEST_F(ImageTest, NamesAreCheckedBeforeAnyDecode) {
    const struct {
        std::string name;
        const char* report;
    } cases[] = {
        {"png", "Assertion failed: _filename.length() > 4"},
        {"abcde", "Assertion failed: _filename[_filename.length() - 4] == '.'"}, {"x.Png", "Assertion failed: false"},
        {"x.bmp", "Assertion failed: false"}, {"a.png", "Cannot open file a.png"},  // five characters are enough
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        ImageLoader::Load(image, c.name);
        ASSERT_EQ(1u, reports.Count());
        EXPECT_TRUE(reports.Contains(c.report)) << reports.Texts()[0];
        reports.Clear();
    }
}

// A grey JPEG fails the three-component assertion, so the `_b` name is tried next. Its open
// failure joins the same single report.
TEST_F(ImageTest, GreyJpegIsNoColourPictureSoTheSecondNameIsTried) {
    dir.Write("g.jpg", fixtures::GreyJpeg(8, 8, 90));
    Load("g.jpg");
    ASSERT_EQ(1u, reports.Count());
    EXPECT_TRUE(reports.Contains("Assertion failed: components == 3"));
    EXPECT_TRUE(reports.Contains("Cannot open file " + dir.File("g_b.jpg")));
    reports.Clear();

    // With `g_b.jpg` present the load succeeds even though `g.jpg` is still grey. The 16-pixel
    // width shows the picture came from the second file.
    dir.Write("g_b.jpg", SolidJpeg(Colour::Green));
    Image image = Load("g.jpg");
    EXPECT_EQ(0u, reports.Count());
    EXPECT_EQ(Colour::Green, SeenColour(BufferPixel(0)));
    EXPECT_EQ(16, image.width);
}

// Height and width are checked against limits derived from the buffer. A single row of 2097152
// pixels loads, but 2 rows of 1048577 (2097154 pixels) do not.
TEST_F(ImageTest, PicturesBeyondTheBufferAreRefused) {
    auto greyPng = [](int width, int height) {
        fixtures::PngPicture picture;
        picture.width = width;
        picture.height = height;
        picture.colourType = PNG_COLOR_TYPE_GRAY;
        picture.rows.assign(size_t(width) * size_t(height), 0x33);
        return fixtures::EncodePng(picture);
    };
    const struct {
        const char* name;
        std::string bytes;
        const char* report;  // empty: loads
    } cases[] = {
        {"tall.png", greyPng(1, 2049), "1 <= height && height <= MAX_ROWS"},
        {"wide.png", greyPng(2097152, 1), ""},
        {"wider.png", greyPng(1048577, 2), "1 <= width && width <= MAX_SQUARE / height"},
        {"tall.jpg", fixtures::GreyJpeg(8, 2049, 0), "1 <= height && height <= MAX_ROWS"},
        {"tall.tga", fixtures::TgaHeader(2, 1, 2049, 32) + std::string(2049 * 4, '\0'),
            "1 <= height && height <= MAX_ROWS"},
        {"wider.tga", fixtures::TgaHeader(2, 65535, 33, 32), "1 <= width && width <= MAX_SQUARE / height"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write(c.name, c.bytes);
        Image image = Load(c.name);
        if (*c.report) {
            ASSERT_EQ(1u, reports.Count());
            EXPECT_TRUE(reports.Contains(c.report)) << reports.Texts()[0];
        } else {
            EXPECT_EQ(0u, reports.Count());
            // Only the one-row case loads, so its width is known.
            EXPECT_EQ(2097152, image.width);
        }
        reports.Clear();
    }
}

namespace {

// A 5 x 3 picture as TGA pixels in file order (bottom row first).
Bgra TgaPixel(int i) { return Bgra{uint8_t(i * 9), uint8_t(100 + i), uint8_t(250 - i * 3), uint8_t(i * 17)}; }

// TGA stores B, G, R, and a fourth alpha byte only at depth 32.
std::string PixelBytes(const Bgra& p, int depth) {
    std::string s{char(p.b), char(p.g), char(p.r)};
    if (depth == 32) s += char(p.a);
    return s;
}

}  // namespace

// Each file holds 15 pixels, 5 x 3. With the default descriptor, buffer pixel i must equal file
// pixel i, since both go bottom row first.
TEST_F(ImageTest, TrueColourTgaPlainAndRunLength) {
    // Pixel i of the file: the same colour across runs so that a run holds one colour.
    auto runColour = [](int i) { return i < 7 ? TgaPixel(0) : i < 11 ? TgaPixel(i) : TgaPixel(20); };
    for (int depth : {32, 24}) {
        SCOPED_TRACE(depth);
        std::string plain = fixtures::TgaHeader(2, 5, 3, depth);
        for (int i = 0; i < 15; ++i) plain += PixelBytes(TgaPixel(i), depth);
        // Runs cross rows: a run of 7, 4 raw pixels, a run of 4.
        std::string rle = fixtures::TgaHeader(10, 5, 3, depth);
        // A packet header with the high bit set repeats the one following pixel (low bits + 1)
        // times: here 7, running from row 0 into row 1.
        rle += char(0x80 | 6) + PixelBytes(TgaPixel(0), depth);
        // Without the high bit the header announces (value + 1) raw pixels: 3 gives 4.
        rle += char(3);
        for (int i = 7; i < 11; ++i) rle += PixelBytes(TgaPixel(i), depth);
        // A run of 4 ends the picture at pixel 15.
        rle += char(0x80 | 3) + PixelBytes(TgaPixel(20), depth);

        const struct {
            const char* name;
            const std::string& bytes;
            std::function<Bgra(int)> pixel;
        } files[] = {{"plain.tga", plain, TgaPixel}, {"rle.tga", rle, runColour}};
        for (const auto& file : files) {
            SCOPED_TRACE(file.name);
            dir.Write(file.name, file.bytes);
            Image image = Load(file.name);
            EXPECT_EQ(0u, reports.Count());
            EXPECT_EQ(5, image.width);
            EXPECT_EQ(3, image.height);
            EXPECT_EQ(4, image.components);
            EXPECT_TRUE(image.alphaChannel);
            for (int i = 0; i < 15; ++i) {
                Bgra want = file.pixel(i);
                // A 24-bit file has no alpha bytes, so every pixel must be opaque.
                if (depth == 24) want.a = 255;
                EXPECT_EQ(want, BufferPixel(i)) << "pixel " << i;
            }
        }
    }
}

// The extension area of a version 2 file, with its attributes type (what the alpha bits hold), and
// the footer that points at it from offset.
std::string TgaExtensionAndFooter(size_t offset, int attributesType) {
    // The first two bytes hold the area's own size, 495, little-endian.
    std::string area(495, '\0');
    area[0] = char(495 & 255);
    area[1] = char(495 >> 8);
    // The attributes type is the area's last byte, at offset 494.
    area[494] = char(attributesType);
    std::string footer(8, '\0');
    // The footer's first four bytes are the extension area's offset, little-endian. The next four,
    // a directory offset, stay zero.
    for (int i = 0; i < 4; ++i) footer[size_t(i)] = char((offset >> (8 * i)) & 255);
    // The signature and its terminating NUL end the footer.
    return area + footer + std::string("TRUEVISION-XFILE.", 17) + '\0';
}

// The descriptor byte: the origin bits say where the file's first row and column are, and a
// 32-bit picture that declares no alpha bits is opaque, whatever its fourth bytes hold. So is
// one whose extension area says its alpha bits are not used (0 none, 1 and 2 undefined), though
// the descriptor declares 8: read as alpha they made such pictures wholly transparent.
TEST_F(ImageTest, TgaDescriptorGivesTheOriginAndTheAlphaBits) {
    // Descriptor bits in these cases: 0x08 declares 8 alpha bits, 0x20 puts the first row at the
    // top, and 0x10 puts the first column at the right. Attributes types 3 and 4 keep the alpha;
    // 0, 1 and 2 make the picture opaque.
    const int width = 3, height = 2;
    const struct {
        int type, depth, descriptor;
        bool top, right, opaque;
        int attributesType = -1;  // -1: no extension area
        long offsetShift = 0;     // moves the footer's pointer off the area
    } cases[] = {
        {2, 32, 0x08, false, false, true, 0},
        {2, 32, 0x08, false, false, true, 1},
        {2, 32, 0x28, true, false, true, 2},
        {10, 32, 0x08, false, false, true, 0},
        {2, 32, 0x08, false, false, false, 3},
        {2, 32, 0x08, false, false, false, 4},
        {2, 32, 0x08, false, false, false, 0, 100000},  // a pointer past the end says nothing
        {2, 24, 0x00, false, false, true, 3},
        {2, 32, 0x08, false, false, false},  // the usual bottom-left origin, 8 alpha bits
        {2, 32, 0x00, false, false, true},
        {2, 32, 0x28, true, false, false},
        {2, 32, 0x18, false, true, false},
        {2, 32, 0x30, true, true, true},
        {2, 24, 0x20, true, false, true},
        {10, 32, 0x28, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + ", depth " + std::to_string(c.depth) + ", descriptor " +
                     std::to_string(c.descriptor) + ", attributes type " + std::to_string(c.attributesType));
        std::string tga = fixtures::TgaHeader(c.type, width, height, c.depth);
        // Byte 17 of the 18-byte header is the descriptor.
        tga[17] = char(c.descriptor);
        // A raw packet header of 5 announces 6 pixels, the whole 3 x 2 picture.
        if (c.type == 10) tga += char(width * height - 1);  // one raw packet
        for (int i = 0; i < width * height; ++i) tga += PixelBytes(TgaPixel(i), c.depth);
        // The footer points at the area's first byte, which starts at the current size of the
        // file, unless the case moves the pointer off it.
        if (c.attributesType >= 0) tga += TgaExtensionAndFooter(tga.size() + size_t(c.offsetShift), c.attributesType);
        dir.Write("d.tga", tga);
        Load("d.tga");
        EXPECT_EQ(0u, reports.Count());
        for (int i = 0; i < width * height; ++i) {
            // The buffer is bottom row first, so a top-origin file's rows are reversed, and a
            // right-origin file's columns likewise. For example, with a top origin, file pixel 0
            // lands at row 1, column 0, buffer index 3.
            const int row = c.top ? height - 1 - i / width : i / width;
            const int column = c.right ? width - 1 - i % width : i % width;
            Bgra want = TgaPixel(i);
            if (c.opaque) want.a = 255;
            EXPECT_EQ(want, BufferPixel(row * width + column)) << "file pixel " << i;
        }
        reports.Clear();
    }
}

// A marker sits at buffer pixel 4, just past the 2 x 2 picture. The single run header 0xFF claims
// 128 pixels; if the decoder wrote beyond the fourth pixel, the marker would be overwritten.
TEST_F(ImageTest, TgaRunsStopAtThePictureEnd) {
    const Bgra marker{1, 2, 3, 4};
    std::memcpy(SharedImageBuffer() + 4 * 4, &marker, 4);
    // 2 x 2 pixels, but the one run claims 128.
    dir.Write("r.tga", fixtures::TgaHeader(10, 2, 2, 32) + char(0xFF) + PixelBytes(TgaPixel(3), 32));
    Load("r.tga");
    EXPECT_EQ(0u, reports.Count());
    EXPECT_EQ(TgaPixel(3), BufferPixel(3));
    EXPECT_EQ(marker, BufferPixel(4));
}

TEST_F(ImageTest, BrokenOrUnsupportedTgaFailsTheLoad) {
    std::string map = fixtures::TgaHeader(1, 2, 2, 8);
    // Byte 1 is the colour-map type and byte 7 the map entry size in bits.
    map[1] = 1;   // has a colour map
    map[7] = 16;  // of 16-bit entries
    const struct {
        const char* name;
        std::string bytes;
        const char* report;
    } cases[] = {
        {"grey.tga", fixtures::TgaHeader(3, 2, 2, 8) + std::string(4, 'x'), "Error: Unsupported image depth."},
        {"map.tga", map, "Error: Only 24bit paletted images are supported."},
        {"odd.tga", fixtures::TgaHeader(7, 2, 2, 32), "Error: Unsupported image type."},
        {"deep.tga", fixtures::TgaHeader(2, 2, 2, 16), "Error: Unsupported image depth."},
        {"short.tga", fixtures::TgaHeader(2, 2, 2, 32) + std::string(9, 'x'), "short.tga - file corrupted"},
        {"cut.tga", fixtures::TgaHeader(10, 4, 4, 32) + char(0x85) + std::string(2, 'x'), "cut.tga - file corrupted"},
        {"header.tga", std::string(10, '\0'), "header.tga - file corrupted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write(c.name, c.bytes);
        Image image = Load(c.name);
        ASSERT_EQ(1u, reports.Count());
        EXPECT_TRUE(reports.Contains(c.report)) << reports.Texts()[0];
        // A failed load leaves the width at zero.
        EXPECT_EQ(0, image.width);
        reports.Clear();
    }
}

TEST_F(ImageTest, PaddingAddsZeroColumnsRightAndRowsOnTop) {
    Image image;
    image.width = 300;
    image.height = 5;
    image.components = 4;
    // The values run from 1 to 251, never 0, so any zero found later in the picture area would
    // mean lost data, not padding.
    for (int i = 0; i < 300 * 5; ++i) std::memset(SharedImageBuffer() + i * 4, (i % 251) + 1, 4);
    // The space past the picture holds 0x77, so the padding must write its zeros rather than leave
    // old bytes behind.
    std::memset(SharedImageBuffer() + 300 * 5 * 4, 0x77, 512 * 8 * 4);
    // 300 x 5 grows to the next powers of two, 512 x 8. The original rows keep their row index, so
    // with bottom row first the new rows lie on top.
    ImageLoader::PadToPowerOfTwo(image);
    EXPECT_EQ(512, image.width);
    EXPECT_EQ(8, image.height);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 512; ++x) {
            uint8_t want = (x < 300 && y < 5) ? uint8_t((y * 300 + x) % 251 + 1) : 0;
            // All four bytes of a pixel were filled alike, so checking the alpha byte alone shows
            // whether the pixel moved correctly.
            ASSERT_EQ(want, SharedImageBuffer()[(y * 512 + x) * 4 + 3]) << x << ", " << y;
        }

    Image one;
    one.width = one.height = 1;
    one.components = 4;
    // One is already a power of two in both directions, so nothing changes and nothing is
    // reported.
    ImageLoader::PadToPowerOfTwo(one);
    EXPECT_EQ(1, one.width);
    EXPECT_EQ(1, one.height);
    EXPECT_EQ(0u, reports.Count());
}

TEST_F(ImageTest, PaddingThatWouldOutgrowTheBufferIsRefused) {
    // 1100 x 1100 fits the buffer; 2048 x 2048 does not.
    Image image;
    image.width = 1100;
    image.height = 1100;
    image.components = 4;
    // 1100 rounds up to 2048 in both directions. The padding is refused with a report, and the
    // size stays as it was.
    ImageLoader::PadToPowerOfTwo(image);
    ASSERT_EQ(1u, reports.Count());
    EXPECT_TRUE(reports.Contains("<= SHARED_IMAGE_BUFFER_BYTES"));
    EXPECT_EQ(1100, image.width);
    EXPECT_EQ(1100, image.height);
}

namespace {

// Spoils the CRC of the first chunk of the given type.
void SpoilChunkCrc(std::string& png, const char* type) {
    // The first place where the type name appears is taken as the chunk. The four bytes before it
    // are its big-endian length, and the CRC follows the type's 4 bytes and `length` bytes of
    // data.
    size_t at = png.find(type);
    ASSERT_NE(std::string::npos, at);
    uint32_t length = uint32_t(uint8_t(png[at - 4])) << 24 | uint32_t(uint8_t(png[at - 3])) << 16 |
                      uint32_t(uint8_t(png[at - 2])) << 8 | uint8_t(png[at - 1]);
    png[at + 4 + length] ^= 0x55;
}

// Puts a chunk with a correct CRC right after the header chunk.
void InsertChunk(std::string& png, const std::string& type, const std::string& data) {
    std::string chunk = type + data;
    // A PNG chunk's CRC covers its type and data but not its length.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), uInt(chunk.size()));
    auto bigEndian = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    // 8 signature bytes plus the 25-byte IHDR chunk (4 length, 4 type, 13 data, 4 CRC) put the new
    // chunk right after the header chunk.
    png.insert(8 + 25, bigEndian(uint32_t(data.size())) + chunk + bigEndian(uint32_t(crc)));
}

// An iCCP chunk whose compressed profile is no colour profile at all.
std::string JunkColourProfile() {
    // The 200 bytes are no valid profile, but they compress to a well-formed zlib stream.
    const std::string profile(200, 'x');
    uLongf size = compressBound(uLong(profile.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(&packed[0]), &size, reinterpret_cast<const Bytef*>(profile.data()),
        uLong(profile.size()));
    packed.resize(size);
    // iCCP data is a profile name, a NUL separator, a compression-method byte of 0, then the
    // compressed profile.
    return std::string("junk\0\0", 6) + packed;
}

}  // namespace

// Problems in ancillary chunks are libpng's benign warnings: logged, and the picture loads.
TEST_F(ImageTest, PngWarningsAreLoggedButCorruptDataFails) {
    // A 2 x 2 grey picture, rows (1, 2) and (3, 4), with a tEXt chunk whose CRC can be spoiled.
    fixtures::PngPicture picture;
    picture.width = picture.height = 2;
    picture.colourType = PNG_COLOR_TYPE_GRAY;
    picture.rows = {1, 2, 3, 4};
    picture.textChunk = true;
    const std::string good = fixtures::EncodePng(picture);
    const struct {
        const char* name;
        std::function<void(std::string&)> spoil;
        const char* logged;  // empty: the load fails
    } cases[] = {
        {"text.png", [](std::string& png) { SpoilChunkCrc(png, "tEXt"); }, "text.png - tEXt: CRC error"},
        {"profile.png", [](std::string& png) { InsertChunk(png, "iCCP", JunkColourProfile()); },
            "profile.png - iCCP: "},
        {"data.png", [](std::string& png) { SpoilChunkCrc(png, "IDAT"); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = good;
        c.spoil(bytes);
        dir.Write(c.name, bytes);
        Image image = Load(c.name);
        if (*c.logged) {
            EXPECT_EQ(0u, reports.Count()) << (reports.Count() ? reports.Texts()[0] : "");
            EXPECT_EQ(2, image.width);
            EXPECT_EQ(Bgra({1, 1, 1, 255}), BufferPixel(2));  // the top row's first pixel
            // Warnings leave no report; they appear in the directory's log.htm, prefixed with the
            // file name.
            EXPECT_NE(std::string::npos, dir.Read("log.htm").find(c.logged));
        } else {
            ASSERT_EQ(1u, reports.Count());
            // A bad CRC on IDAT corrupts the picture data itself, so the load fails with a single
            // report.
            EXPECT_TRUE(reports.Contains(std::string(c.name) + " - file corrupted"));
        }
        reports.Clear();
    }
}

namespace {
// Stays -1 until the sink is called, so a load that reports nothing fails the check below.
int pausersAtReport = -1;
void RecordPausers(const std::string&) { pausersAtReport = TimePauser::GetCounter(); }
}  // namespace

// The counter is 1 while the failure is reported and 0 afterwards. The load therefore holds
// exactly one pauser and releases it when done.
TEST_F(ImageTest, LoadingDoesNotCountAsGameTime) {
    const ErrorSink previous = GetErrorSink();
    SetErrorSink(&RecordPausers);
    Load("absent.png");  // the report of the failed load is made while the load runs
    // The previous sink is restored before the checks, so the fixture again receives any later
    // reports.
    SetErrorSink(previous);
    EXPECT_EQ(1, pausersAtReport);
    EXPECT_EQ(0, TimePauser::GetCounter());
}

// Calling `LoadTga` directly on a missing file returns false and makes its own single report; the
// assertion on the open stream is what fails.
TEST_F(ImageTest, ADecoderCalledOnItsOwnReportsItsFailure) {
    Image image;
    ImageLoader loader(image, dir.File("absent.tga"));
    EXPECT_FALSE(loader.LoadTga());
    ASSERT_EQ(1u, reports.Count());
    EXPECT_TRUE(reports.Contains("Assertion failed: stream != NULL"));
}
