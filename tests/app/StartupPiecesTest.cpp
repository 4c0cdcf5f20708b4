// The pieces of the program's start and end that need no window: the settings file, the save
// folder, the first-run copy, the command line, the graphics-runtime check and the log archive.
#include "app/ReadNvp.h"
#include "app/Settings.h"
#include "app/StartupSteps.h"
#include "core/storage/PermanentStorage.h"
#include "engine/files/Log.h"
#include "platform/system/Registry.h"
#include "platform/system/SystemStore.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

struct NvpCase {
    const char* line;
    bool ok;
    const char* name;   // after the call (previous "old" when untouched)
    const char* value;  // after the call (previous "old" when untouched)
};

TEST(ReadNvp, SplitsOrLeavesThePreviousValues) {
    const NvpCase cases[] = {
        {"path = .", true, "path", "."}, {"   locale   =   English", true, "locale", "English"},
        {"dev=true", true, "dev", "true"}, {"dev = true ", true, "dev", "true "},  // trailing blanks stay in the value
        {"codepage == = 1252", true, "codepage", "1252"},  // further '=' before the value are skipped
        {"-- key = v", true, "key", "v"},                  // what stands before the name is skipped
        {"key junk = v", true, "key", "v"},                // anything between the name and '=' too
        {"key", false, "key", "old"},                      // a line holding only a key
        {"key =", false, "key", "old"},                    // no value
        {"key =   ", false, "key", "old"},                 // only blanks after '='
        {"key value", false, "key", "old"},                // no '='
        {"", false, "old", "old"},                         // no name: both stay
        {"= value", false, "value", "old"},                // the first name run is the value's
    };
    for (const NvpCase& c : cases) {
        std::string name = "old", value = "old";
        EXPECT_EQ(utils::ReadNvp(c.line, name, value), c.ok) << c.line;
        EXPECT_EQ(name, c.name) << c.line;
        EXPECT_EQ(value, c.value) << c.line;
    }
}

const char* const kPiecesSettings = "path = .\n"
                                    "useAppData = true\n"
                                    "recreateLog = false\n"
                                    "dev = true\n"
                                    "useCompressedData = false\n"
                                    "locale = German_Velstra\n"
                                    "codepage = 1251\n"
                                    "ignoreSpaces = true\n"
                                    "screensaverLogo = false\n"
                                    "advertisement = true\n"
                                    "adVisible = false\n"
                                    "extra = ignored\n";

// Runs the reader in the folder and comes back: "path" changes the working folder.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(getcwd(_cwd, sizeof _cwd), nullptr); }
    void TearDown() override { ASSERT_EQ(chdir(_cwd), 0); }

    bool Read(const std::string& text, Settings& settings) {
        _dir.Write("settings.ini", text);
        EXPECT_EQ(chdir(_dir.Path().c_str()), 0);
        return ReadSettings("settings.ini", settings);
    }

    TempDir _dir;
    char _cwd[4096];
};

TEST_F(SettingsTest, ReadsTheElevenLinesInOrder) {
    CapturedReports reports;
    Settings s;
    ASSERT_TRUE(Read(kPiecesSettings, s));
    EXPECT_EQ(reports.Count(), 0u);
    EXPECT_EQ(s.path, ".");
    EXPECT_TRUE(s.useAppData);
    EXPECT_FALSE(s.recreateLog);
    EXPECT_TRUE(s.dev);
    EXPECT_FALSE(s.useCompressedData);
    EXPECT_EQ(s.locale, "German_Velstra");
    EXPECT_EQ(s.codepage, 1251);
    EXPECT_TRUE(s.ignoreSpaces);
    EXPECT_FALSE(s.screensaverLogo);
    EXPECT_TRUE(s.advertisement);
    EXPECT_FALSE(s.adVisible);
}

