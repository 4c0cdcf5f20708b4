/*
 * Checks the index that PackLoader builds from a tar archive: how names are found, where each
 * item's data lies, which archives leave it unloaded, how broken headers are reported without the
 * walk leaving the buffer, and that ImageLoader decodes archive items as it decodes files. Each
 * case writes its bytes, most of them made by fixtures::Tar, to textures.tar in the temporary
 * folder and loads them into the one PackLoader instance. The cases that load several archives in
 * turn expect each load to replace the index, and ImageTest clears the instance before and after
 * every test.
 */
#include "engine/images/ImageTestSupport.h"

#include <cstring>

namespace {

class PackLoaderTest : public ImageTest {
protected:
    PackLoader& pack = PackLoader::Instance();

    void LoadArchive(const std::string& bytes) { pack.Load(dir.Write("textures.tar", bytes)); }

    // Where an item's data starts, counted from the start of the archive.
    size_t DataOffset(const std::string& name) {
        // The index keeps no header positions, so the archive's start is taken as the lowest data
        // pointer minus one 512-byte header. That holds only when the first entry is a file item.
        // Items() must not be empty, and at() throws for a name that is not indexed.
        const unsigned char* first = pack.Items().begin()->second.data - 512;
        for (const auto& item : pack.Items()) first = std::min(first, item.second.data - 512);
        return size_t(pack.Items().at(name).data - first);
    }
};

}  // namespace

TEST_F(PackLoaderTest, NamesAreFoundWithEitherSlashInAnyCaseAndInTheirSecondForm) {
    // The folder entry gfx/ is given empty data; the requests below show that the leading ./ and
    // the upper case of the first name play no part in finding it.
    LoadArchive(fixtures::Tar({{"./GFX/Fish.PNG", "fish"}, {"gfx/x_b.png", "second"}, {"gfx/", ""}}));
    ASSERT_TRUE(pack.IsLoaded());
    EXPECT_EQ(2u, pack.Items().size());  // the folder entry is not an item
    // Each request is tried against the same index: a backslash and any letter case still match,
    // gfx/x.png finds the item stored as gfx/x_b.png, and neither gfx/y.png nor the bare extension
    // png finds anything.
    const struct {
        const char* request;
        const char* content;  // empty: not found
    } cases[] = {
        {"gfx\\fish.png", "fish"},
        {"Gfx/FISH.png", "fish"},
        {"gfx/x.png", "second"},
        {"gfx/y.png", ""},
        {"png", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        bool found = pack.Find(c.request);
        // A case expects a hit exactly when its content is not empty.
        EXPECT_EQ(*c.content != 0, found);
        if (found) {
            EXPECT_EQ(
                c.content, std::string(reinterpret_cast<const char*>(pack.CurrentItemStart()), pack.CurrentItemSize()));
            // Right after a successful Find, the current item is read from its start, at offset 0.
            EXPECT_EQ(0u, pack.CurrentItemOffset());
        }
    }
    EXPECT_EQ(0u, reports.Count());
}

TEST_F(PackLoaderTest, TheWalkSkipsEachItemRoundedUpToWholeBlocks) {
    LoadArchive(fixtures::Tar({{"a", std::string(1, 'a')}, {"b", std::string(512, 'b')}, {"dir/", ""},
        {"c", std::string(513, 'c')}, {"d", ""}, {"e", "e"}}));
    // The first header takes bytes 0 to 511, so the first item's data starts at 512.
    EXPECT_EQ(512u, DataOffset("a"));
    EXPECT_EQ(512u + 1024, DataOffset("b"));               // a 1-byte item takes 1024 bytes
    EXPECT_EQ(512u + 1024 + 1024 + 512, DataOffset("c"));  // 512 bytes take 1024, a folder 512
    EXPECT_EQ(DataOffset("c") + 1536, DataOffset("d"));    // 513 bytes take 1536
    EXPECT_EQ(DataOffset("d") + 512, DataOffset("e"));     // an empty item takes 512
}

TEST_F(PackLoaderTest, ArchivesWithoutFilesLeaveItUnloaded) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"folders only", fixtures::Tar({{"gfx/", ""}, {"sfx/", ""}})},
        {"empty file", ""},
        {"end blocks only", std::string(1024, '\0')},
        {"shorter than a header", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case replaces the archive, and none of them holds a file entry, so IsLoaded stays
        // false, even for bytes too short to hold one header.
        LoadArchive(c.bytes);
        EXPECT_FALSE(pack.IsLoaded());
    }
    pack.Load(dir.File("absent.tar"));
    EXPECT_FALSE(pack.IsLoaded());

    // The archive's own name is matched like every other file name.
    dir.Write("Pack/Textures.TAR", fixtures::Tar({{"a.png", "a"}}));
    pack.Load(dir.Path() + "\\PACK\\textures.tar");
    EXPECT_TRUE(pack.IsLoaded());
    EXPECT_EQ(0u, reports.Count());
}

