/*
 * Tests finding, installing and uninstalling the game's screensaver file in a setting of its own:
 * a temporary desktop with XScreenSaver, a system store folder for registry and profile values,
 * the save folder for the log, a start folder as CurrentDirectory, and no process arguments.
 * Helpers read back the boot SCRNSAVE.EXE profile entry, the screen-save active flag and the
 * ScreenSaveTimeOut registry value. TearDown restores each of these globals and clears the locale
 * provider, which one test sets.
 */
#include "engine/resources/Locale.h"
#include "engine/files/SaveFolder.h"
#include "engine/system/ScreensaverInstaller.h"
#include "platform/system/ProfileString.h"
#include "platform/system/Process.h"
#include "platform/system/Registry.h"
#include "platform/system/SystemParameters.h"
#include "platform/system/SystemStore.h"
#include "support/CapturedReports.h"
#include "platform/system/XScreenSaverSettings.h"
#include "support/TempDesktop.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using platform::RegistryRoot;
using platform::RegistryValue;

namespace {

const char* const kFile = "Corvala Dovra Screensaver.scr";
const char* const kGameKey = "Software\\Quillon Entertainment\\Corvala Dovra";

// A system store, a log and a start folder of its own; three candidate folders for the file; a
// desktop of its own with XScreenSaver (whose settings installing changes).
class ScreensaverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // True gives the desktop XScreenSaver; a later test uses false for a desktop without it.
        desktop = std::make_unique<TempDesktop>(dir.Path(), true);
        platform::SetSystemStoreFolder(dir.Path() + "/store");
        _previousSaveFolder = saveFolder;
        saveFolder = dir.Path() + "/";
        _previousCurrentDirectory = CurrentDirectory;
        CurrentDirectory = dir.Path() + "/start";
        // With no program path, the finder that looks beside the program cannot answer until
        // SetProgram is called.
        platform::SetProcessArguments(0, nullptr);
    }
    void TearDown() override {
        desktop.reset();
        platform::SetSystemStoreFolder("");
        saveFolder = _previousSaveFolder;
        CurrentDirectory = _previousCurrentDirectory;
        platform::SetProcessArguments(0, nullptr);
        SetCurrentLocaleProvider(nullptr);
    }

    std::string Put(const std::string& folder, const std::string& name = kFile) {
        return dir.Write(folder + "/" + name, "screensaver");
    }
    void SetInstallPath(const std::string& value) {
        ASSERT_TRUE(platform::WriteRegistryValue(
            RegistryRoot::CurrentUser, kGameKey, "InstallPath", RegistryValue::OfString(value)));
    }
    void SetProgram(const std::string& path) {
        const char* argv[] = {path.c_str(), nullptr};
        platform::SetProcessArguments(1, argv);
    }
    std::string Log() const { return access(dir.File("log.htm").c_str(), F_OK) == 0 ? dir.Read("log.htm") : ""; }
    bool Logged(const std::string& text) const { return Log().find(text) != std::string::npos; }
    std::string Installed() const {
        return platform::ReadProfileString("system.ini", "boot", "SCRNSAVE.EXE", "<none>");
    }
    bool Active() const {
        bool active = false;
        platform::GetScreenSaveActive(active);
        return active;
    }
    std::string TimeOut() const {
        RegistryValue value;
        return platform::ReadRegistryValue(
                   RegistryRoot::CurrentUser, "Control Panel\\Desktop", "ScreenSaveTimeOut", value)
                   ? value.text
                   : "<none>";
    }

    TempDir dir;
    std::unique_ptr<TempDesktop> desktop;

private:
    std::string _previousSaveFolder;
    std::string _previousCurrentDirectory;
};

}  // namespace

