/*
 * Tests the distributor logo check and the website link from inside a "game" folder of a temporary
 * directory. SetUp changes the working directory there, sends the log to the temporary directory
 * and installs a desktop opener that records each path and answers with openerSucceeds. TearDown
 * undoes all three.
 */
#include "engine/system/DistributorLinks.h"
#include "engine/files/SaveFolder.h"
#include "platform/system/DesktopOpener.h"
#include "platform/system/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <vector>

namespace {

// The game folder "game" inside a distributor folder; the desktop opener records and answers.
class DistributorLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        _previousFolder = platform::GetWorkingDirectory();
        dir.Write("game/settings.ini", "");
        // Lookups are relative to the working directory, so the files written at the temporary
        // directory's top sit one folder up.
        ASSERT_EQ(chdir(dir.File("game").c_str()), 0);
        _previousSaveFolder = saveFolder;
        saveFolder = dir.Path() + "/";
        platform::SetDesktopOpener([this](const std::string& path) {
            opened.push_back(path);
            return openerSucceeds;
        });
    }
    void TearDown() override {
        platform::SetDesktopOpener(nullptr);
        saveFolder = _previousSaveFolder;
        EXPECT_EQ(chdir(_previousFolder.c_str()), 0);
    }
    // No log file reads as an empty string, so a test can check that nothing was logged.
    std::string Log() const { return access(dir.File("log.htm").c_str(), F_OK) == 0 ? dir.Read("log.htm") : ""; }

    TempDir dir;
    std::vector<std::string> opened;
    bool openerSucceeds = true;

private:
    std::string _previousFolder;
    std::string _previousSaveFolder;
};

}  // namespace

TEST_F(DistributorLinksTest, LogoNeedsBothPictures) {
    EXPECT_FALSE(KespLogoExist());
    dir.Write("fsdata/logo_na.png", "png");
    EXPECT_FALSE(KespLogoExist());
    dir.Write("fsdata/logo_a.png", "png");
    EXPECT_TRUE(KespLogoExist());
}

TEST_F(DistributorLinksTest, ClickOpensTheLinkOnlyWhenItExists) {
    KespClick();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Log(), "");

    dir.Write("Website.URL", "[InternetShortcut]\n");
    KespClick();
    // The file was written as Website.URL, yet the opener gets the lowercase name with a
    // backslash.
    EXPECT_EQ(opened, (std::vector<std::string>{"..\\website.url"}));
    EXPECT_EQ(Log(), "");

    openerSucceeds = false;
    // With the opener failing, the log names the path and ShellExecuteEx.
    OpenIfExists("..\\website.url");
    EXPECT_NE(Log().find("ERROR : </B></Font><Font Size = 2 Color = Black Face = Verdana>..\\website.url "
                         "ShellExecuteEx failed!"),
        std::string::npos)
        << Log();
}