TEST_F(PackLoaderTest, HeadersNeverLeadTheWalkOutOfTheArchive) {
    // A header whose 100-byte name field has no terminating zero: its last byte is followed at
    // once by a digit of the mode field, which a name read running on to a zero would take in. Its
    // three data bytes are padded below to one block, and the case expects the item to be indexed
    // without a report.
    std::string unterminatedName = fixtures::TarHeader("", 3);
    std::memset(&unterminatedName[0], 'n', 100);
    unterminatedName[100] = '7';  // the mode field follows the name directly
    std::string hugeSize = fixtures::TarHeader("huge", 0);
    // Twelve octal sevens with no terminator: the parse must stop at the field's end, and it fails
    // the overflow check whose text the case expects.
    std::memcpy(&hugeSize[124], "777777777777", 12);  // no terminating zero either
    const struct {
        const char* name;
        std::string bytes;
        size_t items;
        const char* report;
    } cases[] = {
        {"size past the end", fixtures::Tar({{"ok", "1"}}, false) + fixtures::TarHeader("long", 5000) + "xyz", 1,
            "Entry long of"},
        {"negative size",
            fixtures::Tar({{"ok", "1"}}, false) + fixtures::TarHeader("neg", 0).replace(124, 12, "-1000000000\0", 12),
            1, "Entry neg of"},
        {"unterminated fields", fixtures::Tar({{"ok", "1"}}, false) + unterminatedName + "abc" + std::string(509, '\0'),
            2, ""},
        {"size field without end", fixtures::Tar({{"ok", "1"}}, false) + hugeSize, 1, "value <= (MAX_VALUE - d) / 8"},
        {"no end blocks, cut padding", fixtures::Tar({{"ok", "1"}}, false) + fixtures::TarHeader("last", 3) + "abc", 2,
            ""},
        {"bad digit", fixtures::Tar({{"ok", "1"}}, false) + fixtures::TarHeader("bad", 0).replace(124, 3, "9x9", 3), 1,
            "('0' <= *i && *i <= '7') || ' ' == *i"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadArchive(c.bytes);
        // In every case the item ok stays indexed; only the unterminated name and the cut last
        // item add a second item.
        EXPECT_EQ(c.items, pack.Items().size());
        EXPECT_TRUE(pack.Find("ok"));
        // An empty report text means the case must load without any report.
        if (*c.report) {
            EXPECT_TRUE(reports.Contains(c.report)) << (reports.Count() ? reports.Texts()[0] : "no report");
        } else {
            EXPECT_EQ(0u, reports.Count()) << reports.Texts()[0];
        }
        reports.Clear();
    }
}

TEST_F(PackLoaderTest, PicturesInTheArchiveDecodeAsFromDisk) {
    const std::string png = fixtures::PatternPng(6, 4), jpeg = fixtures::PatternJpeg(9, 5);
    LoadArchive(fixtures::Tar({{"gfx/p.png", png}, {"gfx/j.jpg", jpeg}}));
    Image fromPack;
    // An upper-case name with a backslash reaches the archive item, so the name rules shown above
    // hold for picture loads as well.
    ImageLoader::Load(fromPack, "GFX\\P.png");
    EXPECT_EQ(0u, reports.Count());
    EXPECT_EQ(6, fromPack.width);
    EXPECT_TRUE(HoldsPicture(6, 4, fixtures::PatternPixel));

    ImageLoader::Load(fromPack, "gfx/j.jpg");
    EXPECT_EQ(0u, reports.Count());
    int width, height, components;
    std::vector<uint8_t> reference = fixtures::ReferenceJpegDecode(jpeg, width, height, components);
    // The reference decoder gives three bytes per pixel in red, green, blue order, with rows from
    // the top; the shared buffer holds blue, green, red and alpha, and a JPEG pixel is expected to
    // be fully opaque.
    EXPECT_TRUE(HoldsPicture(9, 5, [&](int x, int y) {
        const uint8_t* s = &reference[(size_t(y) * width + x) * 3];
        return fixtures::Bgra{s[2], s[1], s[0], 255};
    }));
}

TEST_F(PackLoaderTest, ReadsStopAtTheEndOfTheirItem) {
    const std::string png = fixtures::PatternPng(6, 4), jpeg = fixtures::PatternJpeg(64, 64);
    const std::string followers = fixtures::PatternJpeg(8, 8);
    // Each cut item is followed by a whole picture that a read past its end would run into.
    LoadArchive(fixtures::Tar(
        {{"cut.png", png.substr(0, png.size() / 2)}, {"next.png", png}, {"cut.jpg", jpeg.substr(0, jpeg.size() / 2)},
            {"next.jpg", followers}, {"empty.jpg", ""}, {"sig.png", "not a png signature"}}));
    const struct {
        const char* name;
        const char* report;
    } cases[] = {
        {"cut.png", "cut.png - file corrupted"},
        {"cut.jpg", "cut.jpg - file corrupted"},
        {"empty.jpg", "empty.jpg - file corrupted"},
        {"sig.png", "sig.png - file corrupted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        ImageLoader::Load(image, c.name);
        // Each broken item must give exactly one report, naming the item and calling the file
        // corrupted.
        ASSERT_EQ(1u, reports.Count());
        EXPECT_TRUE(reports.Contains(c.report)) << reports.Texts()[0];
        reports.Clear();
    }
}