TEST_F(ScreensaverTest, FindersAreTriedInOrderAndLogWhichAnswered) {
    // Only the start folder holds the file, so the second finder answers and the first logs
    // nothing.
    const std::string inStart = Put("start");
    EXPECT_EQ(GetScreensaverPath(), inStart);
    // The logged path joins folder and file with a backslash. The answer itself uses a slash.
    EXPECT_TRUE(Logged("GetScreensaverPath2: path == " + dir.Path() + "/start\\" + kFile));
    EXPECT_TRUE(Logged("GetScreensaverPath2: answer == " + inStart));
    EXPECT_FALSE(Logged("GetScreensaverPath1"));

    const std::string besideProgram = Put("bin");
    SetProgram(dir.Path() + "/bin/corvala");
    EXPECT_EQ(GetScreensaverPath(), besideProgram);
    // The log escapes ">=" as "&gt;=" because it is HTML.
    EXPECT_TRUE(Logged("GetScreensaverPath1: __argc &gt;= 1"));
    EXPECT_TRUE(Logged("GetScreensaverPath1: __argv[0] != NULL"));
    EXPECT_TRUE(Logged("GetScreensaverPath1: path == " + dir.Path() + "/bin/corvala"));
    EXPECT_TRUE(Logged("GetScreensaverPath1: answer == " + besideProgram));

    const std::string installed = Put("Games/Corvala");
    // The registry value differs in case from the folder that was written and still finds the
    // file. The registry finder takes priority over the other two.
    SetInstallPath(dir.Path() + "/games/corvala");
    EXPECT_EQ(GetScreensaverPath(), installed);
    EXPECT_TRUE(Logged("GetRegistryScreensaverPath: answer == " + installed));
}

TEST_F(ScreensaverTest, FindersThatCannotAnswer) {
    Put("start");
    // A folder value ending in a backslash still finds the file; a wrong type or folder does not.
    Put("reg");
    // A trailing backslash on the folder value is tolerated.
    SetInstallPath(dir.Path() + "/reg\\");
    EXPECT_NE(GetRegistryScreensaverPath(), "");
    SetInstallPath(dir.Path() + "/elsewhere");
    EXPECT_EQ(GetRegistryScreensaverPath(), "");
    // A DWORD in place of a string gives no answer.
    ASSERT_TRUE(
        platform::WriteRegistryValue(RegistryRoot::CurrentUser, kGameKey, "InstallPath", RegistryValue::OfDword(1)));
    EXPECT_EQ(GetRegistryScreensaverPath(), "");

    Put("bin");
    struct Case {
        std::string program;
        const char* why;
    } cases[] = {
        {"\"" + dir.Path() + "/bin/corvala\"", "quoted"},
        {"corvala", "no folder"},
        {"", "empty"},
        {dir.Path() + "/nowhere/corvala", "no file there"},
    };
    for (const Case& c : cases) {
        SetProgram(c.program);
        EXPECT_EQ(GetScreensaverPath1(), "") << c.why;
    }
    // With every program path failing, the search falls back to the start folder.
    EXPECT_EQ(GetScreensaverPath(), dir.Path() + "/start/" + kFile);
    EXPECT_FALSE(Logged("GetScreensaverPath1: answer"));
}

TEST_F(ScreensaverTest, InstallQueryAndUninstall) {
    const std::string path = Put("start");
    EXPECT_FALSE(IsScreensaverEnabled());
    InstallScreensaver();
    EXPECT_EQ(Installed(), path);
    EXPECT_TRUE(Active());
    // With no earlier value, installing sets the timeout to "60".
    EXPECT_EQ(TimeOut(), "60");
    EXPECT_TRUE(IsScreensaverEnabled());

    // Another program's screensaver is not ours.
    ASSERT_TRUE(platform::WriteProfileString("system.ini", "boot", "SCRNSAVE.EXE", "/other/saver.scr"));
    // Enabled means the profile entry names the path found here; any other path does not count.
    EXPECT_FALSE(IsScreensaverEnabled());

    UninstallScreensaver();
    EXPECT_EQ(Installed(), "");
    EXPECT_FALSE(Active());
    EXPECT_FALSE(IsScreensaverEnabled());
}

TEST_F(ScreensaverTest, AUsersOwnTimeOutIsKept) {
    Put("start");
    ASSERT_TRUE(platform::WriteRegistryValue(
        RegistryRoot::CurrentUser, "Control Panel\\Desktop", "ScreenSaveTimeOut", RegistryValue::OfString("900")));
    InstallScreensaver();
    EXPECT_EQ(TimeOut(), "900");
}

TEST_F(ScreensaverTest, WithoutTheFileInstallWritesAnEmptyEntry) {
    // With no file found, an empty entry is written. It still counts as enabled because it equals
    // the empty path found, while any other name does not.
    InstallScreensaver();
    EXPECT_EQ(Installed(), "");
    EXPECT_TRUE(Active());
    EXPECT_TRUE(IsScreensaverEnabled());
    ASSERT_TRUE(platform::WriteProfileString("system.ini", "boot", "SCRNSAVE.EXE", "x.scr"));
    EXPECT_FALSE(IsScreensaverEnabled());
}

