/*
 * Tests the Windows-style settings the game keeps in plain files: an INI text model, a registry
 * kept under a store folder, profile strings in named INI files, the screensaver switches built on
 * them, and a short-path lookup that finds a file whatever its case. The fixture points the store
 * at a fresh temporary folder before each test and unsets it afterwards, so no test sees another's
 * values. The INI and short-path tests need no store and run without the fixture.
 */
#include "platform/system/IniFile.h"
#include "platform/system/Process.h"
#include "platform/system/ProfileString.h"
#include "platform/system/Registry.h"
#include "platform/system/ShortPath.h"
#include "platform/system/SystemParameters.h"
#include "platform/system/SystemStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

// Each test gets its own store below its own TempDir.
class SystemStoreTest : public ::testing::Test {
protected:
    // The "store" folder is not made here; the first write makes it, which the unwritable-store
    // test relies on.
    void SetUp() override { SetSystemStoreFolder(dir.Path() + "/store"); }
    // Unset so that later tests do not write into a temporary folder that is already removed.
    void TearDown() override { SetSystemStoreFolder(""); }
    TempDir dir;
};

}  // namespace

TEST(IniFile, ReadsWindowsStyleFilesAndKeepsWhatItDoesNotChange) {
    IniFile ini;
    ini.Parse(
        "; made by hand\r\n[boot]\r\nshell=explorer.exe\r\nSCRNSAVE.EXE=old.scr\r\n\r\n[drivers]\r\nwave=x=y\r\n");
    // The value is checked only when the key is expected to be found.
    struct Case {
        const char* section;
        const char* key;
        bool found;
        const char* value;
    } cases[] = {
        {"boot", "scrnsave.exe", true, "old.scr"},
        {"BOOT", "Shell", true, "explorer.exe"},
        {"drivers", "wave", true, "x=y"},
        {"drivers", "shell", false, ""},
        {"missing", "wave", false, ""},
    };
    // Sections and keys are matched without regard to case, and a value may itself hold '='
    // ("wave=x=y" gives "x=y").
    for (const Case& c : cases) {
        std::string value;
        EXPECT_EQ(ini.Get(c.section, c.key, value), c.found) << c.section << "/" << c.key;
        if (c.found) {
            EXPECT_EQ(value, c.value);
        }
    }
    // Setting an empty value keeps the key with its stored case, as "SCRNSAVE.EXE=", rather than
    // removing it.
    ini.Set("Boot", "SCRNSAVE.EXE", "");
    ini.Set("boot", "new", "1");
    ini.Set("fresh", "k", "v");
    // The CRLF input comes back with LF endings; a new key goes after the section's last key and
    // before its blank line, and a new section goes at the end.
    EXPECT_EQ(ini.Text(), "; made by hand\n[boot]\nshell=explorer.exe\nSCRNSAVE.EXE=\nnew=1\n\n[drivers]\nwave=x=y\n"
                          "[fresh]\nk=v\n");
    // Parsing the written text and writing it again must give the same text, so repeated saves do
    // not drift.
    IniFile again;
    again.Parse(ini.Text());
    EXPECT_EQ(again.Text(), ini.Text());
}

TEST_F(SystemStoreTest, RegistryValuesKeepTheirTypeAndKeysIgnoreCase) {
    const std::string key = "Software\\Quillon Entertainment\\Corvala Dovra";
    RegistryValue value;
    EXPECT_FALSE(RegistryKeyExists(RegistryRoot::CurrentUser, key));
    EXPECT_FALSE(ReadRegistryValue(RegistryRoot::CurrentUser, key, "InstallPath", value));
    ASSERT_TRUE(WriteRegistryValue(
        RegistryRoot::CurrentUser, key, "InstallPath", RegistryValue::OfString("C:\\Games\\Corvala = Dovra\\")));
    // 4000000000 is above the largest signed 32-bit value, so this checks that a DWORD is kept
    // unsigned.
    ASSERT_TRUE(WriteRegistryValue(RegistryRoot::CurrentUser, key, "Runs", RegistryValue::OfDword(4000000000u)));

    // Key paths match without regard to case, and a trailing backslash is ignored.
    EXPECT_TRUE(RegistryKeyExists(RegistryRoot::CurrentUser, "software\\quillon entertainment\\corvala dovra\\"));
    // The two roots are separate: the value was written under CurrentUser only.
    EXPECT_FALSE(RegistryKeyExists(RegistryRoot::LocalMachine, key));
    ASSERT_TRUE(ReadRegistryValue(
        RegistryRoot::CurrentUser, "SOFTWARE\\Quillon Entertainment\\Corvala Dovra", "installpath", value));
    EXPECT_EQ(value.type, RegistryValue::String);
    // The '=' and the trailing backslash survive the round trip.
    EXPECT_EQ(value.text, "C:\\Games\\Corvala = Dovra\\");
    ASSERT_TRUE(ReadRegistryValue(RegistryRoot::CurrentUser, key, "Runs", value));
    EXPECT_EQ(value.type, RegistryValue::Dword);
    EXPECT_EQ(value.number, 4000000000u);

    // A line break would split the stored line: refused, nothing changes.
    EXPECT_FALSE(WriteRegistryValue(RegistryRoot::CurrentUser, key, "InstallPath", RegistryValue::OfString("a\nb")));
    ASSERT_TRUE(ReadRegistryValue(RegistryRoot::CurrentUser, key, "InstallPath", value));
    EXPECT_EQ(value.text, "C:\\Games\\Corvala = Dovra\\");

    EXPECT_TRUE(DeleteRegistryValue(RegistryRoot::CurrentUser, key, "Runs"));
    EXPECT_FALSE(ReadRegistryValue(RegistryRoot::CurrentUser, key, "Runs", value));
    // A key made with no values still counts as existing.
    EXPECT_TRUE(CreateRegistryKey(RegistryRoot::CurrentUser, "Control Panel\\Desktop"));
    EXPECT_TRUE(RegistryKeyExists(RegistryRoot::CurrentUser, "Control Panel\\Desktop"));
}

