// XScreenSaver's settings of the user: the game's screensaver made the one that runs, its entry
// added to the list once, every other line kept; whether XScreenSaver is installed at all.
#include "platform/system/XScreenSaverSettings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

using platform::XScreenSaverSettings;

namespace {

const char* const kProgram = "/opt/cd/libexec/corvala-dovra/Corvala Dovra Screensaver.scr";
const std::vector<std::string> kOtherNames = {"corvala-dovra-screensaver"};
const char* const kOurLine =
    "\t\t\t\t\"Corvala Dovra\"  \"/opt/cd/libexec/corvala-dovra/Corvala Dovra Screensaver.scr\" "
    "--root  \\n";

// As XScreenSaver's settings program writes the file: a list whose last entry goes on into an
// empty line, a disabled entry and one with a visual.
const char* const kWritten = "# XScreenSaver Preferences File\n"
                             "timeout:\t0:10:00\n"
                             "mode:\t\trandom\n"
                             "selected:\t7\n"
                             "programs:\t\t\t\t\t\t\t\t      \\\n"
                             "\t\t\t\tmaze -root\t\t\t\t    \\n\\\n"
                             "  GL: \t\t\t\tsuperquadrics -root\t\t\t    \\n\\\n"
                             "-\t\t\t\tattraction -root\t\t\t    \\n\\\n"
                             "\n"
                             "pointerHysteresis:\t10\n";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// The lines of before, in order, begin lines of after (the list's last line may go on into the
// new entry now); only "mode" and "selected" may have changed.
bool KeepsEveryLine(const std::string& before, const std::string& after) {
    const std::vector<std::string> now = Lines(after);
    size_t at = 0;
    for (const std::string& line : Lines(before)) {
        if (line.compare(0, 5, "mode:") == 0 || line.compare(0, 9, "selected:") == 0) continue;
        while (at < now.size() && now[at].compare(0, line.size(), line) != 0) ++at;
        if (at == now.size()) return false;
        ++at;
    }
    return true;
}

}  // namespace

