// XScreenSaver itself (Debian's) reads the settings the quit question's tick writes: on the next
// activation it runs the game's screensaver, as its "programs" line has it, in its own window.
// XScreenSaver runs no screensaver for root, so a test run as root runs it as "nobody".
#include "platform/system/XScreenSaverSettings.h"
#include "screensaver/LauncherProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Far beyond what a busy machine needs for XScreenSaver to start and run a screensaver.
constexpr double kLimitSeconds = 120;

double SecondsWaited(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The program and its arguments, run as "nobody" when this test runs as root.
std::vector<std::string> AsUser(const std::vector<std::string>& command) {
    if (getuid() != 0) return command;
    std::vector<std::string> wrapped = {"--reuid=nobody", "--regid=nogroup", "--clear-groups"};
    wrapped.insert(wrapped.end(), command.begin(), command.end());
    return wrapped;
}

std::string Program(const std::string& name) { return getuid() == 0 ? "/usr/bin/setpriv" : "/usr/bin/" + name; }

// The user XScreenSaver runs as owns the home folder it reads.
void GiveToUser(const std::string& path) {
    if (getuid() != 0) return;
    const passwd* nobody = getpwnam("nobody");
    if (nobody != nullptr && chown(path.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) ADD_FAILURE() << path;
}

}  // namespace

TEST(XScreenSaver, RunsTheGamesScreensaverOnceTheTickHasChosenIt) {
    if (access("/usr/bin/xscreensaver", X_OK) != 0) GTEST_SKIP() << "XScreenSaver is not installed";
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display: run under tests/support/with-xvfb.sh";
    TempDir dir;
    chmod(dir.Path().c_str(), 0755);
    // A stand-in for the game's screensaver, under its own name with its blanks: it notes how it
    // was run and stays, as a screensaver does.
    const std::string hack = dir.Write("game folder/Corvala Dovra Screensaver.scr",
        "#!/bin/sh\necho \"$* window=$XSCREENSAVER_WINDOW pid=$$\" > \"$(dirname \"$0\")/ran.part\"\n"
        "mv \"$(dirname \"$0\")/ran.part\" \"$(dirname \"$0\")/ran\"\nexec sleep 600\n");
    chmod(hack.c_str(), 0755);
    chmod(dir.File("game folder").c_str(), 0777);
    // The user's settings before: no fading, no splash, no lock, XScreenSaver's own hacks.
    dir.Write("home/.xscreensaver", "fade:\t\tFalse\nsplash:\t\tFalse\nlock:\t\tFalse\nmode:\t\trandom\n");
    GiveToUser(dir.File("home"));
    const std::string previousHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", dir.File("home").c_str(), 1);
    std::string error;
    const bool chosen =
        platform::XScreenSaverSettings::SelectInUserFile("Corvala Dovra", hack, {"corvala-dovra-screensaver"}, &error);
    setenv("HOME", previousHome.c_str(), 1);
    ASSERT_TRUE(chosen) << error;
    GiveToUser(dir.File("home/.xscreensaver"));

    const std::map<std::string, std::string> environment = {{"HOME", dir.File("home")}, {"XSCREENSAVER_WINDOW", ""}};
    LauncherProcess daemon(
        Program("xscreensaver"), AsUser({"xscreensaver", "-no-splash"}), environment, dir.File("daemon.log"));
    // The daemon takes commands once it is up; until then the command says none runs.
    const Clock::time_point start = Clock::now();
    bool activated = false;
    while (!activated && SecondsWaited(start) < kLimitSeconds && daemon.IsRunning()) {
        LauncherProcess command(Program("xscreensaver-command"), AsUser({"xscreensaver-command", "-activate"}),
            environment, dir.File("command.log"));
        int status = 0;
        activated =
            command.WaitForEnd(int(kLimitSeconds * 1000), &status) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!activated) usleep(100000);
    }
    ASSERT_TRUE(activated) << dir.Read("daemon.log") << dir.Read("command.log");
    while (access(dir.File("game folder/ran").c_str(), F_OK) != 0 && SecondsWaited(start) < kLimitSeconds)
        usleep(20000);
    const std::string ran = access(dir.File("game folder/ran").c_str(), F_OK) == 0 ? dir.Read("game folder/ran") : "";
    EXPECT_EQ(ran.compare(0, 14, "--root window="), 0)
        << "XScreenSaver did not run the game's screensaver: " << ran << dir.Read("daemon.log");
    EXPECT_EQ(ran.find("window= "), std::string::npos) << "no window was named: " << ran;
    // XScreenSaver ends its screensaver with itself; one it left behind is ended here.
    kill(daemon.Id(), SIGTERM);
    int status = 0;
    EXPECT_TRUE(daemon.WaitForEnd(int(kLimitSeconds * 1000), &status));
    const size_t pid = ran.find("pid=");
    if (pid != std::string::npos && !ProcessIsGone(std::atoi(ran.c_str() + pid + 4)))
        kill(std::atoi(ran.c_str() + pid + 4), SIGKILL);
}
