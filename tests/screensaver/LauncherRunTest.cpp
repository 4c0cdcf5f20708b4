// The launcher's run, settings and password switches with a fake game, no display needed.
#include "platform/system/HostedRun.h"
#include "screensaver/LauncherProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Far beyond what a busy machine needs for what should take moments. A launcher that waits for
// its game after passing a termination on, instead of killing it after its half second, never
// ends within it. How fast it ends is measured by bench_saver, not here.
constexpr int kLimitMs = 60000;

const std::map<std::string, std::string> kNoHost = {{"XSCREENSAVER_WINDOW", ""}};
// No display and no video driver chosen (test.sh chooses the offscreen one).
const std::map<std::string, std::string> kNoDisplay = {
    {"XSCREENSAVER_WINDOW", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}};

double SecondsSinceLaunch(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? resolved : path;
}

}  // namespace

TEST(LauncherRun, StartsSsrOfItsFolderWithTheSwitchThereAndWaitsForIt) {
    SaverFolder folder;
    LauncherProcess launcher(folder.Launcher(), {"/S"}, kNoHost, folder.File("stderr"));
    const int game = folder.WaitForGame();
    ASSERT_GT(game, 0);
    EXPECT_EQ(folder.Read("args"), "/screensaver\n");
    EXPECT_EQ(folder.Read("cwd"), RealPath(folder.Path()) + "\n");
    const std::string environment = folder.Read("env");
    EXPECT_NE(environment.find("CD_SCREENSAVER_LAUNCHER=" + std::to_string(launcher.Id()) + "\n"), std::string::npos);
    EXPECT_EQ(environment.find("XSCREENSAVER_WINDOW="), std::string::npos);

    EXPECT_TRUE(launcher.IsRunning()) << "the launcher must wait for the game";
    folder.ReleaseGame();
    EXPECT_TRUE(launcher.EndedWithZero(kLimitMs));
    EXPECT_TRUE(folder.Has("ended"));
    EXPECT_EQ(folder.Read("stderr"), "");
}

TEST(LauncherRun, RootWithoutAHostWindowRunsAsTheRunSwitchInEitherSpelling) {
    for (const char* root : {"-root", "--root"}) {
        SCOPED_TRACE(root);
        SaverFolder folder;
        LauncherProcess launcher(folder.Launcher(), {root}, kNoHost, folder.File("stderr"));
        ASSERT_GT(folder.WaitForGame(), 0);
        EXPECT_EQ(folder.Read("env").find("XSCREENSAVER_WINDOW="), std::string::npos);
        folder.ReleaseGame();
        EXPECT_TRUE(launcher.EndedWithZero(kLimitMs));
        EXPECT_EQ(folder.Read("stderr"), "");
    }
}

TEST(LauncherRun, AGameThatEndsWithAFailureEndsTheLauncherWithItsStatus) {
    // The game said why itself (its settings missing, a second start): the launcher adds nothing.
    SaverFolder folder;
    folder.MakeGameEndWith(3);
    LauncherProcess launcher(folder.Launcher(), {"--root"}, kNoHost, folder.File("stderr"));
    ASSERT_GT(folder.WaitForGame(), 0);
    folder.ReleaseGame();
    int status = 0;
    ASSERT_TRUE(launcher.WaitForEnd(kLimitMs, &status));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(folder.Read("stderr"), "");
}

// The game is being played: the screensaver's game ends at once with its own status, and the
// launcher ends as a screensaver that worked, saying nothing (a host takes anything else for a
// broken screensaver).
TEST(LauncherRun, AGameThatYieldsToTheRunningGameEndsTheLauncherQuietly) {
    SaverFolder folder;
    folder.MakeGameEndWith(platform::kGameRunsAlready);
    LauncherProcess launcher(folder.Launcher(), {"/s"}, kNoHost, folder.File("stderr"));
    ASSERT_GT(folder.WaitForGame(), 0);
    folder.ReleaseGame();
    EXPECT_TRUE(launcher.EndedWithZero(kLimitMs));
    EXPECT_EQ(folder.Read("stderr"), "");
}

TEST(LauncherRun, ATerminationOrInterruptEndsTheGameAndThenTheLauncher) {
    // Each signal ended as a host ends the launcher, and a termination once more with the leak
    // check at exit: a launcher ended so leaks nothing either.
    const struct {
        int signal;
        bool leakCheck;
    } cases[] = {{SIGTERM, false}, {SIGINT, false}, {SIGHUP, false}, {SIGTERM, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.leakCheck ? ", leak check" : ""));
        SaverFolder folder;
        LauncherProcess launcher(
            folder.Launcher(), {"/s"}, c.leakCheck ? kNoHost : WithoutLeakCheckAtExit(kNoHost), folder.File("stderr"));
        const int game = folder.WaitForGame();
        ASSERT_GT(game, 0);
        kill(launcher.Id(), c.signal);
        ASSERT_TRUE(launcher.EndedWithZero(kLimitMs)) << folder.Read("stderr");
        // The game ended before the launcher: one left behind would still be waiting.
        EXPECT_TRUE(ProcessIsGone(game)) << "the game outlived the launcher";
        EXPECT_FALSE(folder.Has("ended"));
    }
}

