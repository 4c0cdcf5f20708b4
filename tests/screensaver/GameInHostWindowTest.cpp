// The real game started by the launcher into a host's window, on a copy of the run folder laid
// out as an installation lays it out ("ssr" a link to the game program beside the launcher); and
// the game on an X server of its own that goes under it (a logout).
#include "platform/window/SingleInstance.h"
#include "screensaver/LauncherProcess.h"
#include "screensaver/XHost.h"
#include "support/OwnXServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// A sanitized game loads slowly on a busy machine; only a broken one comes near this.
constexpr double kLoadLimit = 240.0;

double SecondsSinceGameStart(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The launcher's child: the game.
int ChildOf(int pid) {
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    int child = 0;
    children >> child;
    return child;
}

bool GameShowsThePreview(const XHost::Pixels& pixels) { return PreviewShare(pixels) > 0.95; }

// The game's own pixels: neither the preview nor the host's grey, and not black all over.
bool ShowsTheGame(const XHost::Pixels& pixels) {
    if (pixels.width <= 0 || PreviewShare(pixels) > 0.3) return false;
    int grey = 0, all = 0;
    for (size_t i = 0; i + 2 < pixels.rgb.size(); i += 3 * 97, ++all)
        grey += pixels.rgb[i] == 0x80 && pixels.rgb[i + 1] == 0x80 && pixels.rgb[i + 2] == 0x80;
    return grey < all / 2 && BlackShare(pixels, 0, 0, pixels.width, pixels.height) < 0.99;
}

// The share of the picture's drawn (not black) pixels that the window shows top rows lower, with
// a small tolerance: the screen may move a little between the two readings.
double ShareShownLower(const XHost::Pixels& window, const XHost::Pixels& picture, int top) {
    int same = 0, all = 0;
    for (int y = 0; y < picture.height && y + top < window.height; ++y)
        for (int x = 0; x < picture.width && x < window.width; ++x) {
            const unsigned char* b = picture.At(x, y);
            if (b[0] + b[1] + b[2] <= 12) continue;
            const unsigned char* a = window.At(x, y + top);
            same += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <= 24;
            ++all;
        }
    return all ? double(same) / all : 0;
}

class GameInHostWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!host.IsOpen()) GTEST_SKIP() << "no X display: run under tests/support/with-xvfb.sh";
        // The game outlives a launcher killed outright for a moment: it comes to this process,
        // which reaps it, instead of to the system's first process.
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        const fs::path game = fs::path(dir.Path()) / "game";
        fs::copy(CD_GAME_DIR, game, fs::copy_options::recursive);
        for (const char* leftover : {"Storage.xml", "log.htm"}) fs::remove(game / leftover);
        fs::copy_file(CD_LAUNCHER, game / "Corvala Dovra Screensaver.scr");
        fs::create_symlink(CD_GAME_PROGRAM, game / "ssr");
        // The player's own tank is the second; the screensaver shows the third.
        std::string storage = ReadFile(CD_GAME_DIR "/StorageDefault.xml");
        storage = Replace(storage, "name=\"Current Tank\" type=\"string\" value=\"1\"",
            "name=\"Current Tank\" type=\"string\" value=\"2\"");
        storage = Replace(storage, "name=\"Screensaver Tank\" type=\"string\" value=\"1\"",
            "name=\"Screensaver Tank\" type=\"string\" value=\"3\"");
        dir.Write("game/Storage.xml", storage);
        _storageBefore = storage;
        for (const char* folder : {"home", "runtime", "home/Documents"}) fs::create_directories(dir.File(folder));
        fs::permissions(dir.File("runtime"), fs::perms::owner_all);
    }

    // A timed run leaves out the leak check at exit (see WithoutLeakCheckAtExit).
    LauncherProcess* StartLauncher(unsigned long window, bool timed) {
        return StartLauncher({"-window-id", std::to_string(window)}, "", timed);
    }
    // The launcher with these switches; hostVariable: the window named in the environment ("":
    // none).
    LauncherProcess* StartLauncher(
        const std::vector<std::string>& arguments, const std::string& hostVariable, bool timed) {
        std::map<std::string, std::string> environment = Environment();
        environment["XSCREENSAVER_WINDOW"] = hostVariable;
        _launcher = std::make_unique<LauncherProcess>(dir.File("game/Corvala Dovra Screensaver.scr"), arguments,
            timed ? WithoutLeakCheckAtExit(environment) : environment, dir.File("stderr"));
        return _launcher.get();
    }
    // The user's folders of the test's own, no sound device, no host.
    std::map<std::string, std::string> Environment() const {
        return {{"XSCREENSAVER_WINDOW", ""}, {"HOME", dir.File("home")}, {"XDG_RUNTIME_DIR", dir.File("runtime")},
            {"XDG_CONFIG_HOME", dir.File("home/config")}, {"XDG_DATA_HOME", dir.File("home/data")},
            {"XDG_DOCUMENTS_DIR", dir.File("home/Documents")}, {"ALSOFT_DRIVERS", "null"}, {"CD_TEST", "1"}};
    }

    // What the launcher and the game said: standard error and the game's log.
    std::string Said() const { return ReadFile(dir.File("stderr")) + ReadFile(dir.File("game/log.htm")); }

    // Reads the window until the check holds, for at most kLoadLimit seconds.
    template <typename Check>
    bool WaitFor(unsigned long window, Check check) {
        const Clock::time_point start = Clock::now();
        while (SecondsSinceGameStart(start) < kLoadLimit)
            if (check(host.Read(window))) return true;
        return false;
    }

    // Reaps the game once it has ended; false when it is still running after the limit.
    static bool GameEnds(int game) {
        const Clock::time_point start = Clock::now();
        while (SecondsSinceGameStart(start) < 30) {
            int status = 0;
            const pid_t r = waitpid(game, &status, WNOHANG);
            if (r == game || ProcessIsGone(game)) return true;
            usleep(2000);
        }
        return false;
    }

    XHost host;
    TempDir dir;
    std::string _storageBefore;
    std::unique_ptr<LauncherProcess> _launcher;
};

}  // namespace

