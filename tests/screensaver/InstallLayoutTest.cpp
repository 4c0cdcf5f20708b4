// `cmake --install` into a temporary prefix: the game's data and programs in the folders Linux
// games use, the commands in bin, the XScreenSaver config (read with the game's XML reader), the
// desktop entries and icons, and the installed game started from elsewhere as its user starts it.
#include "core/xml/ElementReader.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "screensaver/LauncherProcess.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/wait.h>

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

// The width and height a PNG file's header gives; 0 x 0 for anything else.
std::pair<int, int> PngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(0, 4, "\x89PNG") != 0) return {0, 0};
    auto at = [&bytes](size_t i) {
        return int((unsigned char)bytes[i]) << 24 | int((unsigned char)bytes[i + 1]) << 16 |
               int((unsigned char)bytes[i + 2]) << 8 | int((unsigned char)bytes[i + 3]);
    };
    return {at(16), at(20)};
}

// Every file and link below the folder with its size and time of change: what a run changed there.
std::map<std::string, std::string> Listing(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        std::error_code error;
        const auto size = entry.is_regular_file(error) ? entry.file_size(error) : 0;
        const auto time = fs::symlink_status(entry.path(), error).type() == fs::file_type::symlink
                              ? 0
                              : entry.last_write_time(error).time_since_epoch().count();
        files[fs::relative(entry.path(), folder).string()] = std::to_string(size) + " " + std::to_string(time);
    }
    return files;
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

TEST_F(Installed, ProgramsDataAndCommandsLieWhereALinuxGameKeepsThem) {
    const fs::path programs = Prefix() / "libexec/corvala-dovra";
    for (const char* file : {"corvala-dovra", "Corvala Dovra Screensaver.scr"})
        EXPECT_TRUE(fs::is_regular_file(programs / file)) << file;
    ASSERT_TRUE(fs::is_symlink(programs / "ssr"));
    EXPECT_EQ(fs::read_symlink(programs / "ssr"), "corvala-dovra");
    // The data is the same for every architecture: under share, and no program among it.
    const fs::path game = Prefix() / "share/corvala-dovra/game";
    for (const char* file : {"settings.ini", "start.lua", "startscreensaver.lua", "StorageDefault.xml",
             "textures/icon.png", "texts/Tank.xml"})
        EXPECT_TRUE(fs::is_regular_file(game / file)) << file;
    for (const char* file : {"corvala-dovra", "ssr", "Storage.xml", "log.htm"})
        EXPECT_FALSE(fs::exists(game / file)) << file;
    EXPECT_TRUE(fs::is_directory(Prefix() / "share/corvala-dovra/screenbranding"));
    EXPECT_FALSE(fs::exists(Prefix() / "lib"));
    // The installed game saves in the user's folders, never in its own.
    const std::string settings = ReadFile(game / "settings.ini");
    EXPECT_NE(settings.find("useAppData = true\n"), std::string::npos) << settings;
    EXPECT_EQ(settings.find("useAppData = false"), std::string::npos);
    // The commands: relative links into the programs' folder.
    const struct {
        const char* command;
        const char* program;
    } commands[] = {{"corvala-dovra", "corvala-dovra"}, {"corvala-dovra-screensaver", "Corvala Dovra Screensaver.scr"}};
    for (const auto& c : commands) {
        const fs::path command = Prefix() / "bin" / c.command;
        ASSERT_TRUE(fs::is_symlink(command)) << c.command;
        EXPECT_TRUE(fs::read_symlink(command).is_relative()) << c.command;
        EXPECT_EQ(fs::canonical(command), fs::canonical(programs / c.program)) << c.command;
    }
}

