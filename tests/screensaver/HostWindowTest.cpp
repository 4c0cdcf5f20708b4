// The launcher as an X screensaver host runs it (a window of the host's, named by a switch or in
// the environment), with the fake game of SaverFolder. Runs under tests/support/with-xvfb.sh.
#include "platform/system/HostedRun.h"
#include "screensaver/LauncherProcess.h"
#include "screensaver/XHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Far beyond what a busy machine needs. A launcher that waits for its game after passing a
// termination on, instead of killing it after its half second, never ends within it. How fast
// the picture comes and the launcher goes is measured by bench_saver, not here.
constexpr int kLimitMs = 60000;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::string Hex(unsigned long id) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", id);
    return text;
}

bool ShowsThePreview(const XHost::Pixels& pixels) { return PreviewShare(pixels) > 0.95; }

// Reads the window until the preview shows in it, for at most seconds.
bool WaitForPreview(const XHost& host, unsigned long window, double seconds) {
    const Clock::time_point start = Clock::now();
    while (SecondsSince(start) < seconds) {
        if (ShowsThePreview(host.Read(window))) return true;
    }
    return false;
}

class HostWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!host.IsOpen()) GTEST_SKIP() << "no X display: run under tests/support/with-xvfb.sh";
    }
    XHost host;
};

}  // namespace

TEST_F(HostWindow, EachWayOfNamingTheWindowShowsThePreviewThenStartsTheGameInIt) {
    // XScreenSaver 6 spells its switches with two dashes and, without an OpenGL visual to ask
    // for, makes a window of the 32-bit visual (with alpha): those ways get such a window.
    enum Way { DecimalSwitch, HexSwitch, TwoDashSwitch, RootAndVariable, TwoDashRootAndVariable, VariableAlone };
    for (const Way way :
        {DecimalSwitch, HexSwitch, TwoDashSwitch, RootAndVariable, TwoDashRootAndVariable, VariableAlone}) {
        SCOPED_TRACE(way);
        const bool argb = way == TwoDashSwitch || way == TwoDashRootAndVariable;
        const unsigned long window = host.MakeWindow(640, 480, argb);
        ASSERT_NE(window, 0u) << "the X server has no 32-bit visual";
        SaverFolder folder;
        std::vector<std::string> arguments;
        std::map<std::string, std::string> environment{{"XSCREENSAVER_WINDOW", ""}};
        if (way == DecimalSwitch) arguments = {"-window-id", std::to_string(window)};
        if (way == HexSwitch) arguments = {"-window-id", Hex(window)};
        if (way == TwoDashSwitch) arguments = {"--window-id", std::to_string(window)};
        if (way == RootAndVariable) arguments = {"-root"};
        if (way == TwoDashRootAndVariable) arguments = {"--root"};
        if (way >= RootAndVariable) environment["XSCREENSAVER_WINDOW"] = Hex(window);
        LauncherProcess launcher(
            folder.Launcher(), arguments, WithoutLeakCheckAtExit(environment), folder.File("stderr"));

        EXPECT_TRUE(WaitForPreview(host, window, 30)) << "no preview in the window";
        const int game = folder.WaitForGame();
        ASSERT_GT(game, 0) << folder.Read("stderr");
        EXPECT_EQ(folder.Read("args"), "/screensaver\n");
        EXPECT_NE(folder.Read("env").find("XSCREENSAVER_WINDOW=" + Hex(window) + "\n"), std::string::npos);
        // The fake game draws nothing: the picture stays up while the game loads.
        EXPECT_TRUE(ShowsThePreview(host.Read(window))) << "the preview went when the game started";

        kill(launcher.Id(), SIGTERM);
        ASSERT_TRUE(launcher.EndedWithZero(kLimitMs));
        // The game ended before the launcher: one left behind would still be waiting.
        EXPECT_TRUE(ProcessIsGone(game));
        // The host's window is the host's: still there, still mapped.
        EXPECT_EQ(host.Read(window).width, 640);
        host.Destroy(window);
    }
}