TEST_F(GameInHostWindow, DrawsIntoTheHostsWindowFollowsItsSizeAndATerminationSavesNothing) {
    const unsigned long window = host.MakeWindow(640, 480);
    LauncherProcess* launcher = StartLauncher(window, true);
    ASSERT_TRUE(WaitFor(window, &GameShowsThePreview)) << ReadFile(dir.File("stderr"));
    ASSERT_TRUE(WaitFor(window, &ShowsTheGame)) << Said();
    const int game = ChildOf(launcher->Id());
    ASSERT_GT(game, 0);

    // A taller window: the 4:3 picture fills its width, as large as before, between black bars
    // of 120 rows above and below.
    const XHost::Pixels before = host.Read(window);
    host.Resize(window, 640, 720);
    EXPECT_TRUE(WaitFor(window, [&before](const XHost::Pixels& p) {
        return p.height == 720 && BlackShare(p, 0, 0, 640, 118) > 0.99 && BlackShare(p, 0, 602, 640, 720) > 0.99 &&
               ShareShownLower(p, before, 120) > 0.8;
    })) << "the game did not fit its picture into the new size";

    kill(launcher->Id(), SIGTERM);
    ASSERT_TRUE(launcher->EndedWithZero(60000));
    // The launcher reaped the game before it ended: one it left running would have come to this
    // process (its subreaper) and still be there.
    EXPECT_TRUE(ProcessIsGone(game)) << "the launcher ended before its game";
    EXPECT_TRUE(GameEnds(game));
    const std::string after = ReadFile(dir.File("game/Storage.xml"));
    EXPECT_EQ(after, _storageBefore) << "the screensaver saved the player's progress";
    EXPECT_NE(after.find("name=\"Current Tank\" type=\"string\" value=\"2\""), std::string::npos);
    host.Destroy(window);
}

