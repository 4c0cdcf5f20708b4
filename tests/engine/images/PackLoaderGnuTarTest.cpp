// The texture archive read as GNU tar writes it: each of its formats, long paths, hard links,
// space-padded numbers and sparse files. The archives are made here by the tar program itself,
// and its own listing is what the index must match.
#include "engine/images/ImageTestSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

namespace {

// What a command of the test's own making printed; empty when it failed.
std::string Output(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) out.append(buffer, n);
    return pclose(pipe) == 0 ? out : std::string();
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

class PackLoaderGnuTarTest : public ImageTest {
protected:
    PackLoader& pack = PackLoader::Instance();

    // Archives the named entries of the folder "src" in a format of GNU tar.
    std::string Archive(const std::string& format, const std::string& entries, const std::string& options = "") {
        const std::string archive = dir.File(format + ".tar");
        const std::string command = "tar --format=" + format + " " + options + " -cf '" + archive + "' -C '" +
                                    dir.File("src") + "' " + entries + " 2>&1 && echo ok";
        EXPECT_EQ(Output(command), "ok\n") << command;
        return archive;
    }

    // tar's own listing of the files (not folders) of an archive, letter case folded as the
    // index folds it.
    static std::set<std::string> Listing(const std::string& archive) {
        std::set<std::string> names;
        std::istringstream lines(Output("tar -tf '" + archive + "'"));
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line.back() != '/') names.insert(Lower(line));
        return names;
    }

    std::set<std::string> Indexed() const {
        std::set<std::string> names;
        for (const auto& item : pack.Items()) names.insert(item.first);
        return names;
    }

    std::string ItemBytes(const std::string& name) {
        if (!pack.Find(name)) return "<not found>";
        return std::string(reinterpret_cast<const char*>(pack.CurrentItemStart()), pack.CurrentItemSize());
    }
};

TEST_F(PackLoaderGnuTarTest, EveryFormatGivesTarsOwnListingAndBytes) {
    // A path of 140 characters: too long for the name field alone, short enough for the ustar
    // prefix; a name of 120 characters, which only the gnu and pax forms can hold.
    const std::string longPath = "gfx/" + std::string(60, 'd') + "/" + std::string(70, 'n') + ".png";
    const std::string longName = "gfx/" + std::string(116, 'L') + ".PNG";
    const std::map<std::string, std::string> files = {
        {"Fish.PNG", "two"},
        {longPath, "ab"},
        {"gfx/block.jpg", std::string(600, 'b')},
        {"gfx/empty.png", ""},
        {longName, std::string(513, 'l')},
    };
    for (const auto& file : files) dir.Write("src/" + file.first, file.second);
    ASSERT_EQ(::link(dir.File("src/Fish.PNG").c_str(), dir.File("src/gfx/same.png").c_str()), 0);

    for (const char* format : {"gnu", "ustar", "pax"}) {
        SCOPED_TRACE(format);
        const bool ustar = std::strcmp(format, "ustar") == 0;
        // Fish.PNG first, so that the hard link comes after the file it names.
        const std::string archive = Archive(
            format, ustar ? "Fish.PNG gfx/block.jpg gfx/empty.png gfx/same.png '" + longPath + "'" : "Fish.PNG gfx");
        pack.Load(archive);
        EXPECT_EQ(0u, reports.Count()) << reports.Texts()[0];
        const std::set<std::string> listing = Listing(archive);
        EXPECT_EQ(listing.size(), ustar ? 5u : 6u);
        EXPECT_EQ(Indexed(), listing);
        for (const auto& file : files) {
            if (ustar && file.first == longName) continue;
            EXPECT_EQ(ItemBytes(file.first), file.second) << file.first;
        }
        EXPECT_EQ(ItemBytes("gfx/same.png"), "two");
    }
}

// Some writers end a number with a space: the number ends there. Read as one more digit 0, the
// 2-byte item would be 16 bytes long and run into the next header.
TEST_F(PackLoaderGnuTarTest, NumbersEndAtTheirSpace) {
    dir.Write("src/a.png", "ab");
    dir.Write("src/b.png", "next");
    const std::string archive = Archive("gnu", "a.png b.png");
    std::string bytes = dir.Read("gnu.tar");
    ASSERT_EQ(bytes.compare(124, 12, std::string("00000000002\0", 12)), 0);
    for (const char* size : {"0000000002 ", "         2 "}) {
        SCOPED_TRACE(size);
        std::memcpy(&bytes[124], size, 12);  // with its NUL
        // The header checksum: the sum of the header's bytes with its own field read as spaces.
        std::memset(&bytes[148], ' ', 8);
        unsigned sum = 0;
        for (int i = 0; i < 512; ++i) sum += static_cast<unsigned char>(bytes[size_t(i)]);
        std::snprintf(&bytes[148], 8, "%06o", sum);
        dir.Write("gnu.tar", bytes);
        ASSERT_EQ(Output("tar -xOf '" + archive + "' a.png"), "ab") << "tar reads the size as 2 too";

        pack.Load(archive);
        EXPECT_EQ(Indexed(), Listing(archive));
        EXPECT_EQ(ItemBytes("a.png"), "ab");
        EXPECT_EQ(ItemBytes("b.png"), "next");
        EXPECT_EQ(0u, reports.Count()) << reports.Texts()[0];
    }
}

// A sparse file is stored without its holes: its data is no picture, so it is reported and left
// out, and the walk goes on behind it (in the gnu form, past its extra blocks of holes).
TEST_F(PackLoaderGnuTarTest, SparseFilesAreReportedAndLeftOut) {
    dir.Write("src/after.png", "after");
    const std::string sparse = dir.File("src/holes.png");
    {
        const int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        // Six islands of data between holes: more than the four a gnu header has room for.
        for (int i = 0; i < 6; ++i) ASSERT_EQ(::pwrite(fd, "data", 4, off_t(i) * 1024 * 1024), 4);
        ::close(fd);
    }
    struct stat info;
    ASSERT_EQ(::stat(sparse.c_str(), &info), 0);
    if (info.st_blocks * 512 >= info.st_size) GTEST_SKIP() << "this file system makes no holes";

    for (const char* format : {"gnu", "pax"}) {
        SCOPED_TRACE(format);
        const std::string archive = Archive(format, "holes.png after.png", "--sparse");
        pack.Load(archive);
        ASSERT_EQ(1u, reports.Count());
        EXPECT_TRUE(reports.Contains("holes.png of " + archive + " is a sparse file")) << reports.Texts()[0];
        EXPECT_EQ(Indexed(), std::set<std::string>{"after.png"});
        EXPECT_EQ(ItemBytes("after.png"), "after");
        reports.Clear();
    }
}

}  // namespace
