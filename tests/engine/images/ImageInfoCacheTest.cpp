/*
 * Tests ImageLoader's image info table: records of size, original size, components and alpha, read
 * from and written to XML. GetImageInfo answers from a matching record or else from the file's
 * header, in the file system or in a loaded tar archive, and keeps a record for PNG headers it
 * measures. Cases cover the "[locale]" placeholder in record names, the "_b", "_pb" and "_tb" JPEG
 * forms chosen through SetUseCompressedData, the written file's layout and its round trip, and
 * writing the cache only in developer mode. Reading an absent file empties the table, which is how
 * each test starts and ends.
 */
#include "engine/files/DeveloperMode.h"
#include "engine/images/ImageTestSupport.h"
#include "engine/resources/Locale.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <tuple>

namespace {

class ImageInfoCacheTest : public ImageTest {
protected:
    ImageInfoCacheTest() { ImageLoader::ReadImageInfoCache(dir.File("absent.xml")); }
    ~ImageInfoCacheTest() override {
        // The locale provider is reset and the table emptied again so that no later test sees this
        // test's records.
        SetCurrentLocaleProvider(nullptr);
        ImageLoader::ReadImageInfoCache(dir.File("absent.xml"));
    }

    // Sets -1 in every size field so a test can tell which fields a query left untouched.
    static Image Marked() {
        Image image;
        image.width = image.height = image.components = image.origWidth = image.origHeight = -1;
        return image;
    }
    static Image Query(const std::string& path) {
        Image image = Marked();
        ImageLoader::GetImageInfo(path, image);
        return image;
    }
};

// Builds one record element with its attributes in the order the writer produces, so written files
// can be compared as whole strings.
std::string FileElement(const std::string& name, int w, int h, int ow, int oh, bool alpha, int components) {
    return "<File fileName=\"" + name + "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\" origWidth=\"" + std::to_string(ow) + "\" origHeight=\"" + std::to_string(oh) + "\" alphaChannel=\"" +
           (alpha ? "true" : "false") + "\" components=\"" + std::to_string(components) + "\" />";
}

void ExpectImage(const Image& image, int w, int h, int components, bool alpha) {
    EXPECT_EQ(w, image.width);
    EXPECT_EQ(h, image.height);
    EXPECT_EQ(components, image.components);
    EXPECT_EQ(alpha, image.alphaChannel);
}

}  // namespace

TEST_F(ImageInfoCacheTest, RecordsAnswerWithTheLocaleFilledIn) {
    // "[locale]" in a record name matches the current locale's name; the incomplete element lacks
    // most attributes and is dropped, leaving two records.
    SetCurrentLocaleProvider([] { return std::string("German"); });
    EXPECT_EQ("local/German/GfxFileInfo.xml", ImageLoader::ImageInfoCacheFileName());
    dir.Write("info.xml", "<root>" + FileElement("gfx/[locale]/title.png", 300, 5, 290, 4, false, 3) +
                              "<File fileName=\"incomplete.png\" width=\"1\" />" +
                              FileElement("b.png", 1, 2, 3, 4, true, 4) + "</root>");
    ImageLoader::ReadImageInfoCache(dir.File("info.xml"));
    ASSERT_EQ(2u, ImageLoader::ImageInfoRecords().size());
    // Width and height differ from the original sizes here, showing that the record is returned as
    // stored.
    Image image = Query("gfx/German/title.png");
    ExpectImage(image, 300, 5, 3, false);
    EXPECT_EQ(290, image.origWidth);
    EXPECT_EQ(4, image.origHeight);
    EXPECT_EQ(0u, reports.Count());
}

TEST_F(ImageInfoCacheTest, MissingOrBrokenFilesGiveAnEmptyTable) {
    // A cut-off element, an empty file and text that is not XML each leave the table empty without
    // a report.
    for (const char* text : {"<root><File fileName=\"a.png\"", "", "not xml at all"}) {
        dir.Write("info.xml", text);
        ImageLoader::ReadImageInfoCache(dir.File("info.xml"));
        EXPECT_TRUE(ImageLoader::ImageInfoRecords().empty());
    }
    EXPECT_EQ(0u, reports.Count());
}