TEST_F(GameInHostWindow, ALauncherKilledOutrightLeavesNoGameRunning) {
    const unsigned long window = host.MakeWindow(640, 480);
    LauncherProcess* launcher = StartLauncher(window, false);
    ASSERT_TRUE(WaitFor(window, &GameShowsThePreview)) << ReadFile(dir.File("stderr"));
    ASSERT_TRUE(WaitFor(window, &ShowsTheGame)) << Said();
    const int game = ChildOf(launcher->Id());
    ASSERT_GT(game, 0);
    kill(launcher->Id(), SIGKILL);
    int status = 0;
    ASSERT_TRUE(launcher->WaitForEnd(60000, &status));
    EXPECT_TRUE(GameEnds(game)) << "the game outlived its launcher";
    EXPECT_EQ(ReadFile(dir.File("game/Storage.xml")), _storageBefore);
    host.Destroy(window);
}

TEST_F(GameInHostWindow, RunsAsXScreenSaverRunsItOnA32BitWindowWithAnAlphaChannel) {
    // XScreenSaver 6 without an OpenGL visual to ask for: a window of the 32-bit visual, named in
    // the environment in hexadecimal, and "--root" with two dashes.
    const unsigned long window = host.MakeWindow(640, 480, true);
    if (window == 0) GTEST_SKIP() << "the X server has no 32-bit visual";
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", window);
    LauncherProcess* launcher = StartLauncher({"--root"}, id, true);
    ASSERT_TRUE(WaitFor(window, &ShowsThePreview)) << ReadFile(dir.File("stderr"));
    ASSERT_TRUE(WaitFor(window, &ShowsTheGame)) << Said();
    // The game draws frame after frame there (an X error would have ended it at the first).
    const int game = ChildOf(launcher->Id());
    ASSERT_GT(game, 0);
    const XHost::Pixels first = host.Read(window);
    EXPECT_TRUE(WaitFor(window, [&first](const XHost::Pixels& p) { return ShowsTheGame(p) && p.rgb != first.rgb; }))
        << "the game's picture did not change";
    EXPECT_FALSE(ProcessIsGone(game)) << Said();
    // The game's picture follows the host's window to its new size there too.
    const XHost::Pixels before = host.Read(window);
    host.Resize(window, 640, 720);
    EXPECT_TRUE(WaitFor(window, [&before](const XHost::Pixels& p) {
        return p.height == 720 && BlackShare(p, 0, 0, 640, 118) > 0.99 && BlackShare(p, 0, 602, 640, 720) > 0.99 &&
               ShareShownLower(p, before, 120) > 0.6;
    })) << "the game did not follow the host's window to its new size";
    kill(launcher->Id(), SIGTERM);
    ASSERT_TRUE(launcher->EndedWithZero(60000)) << ReadFile(dir.File("stderr"));
    EXPECT_TRUE(GameEnds(game));
    host.Destroy(window);
}

// The host destroys its window while the game draws into it (XScreenSaver ending, a settings
// app's preview closed): requests about the window fail from then on, and the game ends as the
// host's termination would end it, with status 0 and no signal, in either kind of host window.
TEST_F(GameInHostWindow, TheGameEndsCleanlyWhenTheHostDestroysItsWindow) {
    for (const bool argb : {false, true}) {
        SCOPED_TRACE(argb ? "32-bit window" : "the screen's own visual");
        const unsigned long window = host.MakeWindow(640, 480, argb);
        ASSERT_NE(window, 0u) << "the X server has no 32-bit visual";
        char id[32];
        std::snprintf(id, sizeof id, "0x%lx", window);
        LauncherProcess* launcher = StartLauncher({"--root"}, id, false);
        ASSERT_TRUE(WaitFor(window, &ShowsTheGame)) << Said();
        const int game = ChildOf(launcher->Id());
        ASSERT_GT(game, 0);
        host.Destroy(window);
        int status = 0;
        ASSERT_TRUE(launcher->WaitForEnd(kLoadLimit * 1000, &status)) << "the game went on without its window";
        // The launcher passes on the game's own status, and says so when a signal ended it.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << Said();
        EXPECT_EQ(Said().find("signal"), std::string::npos) << Said();
        EXPECT_TRUE(GameEnds(game));
        EXPECT_EQ(ReadFile(dir.File("game/Storage.xml")), _storageBefore) << "the screensaver saved";
    }
}