TEST(XScreenSaverSettings, TheGamesHackBecomesTheOneThatRunsAndIsListedOnce) {
    struct Case {
        const char* name;
        std::string before;
        std::string after;
        int index;
    };
    const Case cases[] = {
        {"XScreenSaver's own file", kWritten,
            std::string(
                "# XScreenSaver Preferences File\ntimeout:\t0:10:00\nmode:\t\tone\nselected:\t\t3\n"
                "programs:\t\t\t\t\t\t\t\t      \\\n\t\t\t\tmaze -root\t\t\t\t    \\n\\\n"
                "  GL: \t\t\t\tsuperquadrics -root\t\t\t    \\n\\\n-\t\t\t\tattraction -root\t\t\t    \\n\\\n") +
                kOurLine + "\\\n\npointerHysteresis:\t10\n",
            3},
        // The line README gives, by the name the installation puts in bin.
        {"an entry of the user's for the game",
            "programs: \\\n  maze -root \\n\\\n  \"Corvala Dovra\"  corvala-dovra-screensaver --root  \\n\\\n\n",
            "programs: \\\n  maze -root \\n\\\n  \"Corvala Dovra\"  corvala-dovra-screensaver --root  \\n\\\n\n"
            "mode:\t\tone\nselected:\t\t1\n",
            1},
        {"no file yet", "",
            std::string("programs:\t\t\t\t\t\t\t\t      \\\n") + kOurLine + "\\\n\nmode:\t\tone\nselected:\t\t0\n", 0},
        // A list written by hand whose last line ends it, blank entries (which have no index) in it.
        {"a hand-written list", "mode: blank\nprograms: maze -root \\n\\\n\\n\\\n  bubbles -root\n",
            std::string("mode:\t\tone\nprograms: maze -root \\n\\\n\\n\\\n  bubbles -root  \\n\\\n") + kOurLine +
                "\nselected:\t\t2\n",
            2},
        // Left out of the random choice by the user, it still runs when chosen as the one.
        {"the game's entry disabled",
            "programs: \\\n- GL: \"Corvala Dovra\" \"/somewhere/Corvala Dovra Screensaver.scr\" --root \\n\\\n\n",
            "programs: \\\n- GL: \"Corvala Dovra\" \"/somewhere/Corvala Dovra Screensaver.scr\" --root \\n\\\n\n"
            "mode:\t\tone\nselected:\t\t0\n",
            0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XScreenSaverSettings settings(c.before);
        ASSERT_TRUE(settings.SelectHack("Corvala Dovra", kProgram, kOtherNames));
        EXPECT_EQ(settings.Text(), c.after);
        EXPECT_TRUE(KeepsEveryLine(c.before, settings.Text()));
        // Read back as XScreenSaver reads it, and chosen again: nothing more is added.
        XScreenSaverSettings again(settings.Text());
        EXPECT_EQ(again.FindHack({kProgram}) >= 0 ? again.FindHack({kProgram}) : again.FindHack(kOtherNames), c.index);
        ASSERT_TRUE(again.SelectHack("Corvala Dovra", kProgram, kOtherNames));
        EXPECT_EQ(again.Text(), c.after);
    }
}

TEST(XScreenSaverSettings, APathTheShellWouldReadOtherwiseIsQuotedOrRefused) {
    XScreenSaverSettings plain("");
    ASSERT_TRUE(plain.SelectHack("Corvala Dovra", "/usr/bin/corvala-dovra-screensaver", {}));
    EXPECT_NE(plain.Text().find("\"Corvala Dovra\"  /usr/bin/corvala-dovra-screensaver --root"), std::string::npos);
    for (const char* path : {"/home/$USER/saver.scr", "/tmp/a\"b.scr", "/tmp/a\\b.scr", "/tmp/`id`.scr"}) {
        SCOPED_TRACE(path);
        XScreenSaverSettings settings(kWritten);
        EXPECT_FALSE(settings.SelectHack("Corvala Dovra", path, {}));
        EXPECT_EQ(settings.Text(), kWritten);
    }
}

// The user's own file: made when there is none, then changed in place of the old one; and whether
// XScreenSaver's program is on PATH.
TEST(XScreenSaverSettings, TheUsersFileIsWrittenWholeAndXScreenSaverIsFoundOnPath) {
    TempDir dir;
    const std::string previousHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const std::string previousPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("HOME", dir.Path().c_str(), 1);
    std::string error;
    EXPECT_TRUE(XScreenSaverSettings::SelectInUserFile("Corvala Dovra", kProgram, kOtherNames, &error)) << error;
    EXPECT_EQ(XScreenSaverSettings::UserFile(), dir.File(".xscreensaver"));
    EXPECT_EQ(XScreenSaverSettings(dir.Read(".xscreensaver")).FindHack({kProgram}), 0);
    dir.Write(".xscreensaver", kWritten);
    EXPECT_TRUE(XScreenSaverSettings::SelectInUserFile("Corvala Dovra", kProgram, kOtherNames, &error)) << error;
    EXPECT_EQ(XScreenSaverSettings(dir.Read(".xscreensaver")).FindHack({kProgram}), 3);
    EXPECT_TRUE(KeepsEveryLine(kWritten, dir.Read(".xscreensaver")));

    const std::string program = dir.Write("bin/xscreensaver", "#!/bin/sh\n");
    const std::string withIt = dir.File("elsewhere") + ":" + dir.File("bin");
    const struct {
        std::string path;
        mode_t mode;
        bool installed;
    } cases[] = {{withIt, 0644, false}, {withIt, 0755, true}, {dir.File("elsewhere"), 0755, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + (c.mode == 0644 ? ", not executable" : ""));
        chmod(program.c_str(), c.mode);
        setenv("PATH", c.path.c_str(), 1);
        EXPECT_EQ(XScreenSaverSettings::IsInstalled(), c.installed);
    }
    setenv("HOME", previousHome.c_str(), 1);
    setenv("PATH", previousPath.c_str(), 1);
}

// A named pipe or a folder at the name is no settings file: it is left as it is, and the call
// answers at once (a pipe's read would wait for a writer that never comes).
TEST(XScreenSaverSettings, APipeOrAFolderAtTheUsersFileIsLeftAsItIs) {
    TempDir dir;
    const std::string previousHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", dir.Path().c_str(), 1);
    std::string error;
    ASSERT_EQ(mkfifo(dir.File(".xscreensaver").c_str(), 0644), 0);
    EXPECT_FALSE(XScreenSaverSettings::SelectInUserFile("Corvala Dovra", kProgram, kOtherNames, &error));
    EXPECT_NE(error.find("left as it is"), std::string::npos) << error;
    struct stat info {};
    ASSERT_EQ(lstat(dir.File(".xscreensaver").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    unlink(dir.File(".xscreensaver").c_str());
    ASSERT_EQ(mkdir(dir.File(".xscreensaver").c_str(), 0755), 0);
    EXPECT_FALSE(XScreenSaverSettings::SelectInUserFile("Corvala Dovra", kProgram, kOtherNames, &error));
    EXPECT_NE(error.find("left as it is"), std::string::npos) << error;
    setenv("HOME", previousHome.c_str(), 1);
}