TEST_F(Installed, TheGameHasAnIconOfEachSizeAndTheScreensaverItsOwn) {
    for (const int size : {32, 48, 64, 128}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const std::string icon = ReadFile(Prefix() / "share/icons/hicolor" / folder / "apps/corvala-dovra.png");
        EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << folder;
    }
    const std::string icon = ReadFile(Prefix() / "share/icons/hicolor/32x32/apps/corvala-dovra-screensaver.png");
    EXPECT_EQ(PngSize(icon), std::make_pair(32, 32));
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

TEST_F(Installed, BothDesktopEntriesAreValidAndStartTheInstalledCommands) {
    const struct {
        const char* file;
        const char* exec;
        const char* icon;
        const char* categories;
    } entries[] = {
        {"applications/corvala-dovra.desktop", "corvala-dovra", "corvala-dovra", "Game;Simulation;"},
        {"applications/screensavers/corvala-dovra-screensaver.desktop", "corvala-dovra-screensaver -root",
            "corvala-dovra-screensaver", "Screensaver;"},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.file);
        const fs::path path = Prefix() / "share" / e.file;
        const std::string entry = ReadFile(path);
        ASSERT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
        EXPECT_EQ(EntryValue(entry, "Type"), "Application");
        EXPECT_EQ(EntryValue(entry, "Exec"), e.exec);
        const std::string command = EntryValue(entry, "TryExec");
        EXPECT_TRUE(fs::exists(Prefix() / "bin" / command)) << command;
        EXPECT_EQ(std::string(e.exec).rfind(command, 0), 0u);
        EXPECT_EQ(EntryValue(entry, "Icon"), e.icon);
        EXPECT_EQ(EntryValue(entry, "Categories"), e.categories);
        // desktop-file-validate (desktop-file-utils) says nothing but hints about a valid entry.
        const TempDir reports;
        const std::string report = reports.File("validate.txt");
        const int status =
            std::system(("desktop-file-validate \"" + path.string() + "\" > \"" + report + "\" 2>&1").c_str());
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 127) << "desktop-file-validate is missing: tools/packages.sh test installs it";
        EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(report);
        std::istringstream lines(ReadFile(report));
        for (std::string line; std::getline(lines, line);) EXPECT_NE(line.find(": hint: "), std::string::npos) << line;
    }
}

// The installed game as its user starts it: its command, from a folder of its own, saving in the
// user's data folder, and a second start while it runs. Nothing appears below the prefix or in the
// folder it was started from.
TEST_F(Installed, TheCommandStartsTheGameFromAnyFolderAndItSavesInTheUsersDataFolder) {
    TempDir user;
    for (const char* folder : {"home", "runtime", "elsewhere", "data"}) fs::create_directories(user.File(folder));
    fs::permissions(user.File("runtime"), fs::perms::owner_all);
    const std::map<std::string, std::string> environment = {{"HOME", user.File("home")},
        {"XDG_DATA_HOME", user.File("data")}, {"XDG_RUNTIME_DIR", user.File("runtime")},
        {"XDG_CONFIG_HOME", user.File("home/config")}, {"SDL_VIDEODRIVER", "offscreen"}, {"ALSOFT_DRIVERS", "null"},
        {"CD_TEST", "1"}, {"XSCREENSAVER_WINDOW", ""}};
    const std::map<std::string, std::string> before = Listing(Prefix());
    const std::string command = (Prefix() / "bin/corvala-dovra").string();
    const fs::path saves = fs::path(user.File("data")) / "Quillon Entertainment/Corvala Dovra Final";

    LauncherProcess game(command, {}, environment, user.File("stderr"), user.File("elsewhere"));
    // The title shows once the start file has run: a close then takes the normal way out.
    const auto start = std::chrono::steady_clock::now();
    bool titleOpen = false;
    while (!titleOpen && game.IsRunning() && std::chrono::steady_clock::now() - start < std::chrono::minutes(10))
        titleOpen = ReadFile(saves / "log.htm").find("Title: open") != std::string::npos;
    ASSERT_TRUE(titleOpen) << ReadFile(user.File("stderr")) << ReadFile(saves / "log.htm");

    LauncherProcess second(command, {}, environment, user.File("second"), user.Path());
    int status = 0;
    ASSERT_TRUE(second.WaitForEnd(120000, &status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(ReadFile(user.File("second")), "Corvala Dovra is running already: its window is brought to the front\n");

    kill(game.Id(), SIGTERM);
    EXPECT_TRUE(game.EndedWithZero(300000)) << ReadFile(user.File("stderr"));
    EXPECT_NE(ReadFile(saves / "log.htm").find("Application shutdown!"), std::string::npos);
    // The save of the session: the shutdown marks the player as known.
    EXPECT_NE(
        ReadFile(saves / "Storage.xml").find("name=\"New User\" type=\"bool\" value=\"false\""), std::string::npos);
    const std::map<std::string, std::string> after = Listing(Prefix());
    for (const auto& file : after) {
        const auto was = before.find(file.first);
        EXPECT_TRUE(was != before.end() && was->second == file.second) << "the game wrote " << file.first;
    }
    EXPECT_TRUE(fs::is_empty(user.File("elsewhere"))) << "the game wrote into the folder it was started from";
}
