#include "platform/files/AtomicWrite.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

namespace {

int CountEntries(const std::string& folder) {
    int count = 0;
    DIR* dir = opendir(folder.c_str());
    while (dirent* e = readdir(dir))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") ++count;
    closedir(dir);
    return count;
}

}  // namespace

TEST(WriteFileAtomically, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    std::string target = dir.Write("Storage.xml", "old contents that are longer than the new ones");
    std::string error;
    EXPECT_TRUE(platform::WriteFileAtomically(target, std::string("new\0bytes", 9), &error)) << error;
    EXPECT_EQ(dir.Read("Storage.xml"), std::string("new\0bytes", 9));
    EXPECT_EQ(CountEntries(dir.Path()), 1);

    // Permissions are those of an ordinary file, not mkstemp's private 0600.
    struct stat info;
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);

    // Names resolve like every other file name: the existing file is replaced, not doubled.
    EXPECT_TRUE(platform::WriteFileAtomically(dir.Path() + "\\STORAGE.XML", "again"));
    EXPECT_EQ(dir.Read("Storage.xml"), "again");
    EXPECT_EQ(CountEntries(dir.Path()), 1);

    // A replaced file's permissions carry over: read-only stays read-only.
    ASSERT_EQ(chmod(target.c_str(), 0440), 0);
    EXPECT_TRUE(platform::WriteFileAtomically(target, "once more"));
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0440u);
}

TEST(WriteFileAtomically, AFailedWriteLeavesTheOldFileUntouched) {
    TempDir dir;
    dir.Write("keep/Storage.xml", "progress");
    std::string error;
    // The target is a folder holding a file: the rename must fail, after the bytes were written.
    dir.Write("blocked/inner.txt", "x");
    EXPECT_FALSE(platform::WriteFileAtomically(dir.Path() + "/blocked", "new", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(dir.Read("blocked/inner.txt"), "x");
    EXPECT_EQ(CountEntries(dir.Path()), 2) << "the temporary file was left behind";

    // No folder to write into.
    EXPECT_FALSE(platform::WriteFileAtomically(dir.Path() + "/missing/Storage.xml", "new", &error));
    EXPECT_EQ(dir.Read("keep/Storage.xml"), "progress");
}

// A save killed half-way leaves its temporary file; the next save of the same file clears such
// leftovers and nothing else.
TEST(WriteFileAtomically, ACompleteWriteClearsWhatInterruptedWritesOfTheSameFileLeft) {
    TempDir dir;
    dir.Write("Storage.xml", "old");
    dir.Write("Storage.xml.tmp-a1B2c3", "cut short");
    dir.Write("Storage.xml.tmp-Zz9876", "cut short too");
    const char* others[] = {"Other.xml.tmp-a1B2c3", "Storage.xml.tmp-longer-name", "Storage.xml.bad"};
    for (const char* name : others) dir.Write(name, "keep");
    ASSERT_TRUE(platform::WriteFileAtomically(dir.File("Storage.xml"), "new"));
    EXPECT_EQ(dir.Read("Storage.xml"), "new");
    EXPECT_EQ(CountEntries(dir.Path()), 4);
    for (const char* name : others) EXPECT_EQ(dir.Read(name), "keep") << name;
}

// A Storage.xml kept elsewhere behind a symbolic link: the save replaces the file the link names,
// beside it, and the link stays a link.
TEST(WriteFileAtomically, WritesThroughSymbolicLinksAndKeepsThem) {
    TempDir dir;
    dir.Write("saves/real.xml", "old");
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // link name, what it names
        std::string written;                                     // the file that must hold the bytes
    } cases[] = {
        {"relative", {{"a.xml", "saves/real.xml"}}, "saves/real.xml"},
        {"absolute", {{"b.xml", dir.File("saves/real.xml")}}, "saves/real.xml"},
        {"a chain", {{"c.xml", "saves/link.xml"}, {"saves/link.xml", "real.xml"}}, "saves/real.xml"},
        {"naming no file yet", {{"d.xml", "saves/new.xml"}}, "saves/new.xml"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& link : c.links) ASSERT_EQ(symlink(link.second.c_str(), dir.File(link.first).c_str()), 0);
        const std::string bytes = "save " + std::to_string(++n);
        std::string error;
        ASSERT_TRUE(platform::WriteFileAtomically(dir.File(c.links[0].first), bytes, &error)) << error;
        EXPECT_EQ(dir.Read(c.written), bytes);
        for (const auto& link : c.links) {
            struct stat info;
            ASSERT_EQ(lstat(dir.File(link.first).c_str(), &info), 0);
            EXPECT_TRUE(S_ISLNK(info.st_mode)) << link.first << " is no link any more";
        }
    }
    EXPECT_EQ(CountEntries(dir.File("saves")), 3) << "a temporary file was left behind";
}