// A game that yields to the game being played (its own status, nothing said) leaves the host's
// window to the launcher, which keeps its picture there, following the window's size, until the
// host ends it: then with status 0, as a screensaver that worked.
TEST_F(HostWindow, WhileTheGameIsPlayedThePictureStaysUntilTheHostEndsTheLauncher) {
    const unsigned long window = host.MakeWindow(640, 480, true);
    ASSERT_NE(window, 0u) << "the X server has no 32-bit visual";
    SaverFolder folder;
    folder.MakeGameEndWith(platform::kGameRunsAlready);
    LauncherProcess launcher(folder.Launcher(), {"--root"},
        WithoutLeakCheckAtExit({{"XSCREENSAVER_WINDOW", Hex(window)}}), folder.File("stderr"));
    const int game = folder.WaitForGame();
    ASSERT_GT(game, 0) << folder.Read("stderr");
    folder.ReleaseGame();
    for (int waited = 0; waited < kLimitMs && !ProcessIsGone(game); waited += 2) usleep(2000);
    ASSERT_TRUE(ProcessIsGone(game)) << "the launcher did not reap its game";
    // Only a launcher that looks after the window draws the picture at its new size.
    host.Resize(window, 500, 300);
    EXPECT_TRUE(WaitForPreview(host, window, 30)) << "the picture did not follow the new size";
    EXPECT_TRUE(launcher.IsRunning());
    kill(launcher.Id(), SIGTERM);
    EXPECT_TRUE(launcher.EndedWithZero(kLimitMs));
    EXPECT_EQ(folder.Read("stderr"), "");
    host.Destroy(window);
}

TEST_F(HostWindow, ThePreviewSwitchFollowsTheWindowsSizeAndStartsNoGame) {
    const unsigned long window = host.MakeWindow(320, 240);
    SaverFolder folder;
    LauncherProcess launcher(folder.Launcher(), {"/p", std::to_string(window)},
        WithoutLeakCheckAtExit({{"XSCREENSAVER_WINDOW", ""}}), folder.File("stderr"));
    EXPECT_TRUE(WaitForPreview(host, window, 30));
    host.Resize(window, 500, 300);
    EXPECT_TRUE(WaitForPreview(host, window, 30)) << "the picture did not follow the new size";
    EXPECT_TRUE(launcher.IsRunning());
    kill(launcher.Id(), SIGTERM);
    ASSERT_TRUE(launcher.EndedWithZero(kLimitMs));
    EXPECT_FALSE(folder.Has("started"));
    host.Destroy(window);
}

// The host may destroy its window while requests for it are still queued: the preview ends
// quietly, whatever reaches the X server after the window is gone.
TEST_F(HostWindow, ThePreviewEndsWhenTheHostDestroysItsWindow) {
    const unsigned long window = host.MakeWindow(152, 112);
    SaverFolder folder;
    LauncherProcess launcher(
        folder.Launcher(), {"/l:" + std::to_string(window)}, {{"XSCREENSAVER_WINDOW", ""}}, folder.File("stderr"));
    EXPECT_TRUE(WaitForPreview(host, window, 30));
    host.Destroy(window);
    EXPECT_TRUE(launcher.EndedWithZero(kLimitMs)) << folder.Read("stderr");
}

TEST_F(HostWindow, AnIdNamingNoWindowOrTheRootIsReportedAndEndsTheLauncherWithAFailure) {
    const unsigned long gone = host.MakeWindow(64, 64);
    host.Destroy(gone);
    const struct {
        std::vector<std::string> arguments;
        const char* said;
    } cases[] = {
        {{"-window-id", Hex(gone)}, "does not exist"},
        {{"/p", std::to_string(gone)}, "does not exist"},
        {{"-window-id", Hex(host.Root())}, "root window"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        SaverFolder folder;
        LauncherProcess launcher(folder.Launcher(), c.arguments, {{"XSCREENSAVER_WINDOW", ""}}, folder.File("stderr"));
        int status = 0;
        ASSERT_TRUE(launcher.WaitForEnd(kLimitMs, &status));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        const std::string said = folder.Read("stderr");
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_FALSE(folder.Has("started"));
    }
}