TEST(LauncherRun, AGameThatIgnoresTheTerminationIsKilledAfterHalfASecond) {
    SaverFolder folder;
    folder.MakeGameIgnoreTerminations();
    LauncherProcess launcher(folder.Launcher(), {"/s"}, WithoutLeakCheckAtExit(kNoHost), folder.File("stderr"));
    const int game = folder.WaitForGame();
    ASSERT_GT(game, 0);
    const Clock::time_point sent = Clock::now();
    kill(launcher.Id(), SIGTERM);
    ASSERT_TRUE(launcher.EndedWithZero(kLimitMs));
    // A lower bound holds on a busy machine; the upper one is kLimitMs.
    EXPECT_GE(SecondsSinceLaunch(sent), 0.5) << "the game was not given its half second";
    EXPECT_TRUE(ProcessIsGone(game));
    EXPECT_FALSE(folder.Has("ended"));
}

TEST(LauncherRun, SettingsPasswordAndUnknownSwitchesStartNoGame) {
    const struct {
        std::vector<std::string> arguments;
        const char* said;  // on standard error ("" for nothing)
    } cases[] = {
        {{}, "Corvala Screensaver You can change the screensaver settings in the game\nCorvala Dovra: Tessaly.\n"},
        {{"/c"}, "Corvala Screensaver You can change the screensaver settings in the game\nCorvala Dovra: Tessaly.\n"},
        {{"-c:42"},
            "Corvala Screensaver You can change the screensaver settings in the game\nCorvala Dovra: Tessaly.\n"},
        {{"/a", "7"}, ""},
    };
    for (const auto& c : cases) {
        SaverFolder folder;
        std::string line;
        for (const std::string& a : c.arguments) line += a + " ";
        SCOPED_TRACE(line);
        LauncherProcess launcher(folder.Launcher(), c.arguments, kNoHost, folder.File("stderr"));
        EXPECT_TRUE(launcher.EndedWithZero(kLimitMs));
        const std::string said = folder.Read("stderr");
        if (c.said[0] == '\0') {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        }
        EXPECT_FALSE(folder.Has("started"));
    }
}

// One line on standard error, and a status a host or a terminal sees: 2 for switches the launcher
// does not know, 1 for the rest.
TEST(LauncherRun, FailuresAreSaidInOneLineAndEndTheLauncherWithAFailureStatus) {
    const struct {
        std::vector<std::string> arguments;
        std::map<std::string, std::string> environment;
        const char* said;
        int status;
        bool removeGame;
    } cases[] = {
        {{"/s"}, kNoHost, "cannot start the game", 1, true},
        {{"--root"}, kNoHost, "cannot start the game", 1, true},
        // Without a display the game would run unseen until killed.
        {{"/s"}, kNoDisplay, "there is no display", 1, false},
        {{"--root"}, kNoDisplay, "there is no display", 1, false},
        {{"-window-id", "0x400007"}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "wayland-0"}}, "Wayland", 1, false},
        {{"-root"}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "wayland-0"}, {"XSCREENSAVER_WINDOW", "0x400007"}}, "Wayland",
            1, false},
        {{"/p", "4194311"}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, "no X display", 1, false},
        {{"-window-id", "0x20000000"}, kNoHost, "is no X window id", 1, false},
        {{"--window-id", "window"}, kNoHost, "is no X window id", 1, false},
        {{"--window-id"}, kNoHost, "without a window id", 1, false},
        {{"-root"}, {{"XSCREENSAVER_WINDOW", "window"}}, "is no X window id", 1, false},
        {{"/p"}, kNoHost, "unknown switches \"/p\"", 2, false},
        {{"/x"}, kNoHost, "unknown switches", 2, false},
        {{"/s", "1"}, kNoHost, "unknown switches", 2, false},
        {{"/c123"}, kNoHost, "unknown switches", 2, false},
        {{"---root"}, kNoHost, "unknown switches", 2, false},
    };
    for (const auto& c : cases) {
        SaverFolder folder;
        SCOPED_TRACE(c.said);
        if (c.removeGame) unlink(folder.File("ssr").c_str());
        LauncherProcess launcher(folder.Launcher(), c.arguments, c.environment, folder.File("stderr"));
        int status = 0;
        ASSERT_TRUE(launcher.WaitForEnd(kLimitMs, &status));
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        const std::string said = folder.Read("stderr");
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_FALSE(folder.Has("started"));
    }
}
