// `cmake --install` into a temporary prefix: the screensaver's folder, the name hosts start, the
// XScreenSaver config (read with the game's XML reader) and the desktop entry.
#include "core/xml/ElementReader.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The value of "key=" in a desktop entry, "" when missing.
std::string EntryValue(const std::string& entry, const std::string& key) {
    std::istringstream lines(entry);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return "";
}

// One installation for the tests of a run (the game program alone is large).
class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new TempDir;
        const std::string command = std::string("\"") + CD_CMAKE + "\" --install \"" + CD_BUILD_DIR + "\" --prefix \"" +
                                    dir->Path() + "\" > \"" + dir->File("install.log") + "\" 2>&1";
        installed = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(installed) << ReadFile(dir->File("install.log")); }
    static fs::path Prefix() { return dir->Path(); }

    static TempDir* dir;
    static bool installed;
};
TempDir* Installed::dir = nullptr;
bool Installed::installed = false;

}  // namespace

TEST_F(Installed, TheGameSsrAndTheLauncherShareOneFolderThatHostsReach) {
    const fs::path folder = Prefix() / "lib/corvala-dovra/game";
    for (const char* file : {"corvala-dovra", "Corvala Dovra Screensaver.scr", "settings.ini", "startscreensaver.lua",
             "StorageDefault.xml", "textures/icon.png"})
        EXPECT_TRUE(fs::is_regular_file(folder / file)) << file;
    EXPECT_FALSE(fs::exists(folder / "Storage.xml"));
    EXPECT_FALSE(fs::exists(folder / "log.htm"));
    ASSERT_TRUE(fs::is_symlink(folder / "ssr"));
    EXPECT_EQ(fs::read_symlink(folder / "ssr"), "corvala-dovra");
    EXPECT_TRUE(fs::is_directory(Prefix() / "lib/corvala-dovra/screenbranding"));
    const fs::path started = Prefix() / "bin/corvala-dovra-screensaver";
    ASSERT_TRUE(fs::is_symlink(started));
    EXPECT_EQ(fs::canonical(started), fs::canonical(folder / "Corvala Dovra Screensaver.scr"));
    const std::string icon = ReadFile(Prefix() / "share/icons/hicolor/32x32/apps/corvala-dovra-screensaver.png");
    EXPECT_EQ(icon.substr(0, 4), "\x89PNG");
}

TEST_F(Installed, TheXScreenSaverConfigRunsTheLauncherOnTheHostsWindowAndCarriesTheNote) {
    const fs::path config = Prefix() / "share/xscreensaver/config/corvala-dovra-screensaver.xml";
    ASSERT_TRUE(fs::is_regular_file(config));
    CapturedReports reports;
    XmlDocumentRead document(config.string());
    const ElementReader root(document.GetRoot());
    ASSERT_TRUE(root);
    EXPECT_EQ(root.GetName(), "screensaver");
    // The name is the program a host starts; it must be the one installed.
    EXPECT_EQ(root.GetString("name"), "corvala-dovra-screensaver");
    EXPECT_TRUE(fs::exists(Prefix() / "bin" / root.GetString("name")));
    EXPECT_EQ(root.GetString("_label"), "Corvala Dovra");
    const ElementReader command = root.FindChild("command");
    ASSERT_TRUE(command);
    EXPECT_EQ(command.GetString("arg"), "-root");
    const ElementReader description = root.FindChild("_description");
    ASSERT_TRUE(description);
    EXPECT_NE(description.GetElement()->GetText().find(
                  "You can change the screensaver settings in the game\nCorvala Dovra: Tessaly."),
        std::string::npos);
    EXPECT_EQ(reports.Count(), 0u);
}

TEST_F(Installed, TheDesktopEntryStartsTheLauncherOnTheHostsWindow) {
    const std::string entry = ReadFile(Prefix() / "share/applications/screensavers/corvala-dovra-screensaver.desktop");
    ASSERT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_EQ(EntryValue(entry, "Type"), "Application");
    EXPECT_EQ(EntryValue(entry, "Exec"), "corvala-dovra-screensaver -root");
    EXPECT_EQ(EntryValue(entry, "TryExec"), "corvala-dovra-screensaver");
    EXPECT_EQ(EntryValue(entry, "Icon"), "corvala-dovra-screensaver");
    EXPECT_EQ(EntryValue(entry, "Categories"), "Screensaver;");
}