// XScreenSaver activates while the game is being played (its lock held here, in the game's
// runtime folder): the screensaver, run as XScreenSaver runs it, never brings the game's window
// over its own, says nothing, keeps its picture in the host's window until the host ends it, and
// ends with status 0, which a host takes for a screensaver that worked.
TEST_F(GameInHostWindow, AnActivationWhileTheGameIsPlayedLeavesTheGameWhereItIs) {
    windowing::SingleInstance played("Corvala_Dovra-3F5B0C2D-91A4-4c7e-A6D8-0B27E94C1F63", dir.File("runtime"));
    ASSERT_TRUE(played.Acquire());
    const unsigned long window = host.MakeWindow(640, 480, true);
    if (window == 0) GTEST_SKIP() << "the X server has no 32-bit visual";
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", window);
    LauncherProcess* launcher = StartLauncher({"--root"}, id, false);
    ASSERT_TRUE(WaitFor(window, &GameShowsThePreview)) << Said();
    // The picture follows a new size only once the game has given up and the launcher looks after
    // the window again.
    host.Resize(window, 500, 300);
    ASSERT_TRUE(WaitFor(window, [](const XHost::Pixels& p) { return p.width == 500 && GameShowsThePreview(p); }))
        << Said();
    EXPECT_FALSE(played.TakeRaiseRequest()) << "the screensaver asked the game to come forward";
    EXPECT_TRUE(launcher->IsRunning());
    kill(launcher->Id(), SIGTERM);
    EXPECT_TRUE(launcher->EndedWithZero(60000));
    EXPECT_EQ(Said(), "");
    EXPECT_EQ(ReadFile(dir.File("game/Storage.xml")), _storageBefore);
    host.Destroy(window);
}

// The X server goes under the running game (a logout): during its loading and at its menu, the
// game ends through its normal shutdown, saves what the session changed, says in one line what
// happened and ends with status 0; nothing touches the dead connection, and nothing corrupts the
// heap (the sanitized game's leak check runs at its exit too).
TEST_F(GameInHostWindow, TheGameSavesAndEndsCleanlyWhenItsXServerGoes) {
    for (const char* reached : {"Loading the sample aquarium", "Menu: open"}) {
        SCOPED_TRACE(reached);
        fs::remove(dir.File("game/Storage.xml"));
        fs::remove(dir.File("game/log.htm"));
        OwnXServer server;
        ASSERT_NE(server.Display(), "") << "Xvfb did not start";
        std::map<std::string, std::string> environment = Environment();
        environment["DISPLAY"] = server.Display();
        environment["SDL_VIDEODRIVER"] = "";
        // The software GL driver draws on the game's own thread: a draw queued for the window's
        // buffer, which the driver lets go on the dead connection, is then carried out into it
        // in most runs, not only when the driver's drawing threads happen to lag behind.
        environment["LP_NUM_THREADS"] = "0";
        LauncherProcess game(CD_GAME_PROGRAM, {}, environment, dir.File("stderr"), dir.File("game"));
        const Clock::time_point start = Clock::now();
        while (ReadFile(dir.File("game/log.htm")).find(reached) == std::string::npos &&
               SecondsSinceGameStart(start) < kLoadLimit && game.IsRunning())
            usleep(20000);
        ASSERT_NE(ReadFile(dir.File("game/log.htm")).find(reached), std::string::npos) << Said();
        server.End();
        int status = 0;
        ASSERT_TRUE(game.WaitForEnd(int(kLoadLimit * 1000), &status)) << "the game went on without its display";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << Said();
        EXPECT_NE(ReadFile(dir.File("game/log.htm")).find("Application shutdown!"), std::string::npos) << Said();
        EXPECT_NE(ReadFile(dir.File("game/Storage.xml")).find("name=\"New User\" type=\"bool\" value=\"false\""),
            std::string::npos);
        const std::string said = ReadFile(dir.File("stderr"));
        EXPECT_NE(said.find("The connection to the X display " + server.Display() + " broke"), std::string::npos)
            << said;
    }
}