TEST_F(SettingsTest, CrLfLinesReadLikePlainOnes) {
    std::string crlf;
    for (char c : std::string(kPiecesSettings)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    CapturedReports reports;
    Settings s;
    ASSERT_TRUE(Read(crlf, s));
    EXPECT_EQ(reports.Count(), 0u);
    EXPECT_EQ(s.locale, "German_Velstra");
    EXPECT_TRUE(s.dev);
}

TEST_F(SettingsTest, PathBecomesTheWorkingFolder) {
    _dir.Write("game/keep.txt", "x");
    std::string text = kPiecesSettings;
    text.replace(0, 8, "path = game");
    Settings s;
    ASSERT_TRUE(Read(text, s));
    char now[4096];
    ASSERT_NE(getcwd(now, sizeof now), nullptr);
    EXPECT_EQ(std::string(now), _dir.Path() + "/game");
}

TEST_F(SettingsTest, BadLinesAreReportedAndReadingGoesOn) {
    std::string text = kPiecesSettings;
    text.replace(text.find("dev = true"), 10, "dve = true");                     // wrong key
    text.replace(text.find("ignoreSpaces = true"), 19, "ignoreSpaces = true ");  // not a boolean
    CapturedReports reports;
    Settings s;
    ASSERT_TRUE(Read(text, s));
    EXPECT_TRUE(reports.Contains("name == \"dev\""));
    EXPECT_TRUE(s.dev);            // the value was read all the same
    EXPECT_FALSE(s.ignoreSpaces);  // "true " is no boolean: false after the report
    EXPECT_EQ(s.codepage, 1251);   // later lines still read
    EXPECT_FALSE(s.adVisible);
}

TEST_F(SettingsTest, MissingFileIsRefused) {
    EXPECT_EQ(chdir(_dir.Path().c_str()), 0);
    Settings s;
    EXPECT_FALSE(ReadSettings("settings.ini", s));
}

TEST(SaveFolder, HasALocaleSuffixExceptForEnglish) {
    EXPECT_EQ(SaveFolderInAppData("/home/u/.local/share", "English"),
        "/home/u/.local/share/Quillon Entertainment/Corvala Dovra Final/");
    EXPECT_EQ(SaveFolderInAppData("/home/u/.local/share", "German_Velstra"),
        "/home/u/.local/share/Quillon Entertainment/Corvala Dovra Final - German_Velstra/");
    EXPECT_EQ(SaveFolderInAppData("/d", "english"), "/d/Quillon Entertainment/Corvala Dovra Final - english/");
}

TEST(SaveFolder, CreateDirectoriesMakesEveryLevel) {
    TempDir dir;
    CreateDirectories(dir.Path() + "/a/b c/d/");
    std::ofstream(dir.File("a/b c/d/x")) << "x";
    EXPECT_EQ(dir.Read("a/b c/d/x"), "x");
}

TEST(FirstRun, TemplateIsCopiedOnceAndNeverOverwrites) {
    TempDir dir;
    dir.Write("StorageDefault.xml", "<Storage>template</Storage>");
    CopyStorageTemplate(dir.File("StorageDefault.xml"), dir.File("Storage.xml"));
    EXPECT_EQ(dir.Read("Storage.xml"), "<Storage>template</Storage>");
    dir.Write("Storage.xml", "<Storage>progress</Storage>");
    CopyStorageTemplate(dir.File("StorageDefault.xml"), dir.File("Storage.xml"));
    EXPECT_EQ(dir.Read("Storage.xml"), "<Storage>progress</Storage>");
    // Without a template nothing appears.
    CopyStorageTemplate(dir.File("missing.xml"), dir.File("Other.xml"));
    EXPECT_NE(access(dir.File("Other.xml").c_str(), F_OK), 0);
}

TEST(CommandLine, OnlyTheFirstArgumentSelectsTheScreensaver) {
    struct Case {
        std::vector<std::string> args;
        bool screensaver;
    } cases[] = {
        {{"game", "/screensaver"}, true},
        {{"game", "-screensaver"}, true},
        {{"game"}, false},
        {{"game", "/s"}, false},
        {{"game", "/Screensaver"}, false},
        {{"game", "-x", "/screensaver"}, false},
        {{"game", "/screensaver", "more"}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsScreensaverCommandLine(c.args), c.screensaver) << c.args.size();
}

TEST(DirectX, VersionTextFromFourPointEightOn) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"4.08.00", true},
        {"4.09.00.0904", true},
        {"5.00.00", true},
        {"4.07.02", false},
        {"4.9", false},
        {"4.0a.00", false},
        {"", false},
        {".08.00", false},
        {"4..00", false},
        {"99999.0.0", false},
        {"4.65536.0", true},
        {"4.65537.0", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsDirectXVersionTextSufficient(c.text), c.ok) << c.text;
}