TEST_F(ScreensaverTest, TheGermanEditionUsesOnlyItsOwnFileName) {
    // In this locale only the German file name is searched, so the English file in start is not
    // found.
    SetCurrentLocaleProvider([] { return std::string("German_Velstra"); });
    Put("start");
    EXPECT_EQ(GetScreensaverFileName(), "\\Die Seemarelle Dovra Bildschirmschoner.scr");
    EXPECT_EQ(GetScreensaverPath(), "");
    const std::string german = Put("start", "Die Seemarelle Dovra Bildschirmschoner.scr");
    InstallScreensaver();
    EXPECT_EQ(Installed(), german);
    EXPECT_TRUE(IsScreensaverEnabled());
}

TEST_F(ScreensaverTest, AFailedStepIsLoggedAndEndsTheOperationQuietly) {
    Put("start");
    // The store's folder is a plain file: nothing can be written.
    dir.Write("store", "");
    CapturedReports reports;
    InstallScreensaver();
    // Each failed operation makes one report and stops there.
    EXPECT_EQ(reports.Count(), 1u);
    EXPECT_TRUE(reports.Contains("WriteProfileString"));
    UninstallScreensaver();
    EXPECT_EQ(reports.Count(), 2u);
    EXPECT_FALSE(IsScreensaverEnabled());
}

// Where the desktop's screensaver is XScreenSaver, installing makes the game's the one it runs; the
// quit question offers that only where it can be done: XScreenSaver there, the screensaver found.
TEST_F(ScreensaverTest, InstallChoosesTheScreensaverInXScreenSaverWhereItCan) {
    EXPECT_FALSE(CanInstallScreensaver()) << "no screensaver file to choose";
    const std::string path = Put("start");
    EXPECT_TRUE(CanInstallScreensaver());
    InstallScreensaver();
    const platform::XScreenSaverSettings chosen(desktop->XScreenSaverSettings());
    // The game's file is listed as hack 0, and that entry is selected.
    EXPECT_EQ(chosen.FindHack({path}), 0) << desktop->XScreenSaverSettings();
    EXPECT_NE(desktop->XScreenSaverSettings().find("selected:\t\t0"), std::string::npos);
    EXPECT_TRUE(Logged("XScreenSaver runs " + path + " from now on"));
    // Installed twice, it is listed once.
    InstallScreensaver();
    // Parsed and written out again, the settings match the first install's, so the path is not
    // added twice.
    EXPECT_EQ(platform::XScreenSaverSettings(desktop->XScreenSaverSettings()).Text(), chosen.Text());

    desktop.reset();  // the variables it found come back first
    // This desktop has no XScreenSaver, so installing writes no settings and only the profile
    // entry is used.
    desktop = std::make_unique<TempDesktop>(dir.Path() + "/start", false);
    EXPECT_FALSE(CanInstallScreensaver()) << "no XScreenSaver";
    InstallScreensaver();
    EXPECT_EQ(desktop->XScreenSaverSettings(), "");
    EXPECT_EQ(Installed(), path);  // the system's own switch as before
}

// Settings the user made read-only are theirs to keep: the file stays as it was, with its mode, a
// link of theirs stays a link to it, and the log says the screensaver could not be chosen.
TEST_F(ScreensaverTest, AReadOnlyXScreenSaverFileIsLeftAsItIs) {
    const std::string path = Put("start");
    const std::string settings = "timeout:\t0:10:00\nmode:\t\trandom\n";
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link to a read-only file" : "a read-only file");
        const std::string file = dir.File("home/.xscreensaver");
        // Both the settings file and the log are removed so each pass checks only its own result.
        unlink(file.c_str());
        unlink(dir.File("log.htm").c_str());
        const std::string target = dir.Write(link ? "elsewhere/xscreensaver" : "home/.xscreensaver", settings);
        if (link) ASSERT_EQ(symlink(target.c_str(), file.c_str()), 0);
        // The mode is set on the real file, which in the second pass is the link's target.
        ASSERT_EQ(chmod(target.c_str(), 0444), 0);
        InstallScreensaver();
        EXPECT_EQ(desktop->XScreenSaverSettings(), settings);
        struct stat info {};
        ASSERT_EQ(lstat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0444u);
        ASSERT_EQ(lstat(file.c_str(), &info), 0);
        // The settings path stays a link exactly when it started as one.
        EXPECT_EQ(S_ISLNK(info.st_mode), link);
        EXPECT_TRUE(Logged(
            "The screensaver cannot be chosen in XScreenSaver's settings " + file + ": " + file + " is read-only"))
            << Log();
        EXPECT_EQ(Installed(), path);  // the system's own switch as before
    }
}