// With no matching record, the header is read: PNG gives 4 components with alpha, colour and grey
// JPEG give 3 and 1 without, and a 32-bit TGA gives 4 with alpha from its header alone.
TEST_F(ImageInfoCacheTest, HeadersAnswerWhenNoRecordDoes) {
    dir.Write("p.png", fixtures::PatternPng(7, 3));
    dir.Write("c.jpg", fixtures::PatternJpeg(9, 4));
    dir.Write("g.jpg", fixtures::GreyJpeg(5, 6, 1));
    dir.Write("second_b.jpg", fixtures::GreyJpeg(2, 3, 1));
    dir.Write("t.tga", fixtures::TgaHeader(2, 300, 200, 32));  // no pixels needed
    // A BMP is not measured, so every field stays -1.
    dir.Write("x.bmp", "BM");
    const struct {
        const char* name;
        int width, height, components;
        bool alpha;
    } cases[] = {
        {"p.png", 7, 3, 4, true},
        {"c.jpg", 9, 4, 3, false},
        {"g.jpg", 5, 6, 1, false},
        {"second.jpg", 2, 3, 1, false},  // the disk file's "_b." form
        {"t.tga", 300, 200, 4, true},
        {"x.bmp", -1, -1, -1, false},
        {"absent.png", -1, -1, -1, false},
        {"absent.tga", -1, -1, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectImage(Query(dir.File(c.name)), c.width, c.height, c.components, c.alpha);
    }
    EXPECT_EQ(0u, reports.Count());

    // Of the missing files, only the JPEG is reported, through a failed open check; missing PNG
    // and TGA leave -1 silently.
    Image missing = Query(dir.File("absent.jpg"));
    EXPECT_EQ(-1, missing.width);
    EXPECT_TRUE(reports.Contains("Assertion failed: f != NULL"));

    // PNG and JPEG headers come from the archive when it holds the name.
    PackLoader::Instance().Load(dir.Write("textures.tar",
        fixtures::Tar({{"gfx/a.png", fixtures::PatternPng(11, 2)}, {"gfx/b.jpg", fixtures::PatternJpeg(13, 3)}})));
    // Names in the archive are matched with slashes and case folded: "Gfx\\A.png" finds
    // "gfx/a.png".
    ExpectImage(Query("Gfx\\A.png"), 11, 2, 4, true);
    ExpectImage(Query("gfx/b.jpg"), 13, 3, 3, false);
}

// The caller's origWidth and origHeight go into the new record alongside the measured size.
TEST_F(ImageInfoCacheTest, APngHeaderIsReadOnceAndRemembered) {
    const std::string path = dir.Write("p.png", fixtures::PatternPng(7, 3));
    Image image = Marked();
    image.origWidth = 5;
    image.origHeight = 2;
    ImageLoader::GetImageInfo(path, image);
    ASSERT_EQ(1u, ImageLoader::ImageInfoRecords().size());
    const ImageFileInfo& record = ImageLoader::ImageInfoRecords()[0];
    EXPECT_EQ(path, record.fileName);
    EXPECT_EQ(5, record.origWidth);
    EXPECT_EQ(2, record.origHeight);

    // With the file deleted, only the record can answer, and the answer adds no second record.
    std::remove(path.c_str());
    Image again = Query(path);
    ExpectImage(again, 7, 3, 4, true);
    EXPECT_EQ(5, again.origWidth);
    EXPECT_EQ(1u, ImageLoader::ImageInfoRecords().size());
}

TEST_F(ImageInfoCacheTest, WithTheJpegFormsPreferredTheirHeadersAnswer) {
    // With JPEG forms preferred, a .png name is measured from its "_pb.jpg" and a .tga from its
    // "_tb.jpg", both answered as 4 components with alpha though the JPEG is grey; a .jpg comes
    // from "_b.jpg"; the PNG under menu/fsdata is measured as itself.
    ImageLoader::SetUseCompressedData(true);
    dir.Write("fish_pb.jpg", fixtures::GreyJpeg(10, 6, 1));
    dir.Write("boat_tb.jpg", fixtures::GreyJpeg(4, 8, 1));
    dir.Write("sea_b.jpg", fixtures::PatternJpeg(12, 2));
    dir.Write("menu/fsdata/logo.png", fixtures::PatternPng(3, 9));
    const struct {
        const char* name;
        int width, height, components;
        bool alpha;
    } cases[] = {
        {"fish.png", 10, 6, 4, true},
        {"boat.tga", 4, 8, 4, true},
        {"sea.jpg", 12, 2, 3, false},
        {"menu/fsdata/logo.png", 3, 9, 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectImage(Query(dir.File(c.name)), c.width, c.height, c.components, c.alpha);
    }
    EXPECT_EQ(1u, ImageLoader::ImageInfoRecords().size());  // the plain PNG measured
    EXPECT_EQ(0u, reports.Count());

    PackLoader::Instance().Load(
        dir.Write("textures.tar", fixtures::Tar({{"packed_pb.jpg", fixtures::GreyJpeg(6, 7, 1)}})));
    // The "_pb.jpg" form is also found inside the archive.
    ExpectImage(Query("packed.png"), 6, 7, 4, true);
}

// Pictures of one game may come in either form: whichever form was found last, a picture that
// exists in only the other form is measured from that one (decoding falls back to it too).
TEST_F(ImageInfoCacheTest, APictureInOnlyTheOtherFormIsMeasuredFromThatForm) {
    dir.Write("plain.png", fixtures::PatternPng(7, 3));
    dir.Write("plain.jpg", fixtures::PatternJpeg(9, 4));
    dir.Write("plain.tga", fixtures::TgaHeader(2, 30, 20, 32));
    dir.Write("pair_pb.jpg", fixtures::GreyJpeg(10, 6, 1));
    dir.Write("pair_tb.jpg", fixtures::GreyJpeg(4, 8, 1));
    dir.Write("both.png", fixtures::PatternPng(7, 3));
    dir.Write("both_pb.jpg", fixtures::GreyJpeg(10, 6, 1));
    const struct {
        bool jpegFormsPreferred;
        const char* name;
        int width, height, components;
        bool alpha;
    } cases[] = {
        {true, "plain.png", 7, 3, 4, true},
        {true, "plain.jpg", 9, 4, 3, false},
        {true, "plain.tga", 30, 20, 4, true},
        {true, "both.png", 10, 6, 4, true},
        {false, "pair.png", 10, 6, 4, true},
        {false, "pair.tga", 4, 8, 4, true},
        {false, "both.png", 7, 3, 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.jpegFormsPreferred ? " with JPEG forms preferred" : ""));
        // The table is emptied before each case; otherwise a record left by an earlier query of
        // both.png would answer in place of the other form.
        ImageLoader::ReadImageInfoCache(dir.File("absent.xml"));
        ImageLoader::SetUseCompressedData(c.jpegFormsPreferred);
        ExpectImage(Query(dir.File(c.name)), c.width, c.height, c.components, c.alpha);
        EXPECT_EQ(c.jpegFormsPreferred, ImageLoader::UseCompressedData());  // a query never flips it
    }
    EXPECT_EQ(0u, reports.Count()) << reports.Texts().front();

    // An archive that holds only the plain PNG still answers while JPEG forms are preferred.
    ImageLoader::SetUseCompressedData(true);
    PackLoader::Instance().Load(dir.Write("textures.tar", fixtures::Tar({{"packed.png", fixtures::PatternPng(5, 2)}})));
    ExpectImage(Query("packed.png"), 5, 2, 4, true);
    EXPECT_EQ(0u, reports.Count());

    // With neither form present the preferred form's absence is still the failure.
    Image missing = Query(dir.File("absent.png"));
    EXPECT_EQ(-1, missing.width);
    EXPECT_TRUE(reports.Contains("Assertion failed: f != NULL"));
}

// Records read from the file come first, in file order, then measured ones in query order; the
// measured ones carry origWidth and origHeight -1 because Query passes in Marked().
TEST_F(ImageInfoCacheTest, TheWrittenFileListsRecordsReadThenMeasured) {
    dir.Write("info.xml", "<root>" + FileElement("old.png", 1, 2, 3, 4, true, 4) + "</root>");
    ImageLoader::ReadImageInfoCache(dir.File("info.xml"));
    dir.Write("a.png", fixtures::PatternPng(7, 3));
    dir.Write("b.png", fixtures::PatternPng(2, 5));
    Query(dir.File("a.png"));
    Query(dir.File("b.png"));
    ASSERT_TRUE(ImageLoader::WriteImageInfoCache(dir.File("out.xml")));
    // One element a line, indented by four spaces, with a newline after the closing root tag.
    EXPECT_EQ("<root>\n    " + FileElement("old.png", 1, 2, 3, 4, true, 4) + "\n    " +
                  FileElement(dir.File("a.png"), 7, 3, -1, -1, true, 4) + "\n    " +
                  FileElement(dir.File("b.png"), 2, 5, -1, -1, true, 4) + "\n</root>\n",
        dir.Read("out.xml"));

    // The records are copied first because reading out.xml replaces the table they live in.
    std::vector<ImageFileInfo> written = ImageLoader::ImageInfoRecords();
    ImageLoader::ReadImageInfoCache(dir.File("out.xml"));
    ASSERT_EQ(written.size(), ImageLoader::ImageInfoRecords().size());
    for (size_t i = 0; i < written.size(); ++i) {
        const ImageFileInfo& a = written[i];
        const ImageFileInfo& b = ImageLoader::ImageInfoRecords()[i];
        EXPECT_EQ(a.fileName, b.fileName);
        EXPECT_EQ(std::tie(a.width, a.height, a.origWidth, a.origHeight, a.components, a.alphaChannel),
            std::tie(b.width, b.height, b.origWidth, b.origHeight, b.components, b.alphaChannel));
    }
}

// With no locale provider set, the cache path is local/en/GfxFileInfo.xml relative to the working
// directory, so the test moves into its folder.
TEST_F(ImageInfoCacheTest, OnlyDeveloperModeWritesTheCacheAtExit) {
    char previous[PATH_MAX];
    ASSERT_NE(nullptr, getcwd(previous, sizeof(previous)));
    ASSERT_EQ(0, chdir(dir.Path().c_str()));
    // Creating local/en leaves developer mode as the only thing that can stop the write.
    dir.Write("local/en/keep", "");
    ImageLoader::WriteImageInfoCacheInDeveloperMode();
    const bool writtenWithoutDev = std::ifstream(dir.File("local/en/GfxFileInfo.xml")).good();
    SetDeveloperModeProvider([] { return true; });
    ImageLoader::WriteImageInfoCacheInDeveloperMode();
    SetDeveloperModeProvider(nullptr);
    const bool writtenWithDev = std::ifstream(dir.File("local/en/GfxFileInfo.xml")).good();
    // The old working directory is restored before the results are judged.
    ASSERT_EQ(0, chdir(previous));
    EXPECT_FALSE(writtenWithoutDev);
    EXPECT_TRUE(writtenWithDev);
}
