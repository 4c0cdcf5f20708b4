/*
 * Exercises the platform file layer on POSIX made to act like Windows: paths resolve with either
 * slash and any letter case, and the open, kind, create and list calls are checked through that
 * resolution. Each test builds its files in a TempDir, so expected paths are the temporary folder
 * plus a relative part. Symbolic links, dangling links and named pipes test what is followed,
 * refused or moved.
 */
#include "platform/files/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using platform::DirectoryEntry;

namespace {

// Keeps only the names, in the order given, so a listing can be compared with one vector literal.
std::vector<std::string> Names(const std::vector<DirectoryEntry>& entries) {
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    return names;
}

}  // namespace

TEST(ResolvePath, FindsFilesWhateverTheSlashesAndLetterCase) {
    TempDir dir;
    dir.Write("Data/Screens/Main.xml", "x");
    // The trailing slash lets each case append a relative path; only that part is rewritten, and
    // the temporary folder comes back as given.
    const std::string base = dir.Path() + "/";
    struct Case {
        const char* asked;
        const char* expected;  // relative to the temporary folder
    } cases[] = {
        {"Data/Screens/Main.xml", "Data/Screens/Main.xml"},
        {"data\\screens\\MAIN.XML", "Data/Screens/Main.xml"},
        {"DATA/Screens\\main.xml", "Data/Screens/Main.xml"},
        // A missing file keeps its new name inside the resolved folder (files about to be written).
        {"data/screens/New.xml", "Data/Screens/New.xml"},
        // Once a folder is missing, the rest is kept as written.
        {"data/nothing/Main.xml", "Data/nothing/Main.xml"},
        {"data/./screens/main.xml", "Data/./Screens/Main.xml"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::ResolvePath(base + c.asked), base + c.expected) << c.asked;
}

TEST(ResolvePath, ResolvesRelativePathsFromTheWorkingFolderAndPrefersTheExactName) {
    TempDir dir;
    // Both names exist side by side, which needs a case-sensitive file system; an exact match wins
    // over a case-insensitive one.
    dir.Write("log.htm", "exact");
    dir.Write("LOG.HTM", "other");
    EXPECT_EQ(platform::ResolvePath(dir.Path() + "/log.htm"), dir.Path() + "/log.htm");
    EXPECT_EQ(platform::ResolvePath(dir.Path() + "/LOG.HTM"), dir.Path() + "/LOG.HTM");
    // Empty and "." come back unchanged rather than being expanded to the working folder.
    EXPECT_EQ(platform::ResolvePath(""), "");
    EXPECT_EQ(platform::ResolvePath("."), ".");
}

TEST(OpenFile, OpensThroughTheResolverAndRefusesFolders) {
    TempDir dir;
    dir.Write("Sub/File.TXT", "abc");
    // Backslashes and the wrong letter case still reach Sub/File.TXT.
    FILE* file = platform::OpenFile(dir.Path() + "\\sub\\file.txt", "rb");
    ASSERT_NE(file, nullptr);
    char buffer[4] = {};
    EXPECT_EQ(std::fread(buffer, 1, 3, file), 3u);
    EXPECT_STREQ(buffer, "abc");
    std::fclose(file);

    // A folder yields nullptr even though it exists, as does a missing file; IsReadableFile
    // agrees, whatever the case.
    EXPECT_EQ(platform::OpenFile(dir.Path() + "/sub", "rb"), nullptr);
    EXPECT_EQ(platform::OpenFile(dir.Path() + "/sub/none.txt", "rb"), nullptr);
    EXPECT_TRUE(platform::IsReadableFile(dir.Path() + "/SUB/file.txt"));
    EXPECT_FALSE(platform::IsReadableFile(dir.Path() + "/sub"));
    EXPECT_TRUE(platform::IsDirectory(dir.Path() + "/SUB"));

    // A write into a folder named in another case lands in the existing folder.
    FILE* created = platform::OpenFile(dir.Path() + "/SUB/new.txt", "w");
    ASSERT_NE(created, nullptr);
    std::fclose(created);
    EXPECT_TRUE(platform::IsReadableFile(dir.Path() + "/Sub/new.txt"));
}

// A file of the game's own folder: a link at its name is not followed (not even one that leads
// nowhere, which an open for writing would make a file at), and nothing that is no regular file
// is opened or waited on. OpenFile, for the game's data, still follows links.
TEST(OpenFileNoFollow, RefusesLinksFoldersAndPipesWithoutWaiting) {
    TempDir dir;
    TempDir outside;
    // The real file lives in a separate folder so the test can show nothing outside was read,
    // changed or created.
    const std::string real = outside.Write("real.txt", "abc");
    ASSERT_EQ(::symlink(real.c_str(), dir.File("link.txt").c_str()), 0);
    ASSERT_EQ(::symlink(outside.File("made.txt").c_str(), dir.File("dangling.txt").c_str()), 0);
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
    dir.Write("folder/x", "");
    // Links fail with ELOOP in every mode tried, a pipe with the platform's own kNotRegularFile
    // code, a folder with EISDIR.
    const struct Case {
        const char* name;
        const char* mode;
        int error;
    } cases[] = {
        {"link.txt", "rb", ELOOP},
        {"link.txt", "ab", ELOOP},
        {"dangling.txt", "wb", ELOOP},
        {"pipe", "rb", platform::kNotRegularFile},
        {"folder", "rb", EISDIR},
    };
    for (const Case& c : cases) {
        // Cleared first, so errno left by an earlier case cannot satisfy the check.
        errno = 0;
        EXPECT_EQ(platform::OpenFileNoFollow(dir.File(c.name), c.mode), nullptr) << c.name << " " << c.mode;
        EXPECT_EQ(errno, c.error) << c.name << " " << c.mode;
    }
    // With no reader the pipe cannot even be opened for writing; it is never waited on.
    EXPECT_EQ(platform::OpenFileNoFollow(dir.File("pipe"), "ab"), nullptr);
    // The link's target is untouched and the dangling link did not bring made.txt into being.
    EXPECT_EQ(outside.Read("real.txt"), "abc");
    EXPECT_NE(::access(outside.File("made.txt").c_str(), F_OK), 0);

    FILE* file = platform::OpenFileNoFollow(dir.File("own.txt"), "ab");
    ASSERT_NE(file, nullptr);
    std::fputs("row\n", file);
    std::fclose(file);
    EXPECT_EQ(dir.Read("own.txt"), "row\n");
    // The same link opens through OpenFile, which follows it.
    FILE* followed = platform::OpenFile(dir.File("link.txt"), "rb");
    EXPECT_NE(followed, nullptr);
    if (followed) std::fclose(followed);
}

TEST(KindOfEntry, TellsWhatStandsAtANameWithoutFollowingLinks) {
    TempDir dir;
    dir.Write("File.txt", "x");
    dir.Write("folder/x", "");
    ASSERT_EQ(::symlink(dir.File("File.txt").c_str(), dir.File("link").c_str()), 0);
    ASSERT_EQ(::symlink(dir.File("none").c_str(), dir.File("dangling").c_str()), 0);
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
    using platform::EntryKind;
    const struct Case {
        const char* name;
        EntryKind kind;
    } cases[] = {
        {"file.TXT", EntryKind::RegularFile},
        {"folder", EntryKind::Folder},
        {"link", EntryKind::Link},
        {"dangling", EntryKind::Link},
        {"pipe", EntryKind::Other},
        {"none", EntryKind::Missing},
    };
    // file.TXT finds File.txt despite the case, and both links report Link rather than what they
    // point at, since nothing is followed.
    for (const Case& c : cases) EXPECT_EQ(platform::KindOfEntry(dir.File(c.name)), c.kind) << c.name;
}

TEST(RenameToFreeName, NeverReplacesWhatIsThereAndMovesALinkItself) {
    TempDir dir;
    const std::string a = dir.Write("a.txt", "a");
    const std::string b = dir.Write("b.txt", "b");
    ASSERT_EQ(::symlink(dir.File("none").c_str(), dir.File("dangling").c_str()), 0);
    ASSERT_EQ(::symlink(a.c_str(), dir.File("link").c_str()), 0);
    // A dangling link counts as taken just like a file, so the name is checked without following
    // it; both fail with EEXIST.
    for (const char* taken : {"b.txt", "dangling"}) {
        errno = 0;
        EXPECT_FALSE(platform::RenameToFreeName(a, dir.File(taken))) << taken;
        EXPECT_EQ(errno, EEXIST) << taken;
    }
    EXPECT_EQ(dir.Read("b.txt"), "b");
    EXPECT_EQ(platform::KindOfEntry(dir.File("dangling")), platform::EntryKind::Link);
    // Renaming the link moves the link itself; a.txt stays where it is with its content.
    EXPECT_TRUE(platform::RenameToFreeName(dir.File("link"), dir.File("moved")));
    EXPECT_EQ(platform::KindOfEntry(dir.File("moved")), platform::EntryKind::Link);
    EXPECT_EQ(platform::KindOfEntry(dir.File("link")), platform::EntryKind::Missing);
    EXPECT_EQ(dir.Read("a.txt"), "a");
}

TEST(CreateDirectories, MakesEveryMissingLevelAndReusesExistingOnesInAnyCase) {
    TempDir dir;
    dir.Write("Saves/keep.txt", "");
    // saves reuses the existing Saves; only a and b are created.
    EXPECT_TRUE(platform::CreateDirectories(dir.Path() + "/saves/a/b"));
    EXPECT_TRUE(platform::IsDirectory(dir.Path() + "/Saves/a/b"));
    EXPECT_TRUE(platform::CreateDirectories(dir.Path() + "/Saves/a/b"));
    EXPECT_FALSE(platform::CreateDirectories(dir.Path() + "/Saves/keep.txt/c"));
}

// "*.*" matches a name with no dot, as Windows does; matching ignores case, the whole name must
// match, "?" takes exactly one character, and an empty pattern matches only an empty name.
TEST(MatchWildcard, WindowsPatterns) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*", "a.png", true},
        {"*", ".", true},
        {"*.*", "README", true},
        {"*.png", "A.PNG", true},
        {"*.png", "a.png.bak", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"*b*", "abc", true},
        {"*.xml", "x.xm", false},
        {"f*_b.*", "fish_b.jpg", true},
        {"", "", true},
        {"", "a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::MatchWildcard(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
}

TEST(ListDirectory, ListsMatchingEntriesWithAttributesInCaseInsensitiveOrder) {
    TempDir dir;
    dir.Write("Folder/b.png", "");
    dir.Write("Folder/A.png", "");
    dir.Write("Folder/c.txt", "");
    dir.Write("Folder/.hidden.png", "");
    dir.Write("Folder/Sub.png/x", "");

    std::vector<DirectoryEntry> entries;
    // With "*" the listing includes "." and "..", and it sorts ignoring case, so A.png comes
    // before b.png and Sub.png after c.txt.
    ASSERT_EQ(platform::ListDirectory(dir.Path() + "\\folder\\*", entries), platform::ListResult::Listed);
    EXPECT_EQ(
        Names(entries), (std::vector<std::string>{".", "..", ".hidden.png", "A.png", "b.png", "c.txt", "Sub.png"}));
    for (const auto& e : entries) {
        bool folder = e.name == "." || e.name == ".." || e.name == "Sub.png";
        EXPECT_EQ((e.attributes & DirectoryEntry::ATTRIBUTE_DIRECTORY) != 0, folder) << e.name;
        // Only .hidden.png is marked hidden; the folder bit covers ".", ".." and Sub.png.
        EXPECT_EQ((e.attributes & DirectoryEntry::ATTRIBUTE_HIDDEN) != 0, e.name == ".hidden.png") << e.name;
    }

    // The pattern matches folders too (Sub.png) and ignores case, but "." and ".." do not end in
    // .png.
    ASSERT_EQ(platform::ListDirectory(dir.Path() + "/Folder/*.PNG", entries), platform::ListResult::Listed);
    EXPECT_EQ(Names(entries), (std::vector<std::string>{".hidden.png", "A.png", "b.png", "Sub.png"}));

    ASSERT_EQ(platform::ListDirectory(dir.Path() + "/Folder/*.wav", entries), platform::ListResult::Listed);
    // A folder with no match still counts as Listed, and the vector filled by the previous call
    // comes back empty, so each call clears it.
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(platform::ListDirectory(dir.Path() + "/Missing/*", entries), platform::ListResult::FolderMissing);
    EXPECT_TRUE(entries.empty());
}