TEST_F(SystemStoreTest, GraphicsRuntimeVersionReadsAsAcceptedUntilStored) {
    RegistryValue value;
    // The store is empty, yet this value reads as the fixed text until something is written over
    // it.
    ASSERT_TRUE(ReadRegistryValue(RegistryRoot::LocalMachine, "Software\\Microsoft\\DirectX", "Version", value));
    EXPECT_EQ(value.text, "4.09.00.0904");
    EXPECT_TRUE(RegistryKeyExists(RegistryRoot::LocalMachine, "software\\microsoft\\directx"));
    // Once stored, the written value replaces the fixed one.
    ASSERT_TRUE(WriteRegistryValue(RegistryRoot::LocalMachine, "Software\\Microsoft\\DirectX", "Version",
        RegistryValue::OfString("4.07.00.0700")));
    ASSERT_TRUE(ReadRegistryValue(RegistryRoot::LocalMachine, "Software\\Microsoft\\DirectX", "Version", value));
    EXPECT_EQ(value.text, "4.07.00.0700");
}

TEST_F(SystemStoreTest, ProfileStringsAndScreensaverSwitches) {
    // With no system.ini in the store, the default comes back.
    EXPECT_EQ(ReadProfileString("system.ini", "boot", "SCRNSAVE.EXE", "none"), "none");
    ASSERT_TRUE(WriteProfileString("system.ini", "boot", "SCRNSAVE.EXE", "/games/a.scr"));
    // File name, section and key all match without regard to case.
    EXPECT_EQ(ReadProfileString("SYSTEM.INI", "Boot", "scrnsave.exe", ""), "/games/a.scr");
    EXPECT_EQ(ReadProfileString("system.ini", "boot", "other", "d"), "d");
    // The file is created in the store folder under the name it was first given, with LF line
    // endings.
    EXPECT_EQ(dir.Read("store/system.ini"), "[boot]\nSCRNSAVE.EXE=/games/a.scr\n");

    bool active = true;
    // active starts true, so the false that follows shows the call set it: the default is off.
    ASSERT_TRUE(GetScreenSaveActive(active));
    EXPECT_FALSE(active);
    ASSERT_TRUE(SetScreenSaveActive(true));
    ASSERT_TRUE(GetScreenSaveActive(active));
    EXPECT_TRUE(active);
    ASSERT_TRUE(SetScreenSaveTimeOut(60));
    RegistryValue timeout;
    // The timeout is stored as the text "60" under Control Panel\Desktop.
    ASSERT_TRUE(ReadRegistryValue(RegistryRoot::CurrentUser, "Control Panel\\Desktop", "ScreenSaveTimeOut", timeout));
    EXPECT_EQ(timeout.text, "60");
}

TEST_F(SystemStoreTest, AStoreThatCannotBeWrittenOrReadFailsEveryCall) {
    // The store folder is a plain file: nothing can be created below it.
    dir.Write("store", "not a folder");
    EXPECT_FALSE(WriteProfileString("system.ini", "boot", "SCRNSAVE.EXE", "x"));
    EXPECT_FALSE(SetScreenSaveActive(true));
    EXPECT_FALSE(WriteRegistryValue(RegistryRoot::CurrentUser, "K", "V", RegistryValue::OfString("x")));

    // A registry file that is a folder cannot be read.
    SetSystemStoreFolder(dir.Path() + "/other");
    ASSERT_EQ(mkdir((dir.Path() + "/other").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((dir.Path() + "/other/registry.ini").c_str(), 0700), 0);
    bool active = true;
    // A failed read also resets the output to false rather than leaving the caller's true.
    EXPECT_FALSE(GetScreenSaveActive(active));
    EXPECT_FALSE(active);
}

TEST_F(SystemStoreTest, ShortPathNamesAnExistingFileAsItIsOnDisk) {
    dir.Write("Game/Corvala Dovra Screensaver.scr", "x");
    std::string shortPath;
    // Backslashes and the wrong case still find the file, and the answer gives the name as it is
    // on disk.
    ASSERT_TRUE(GetShortPath(dir.Path() + "/game\\corvala dovra screensaver.SCR", shortPath));
    EXPECT_EQ(shortPath, dir.Path() + "/Game/Corvala Dovra Screensaver.scr");
    // A relative name (the program started as ./corvala) is made absolute.
    const std::string cwd = GetWorkingDirectory();
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    // The result is kept before moving back, so a failing check cannot leave the working directory
    // changed.
    const bool relativeFound = GetShortPath(".\\game\\Corvala Dovra Screensaver.scr", shortPath);
    ASSERT_EQ(chdir(cwd.c_str()), 0);
    EXPECT_TRUE(relativeFound);
    EXPECT_EQ(shortPath, dir.Path() + "/Game/Corvala Dovra Screensaver.scr");
    EXPECT_FALSE(GetShortPath(dir.Path() + "/Game/missing.scr", shortPath));
    // A folder is not taken as a file.
    EXPECT_FALSE(GetShortPath(dir.Path() + "/Game", shortPath));
    EXPECT_FALSE(GetShortPath("", shortPath));
}