TEST(DirectX, RegistryValueDecides) {
    TempDir dir;
    platform::SetSystemStoreFolder(dir.Path());
    EXPECT_TRUE(IsDirectXVersionSufficient());  // the built-in value passes
    const std::string key = "SOFTWARE\\Microsoft\\DirectX";
    ASSERT_TRUE(platform::WriteRegistryValue(
        platform::RegistryRoot::LocalMachine, key, "Version", platform::RegistryValue::OfString("4.07.02")));
    EXPECT_FALSE(IsDirectXVersionSufficient());
    ASSERT_TRUE(platform::WriteRegistryValue(
        platform::RegistryRoot::LocalMachine, key, "Version", platform::RegistryValue::OfDword(0x40008)));
    EXPECT_FALSE(IsDirectXVersionSufficient());  // not a string
    platform::SetSystemStoreFolder("");
}

// The archiver is handed each regular file by its name, no pattern: whatever else stands at a
// play log's name (a named pipe, a folder, a link) is left out, and a name that looks like a
// pattern, a switch or a list file is taken as a name.
TEST(ZipLog, CommandNamesEachRegularFileOfTheSaveFolder) {
    TempDir dir;
    const std::string folder = dir.Path() + "/s f/";
    for (const char* file : {"log.htm", "Storage.xml", "Nemo.csv", "J\xC3\xB6rg.old-1.csv", "-x.csv", "@list.csv",
             "*.csv", "notes.txt", "UPPER.CSV"})
        dir.Write(std::string("s f/") + file, "bytes");
    dir.Write("s f/folder.csv/inside.csv", "bytes");
    ASSERT_EQ(mkfifo((folder + "Player.csv").c_str(), 0600), 0);
    ASSERT_EQ(symlink("Nemo.csv", (folder + "link.csv").c_str()), 0);
    const std::vector<std::string> expected = {"7za", "a", "-tzip", "-spd", "--", "/doc/log.zip", folder + "*.csv",
        folder + "-x.csv", folder + "@list.csv", folder + "J\xC3\xB6rg.old-1.csv", folder + "Nemo.csv",
        folder + "log.htm", folder + "Storage.xml"};
    EXPECT_EQ(ZipLogCommand("/doc/log.zip", folder), expected);
    // Neither the log nor the storage there: the archiver is handed neither.
    TempDir empty;
    EXPECT_EQ(
        ZipLogCommand("z", empty.Path() + "/"), (std::vector<std::string>{"7za", "a", "-tzip", "-spd", "--", "z"}));
}

TEST(ZipLog, ArchiverPacksTheLogIntoTheDocumentsFolder) {
    TempDir dir;
    dir.Write("game/log.htm", "<html>log</html>");
    dir.Write("game/Storage.xml", "<Storage/>");
    dir.Write("game/play1.csv", "a;b");
    dir.Write("home/Documents/Corvala Dovra Tessaly/log.zip", "old archive");
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    const char* oldDocs = std::getenv("XDG_DOCUMENTS_DIR");
    const std::string saved = oldDocs ? oldDocs : "";
    setenv("XDG_DOCUMENTS_DIR", dir.File("home/Documents").c_str(), 1);
    ASSERT_EQ(chdir(dir.File("game").c_str()), 0);
    // Only a log the game wrote is packed.
    Log::Open(false);
    ZipLog();
    const std::string zip = dir.File("home/Documents/Corvala Dovra Tessaly/log.zip");
    EXPECT_EQ(ZipLogPath(), zip);
    ASSERT_EQ(chdir(cwd), 0);
    if (oldDocs)
        setenv("XDG_DOCUMENTS_DIR", saved.c_str(), 1);
    else
        unsetenv("XDG_DOCUMENTS_DIR");
    // The archiver runs on its own; wait for its archive.
    std::string bytes;
    for (int i = 0; i < 600; ++i) {
        bytes = dir.Read("home/Documents/Corvala Dovra Tessaly/log.zip");
        if (bytes.size() > 4 && bytes.compare(0, 2, "PK") == 0 && bytes.find("Storage.xml") != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(bytes.compare(0, 2, "PK"), 0);
    EXPECT_NE(bytes.find("log.htm"), std::string::npos);
    EXPECT_NE(bytes.find("play1.csv"), std::string::npos);
    EXPECT_NE(bytes.find("Storage.xml"), std::string::npos);
}

}  // namespace
