#include "platform/system/DesktopOpener.h"
#include "platform/system/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <set>
#include <sstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

// A stand-in "xdg-open" first in PATH: it writes its arguments, one a line, and exits with the
// status in the file "status".
class FakeOpener : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string script = dir.Write("bin/xdg-open", "#!/bin/sh\n"
                                                             "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"" +
                                                                 dir.Path() +
                                                                 "/args\"; done\n"
                                                                 "exit $(cat \"" +
                                                                 dir.Path() + "/status\")\n");
        chmod(script.c_str(), 0755);
        dir.Write("status", "0");
        const char* path = std::getenv("PATH");
        _oldPath = path != nullptr ? path : "";
        setenv("PATH", (dir.Path() + "/bin:" + _oldPath).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", _oldPath.c_str(), 1); }

    std::string Args() const { return access(dir.File("args").c_str(), F_OK) == 0 ? dir.Read("args") : ""; }

    TempDir dir;
    std::string _oldPath;
};

}  // namespace

TEST_F(FakeOpener, PathReachesTheOpenerAsOneArgumentNoShellInBetween) {
    const std::string tricky = dir.Write("a b;$(touch pwned)'x\".url", "[InternetShortcut]\n");
    EXPECT_TRUE(OpenWithDesktop(tricky));
    EXPECT_EQ(Args(), tricky + "\n");
    EXPECT_NE(access(dir.File("pwned").c_str(), F_OK), 0);
    EXPECT_NE(access("pwned", F_OK), 0);
}

TEST_F(FakeOpener, RelativeNamesAreMadeAbsoluteAndFailuresAreSeen) {
    const std::string cwd = GetWorkingDirectory();
    ASSERT_EQ(chdir((dir.Path()).c_str()), 0);
    dir.Write("Site/website.url", "x");
    bool opened = OpenWithDesktop("site\\WEBSITE.url");
    dir.Write("status", "3");  // no program is associated with the file
    bool failed = !OpenWithDesktop("-site.url");
    ASSERT_EQ(chdir(cwd.c_str()), 0);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(failed);
    EXPECT_EQ(Args(), dir.Path() + "/Site/website.url\n" + dir.Path() + "/-site.url\n");
}

// A link's target is a web address (passed as it stands) or a file (made absolute, found
// whatever its case, never taken for an option); the opener is not waited for.
TEST_F(FakeOpener, LinksGoToTheOpenerWithoutWaiting) {
    const std::string cwd = GetWorkingDirectory();
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    dir.Write("Docs/manual.html", "x");
    const std::vector<std::string> targets = {
        "https://example.org/?q=a b", "mailto:fish@example.org", "docs\\MANUAL.html", "-x.html"};
    for (const std::string& target : targets) EXPECT_TRUE(OpenLinkWithDesktop(target)) << target;
    ASSERT_EQ(chdir(cwd.c_str()), 0);
    std::multiset<std::string> expected = {"https://example.org/?q=a b", "mailto:fish@example.org",
        dir.Path() + "/Docs/manual.html", dir.Path() + "/-x.html"};
    // The openers run on their own: wait for all four, for a minute at most.
    std::multiset<std::string> arrived;
    for (int i = 0; i < 6000 && arrived.size() < expected.size(); ++i) {
        usleep(10000);
        arrived.clear();
        std::istringstream lines(Args());
        for (std::string line; std::getline(lines, line);) arrived.insert(line);
    }
    EXPECT_EQ(arrived, expected);
    EXPECT_TRUE(CollectFailedLinks().empty()) << "every opener succeeds";
}

TEST(Process, SpawnReportsHowTheProgramEnded) {
    EXPECT_EQ(SpawnProcess({"true"}, 60000), SpawnResult::ExitedWithZero);
    EXPECT_EQ(SpawnProcess({"false"}, 60000), SpawnResult::ExitedWithError);
    EXPECT_EQ(SpawnProcess({"no-such-program-corvala"}, 60000), SpawnResult::NotStarted);
    EXPECT_EQ(SpawnProcess({}, 60000), SpawnResult::NotStarted);
    EXPECT_EQ(SpawnProcess({"sleep", "1"}, 0), SpawnResult::StillRunning);
}

TEST(Process, RecordingOpenerAndArguments) {
    std::vector<std::string> opened;
    SetDesktopOpener([&](const std::string& path) {
        opened.push_back(path);
        return false;
    });
    EXPECT_FALSE(OpenWithDesktop("..\\play.url"));
    SetDesktopOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"..\\play.url"}));

    const char* argv[] = {"/opt/game/corvala", "/s", nullptr};
    SetProcessArguments(2, argv);
    EXPECT_EQ(GetProcessArguments(), (std::vector<std::string>{"/opt/game/corvala", "/s"}));
    SetProcessArguments(0, nullptr);
    EXPECT_TRUE(GetProcessArguments().empty());
}

TEST(Process, TheStartedProgramKeepsNoneOfOurFilesOpen) {
    TempDir dir;
    const std::string held = dir.Write("lock", "");
    // A high number of our own: low ones are the shell's to use for its redirections.
    const int opened = open(held.c_str(), O_RDONLY);
    ASSERT_GE(opened, 3);
    const int fd = fcntl(opened, F_DUPFD, 77);
    close(opened);
    ASSERT_GE(fd, 77);
    const std::string probe = "test ! -e /proc/self/fd/" + std::to_string(fd);
    EXPECT_EQ(SpawnProcess({"sh", "-c", probe}, 60000), SpawnResult::ExitedWithZero)
        << "descriptor " << fd << " reached the started program";
    close(fd);
}

// The game ignores a broken pipe for itself; a program it starts (the archiver, the desktop's
// opener) gets the default back, as a program started from a shell has it.
TEST(Process, TheStartedProgramHasTheDefaultForABrokenPipe) {
    void (*before)(int) = std::signal(SIGPIPE, SIG_IGN);
    // SigIgn in the program's status is a mask in hexadecimal; SIGPIPE (13) is its bit 12.
    const std::string probe = "test $(( 0x$(sed -n 's/^SigIgn:\\s*//p' /proc/self/status) >> 12 & 1 )) -eq 0";
    EXPECT_EQ(SpawnProcess({"sh", "-c", probe}, 60000), SpawnResult::ExitedWithZero)
        << "the started program ignores a broken pipe";
    std::signal(SIGPIPE, before);
}
