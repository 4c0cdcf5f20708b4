// The whole program in a child process (see GameRun.h): the normal run, refused starts, broken
// splash and start files, the pause, a close while loading, the screensaver and the log archive.
#include "app/GameRun.h"
#include "platform/system/HostedRun.h"
#include "platform/system/Registry.h"
#include "platform/system/SystemStore.h"
#include "platform/window/SingleInstance.h"
#include "support/OwnXServer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A local display ":N" whose socket takes connections and never says a word. Its socket is an
// abstract one (where the X libraries look first), so no file is left behind.
class SilentDisplay {
public:
    SilentDisplay() {
        for (int number = 4700; number < 4800 && _fd < 0; ++number) {
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
            std::memcpy(address.sun_path + 1, name.c_str(), name.size());
            const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
            if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(fd, 8) == 0) {
                _fd = fd;
                _display = ":" + std::to_string(number);
            } else {
                close(fd);
            }
        }
    }
    ~SilentDisplay() {
        if (_fd >= 0) close(_fd);
    }
    SilentDisplay(const SilentDisplay&) = delete;
    SilentDisplay& operator=(const SilentDisplay&) = delete;
    const std::string& Display() const { return _display; }

private:
    int _fd = -1;
    std::string _display;
};

TEST_F(GameRunTest, NormalRunStartsLoadsLoopsAndSavesLast) {
    _dir.Write("play.url", "[InternetShortcut]\nURL=about:blank\n");
    plan = Plan();
    plan.timeScale = 2.0f;
    ASSERT_EQ(Run(), 0);
    const std::string notes = Read("notes.txt");
    EXPECT_TRUE(Has(notes, "WinMain returned"));
    // Started as "corvala-dovra", the program still names its own folder, where its screensaver lies.
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    EXPECT_TRUE(Has(notes, std::string("argument 0 ") + self + "\n")) << notes;
    EXPECT_TRUE(Has(notes, "dt 0.1")) << notes;  // 50 ms of clock at a time scale of 2
    EXPECT_TRUE(Has(notes, "play.url before save")) << notes;
    const std::string storage = Read("game/Storage.xml");
    EXPECT_TRUE(Has(storage, "name=\"Number of UpdateLoadScreen calls in game\" type=\"int\" value=\"3\"")) << storage;
    EXPECT_TRUE(Has(storage, "name=\"first main menu enter\" type=\"bool\" value=\"true\""));
    EXPECT_TRUE(Has(storage, "name=\"New User\" type=\"bool\" value=\"false\""));
    EXPECT_TRUE(Has(storage, "name=\"zipLog\" type=\"bool\" value=\"false\""));          // read before the save
    EXPECT_TRUE(Has(storage, "name=\"2 tank unlocked\" type=\"bool\" value=\"true\""));  // a silver cup
    EXPECT_FALSE(Has(storage, "3 tank unlocked"));                                       // a bronze one
    EXPECT_FALSE(Has(storage, "temp:"));
    const std::string log = Read("game/log.htm");
    const size_t start = log.find("Application start!");
    const size_t shutdown = log.find("Application shutdown!");
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(shutdown, std::string::npos);
    EXPECT_LT(start, shutdown);
    // No archive was asked for: no documents folder appears.
    EXPECT_FALSE(Has(Read("home/Documents/Corvala Dovra Tessaly/log.zip"), "PK"));
}

// A start that is refused writes nothing: no log (not even where it was started), no storage.
TEST_F(GameRunTest, ARefusedStartTouchesNeitherLogNorStorage) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int exitCode;
        const char* said;  // on standard error; "" : nothing at all
        std::vector<std::string> arguments;
        bool raised;  // the running game was asked to come forward
    };
    std::unique_ptr<windowing::SingleInstance> running;
    const auto gameRuns = [&] {
        running = std::make_unique<windowing::SingleInstance>(
            "Corvala_Dovra-3F5B0C2D-91A4-4c7e-A6D8-0B27E94C1F63", _dir.File("runtime"));
        ASSERT_TRUE(running->Acquire());
    };
    const Case cases[] = {
        {"another game runs", gameRuns, 1, "Corvala Dovra is running already", {}, true},
        // A screensaver host takes a status other than 0, or anything said, for a broken
        // screensaver; the player's window stays where it is.
        {"a screensaver start while the game runs", gameRuns, platform::kGameRunsAlready, "", {"/screensaver"}, false},
        // Without a display SDL would start its headless driver and the game would run unseen.
        {"no display",
            [&] {
                plan.environment = {{"SDL_VIDEODRIVER", nullptr}, {"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}};
            },
            1, "Corvala Dovra cannot start: there is no display to show a window on", {}, false},
        {"graphics runtime too old",
            [&] {
                // The child's system store: XDG_CONFIG_HOME is home/config there.
                platform::SetSystemStoreFolder(_dir.File("home/config/corvala-dovra/system"));
                ASSERT_TRUE(platform::WriteRegistryValue(platform::RegistryRoot::LocalMachine,
                    "SOFTWARE\\Microsoft\\DirectX", "Version", platform::RegistryValue::OfString("4.07.02")));
                platform::SetSystemStoreFolder("");
            },
            1, "Required DirectX 8.0 or latest", {}, false},
        // Whoever started it learns why no window came: a failure code and the reason.
        {"no settings.ini", [&] { unlink(_dir.File("game/settings.ini").c_str()); }, 1, "Cannot find settings.ini in ",
            {}, false},
    };
    for (const Case& c : cases) {
        SetUp();
        unlink(_dir.File("game/log.htm").c_str());
        unlink(_dir.File("game/Storage.xml").c_str());
        unlink(_dir.File("notes.txt").c_str());
        plan = Plan();
        c.arrange();
        ASSERT_EQ(Run(c.arguments), c.exitCode) << c.name;
        const std::string said = Read("stderr.txt");
        if (*c.said == '\0') {
            EXPECT_EQ(said, "") << c.name;
        } else {
            EXPECT_TRUE(Has(said, c.said)) << c.name << ": " << said;
        }
        // The request is made before the refused start ends: it waits to be taken by now.
        if (running) {
            EXPECT_EQ(running->TakeRaiseRequest(), c.raised) << c.name;
        }
        running.reset();
        unlink(_dir.File("home/config/corvala-dovra/system/registry.ini").c_str());
        EXPECT_FALSE(Has(Read("notes.txt"), "paused")) << c.name << ": no frame may run";
        EXPECT_EQ(access(_dir.File("game/Storage.xml").c_str(), F_OK), -1) << c.name;
        EXPECT_EQ(access(_dir.File("game/log.htm").c_str(), F_OK), -1) << c.name << ": " << Read("game/log.htm");
    }
}

// A display is named but does not answer (its server is gone, the name is wrong): the game says
// so in one line and ends with a failure instead of running unseen on a headless driver. It
// writes nothing: the last session's log and store stay as they were.
TEST_F(GameRunTest, ADisplayThatDoesNotAnswerIsSaidAndNothingIsWritten) {
    const std::string lastLog = "<Html><Title>Log File</Title>\nthe last session's lines\n";
    const std::string lastStore = std::string(kStorageDefault) + "<!-- the last session's -->\n";
    const struct Case {
        const char* display;
        bool stored;  // a store from the last session; none: none is made either
    } cases[] = {{"/nonexistent/x11:0", true}, {":9999", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        _dir.Write("game/log.htm", lastLog);
        if (c.stored)
            _dir.Write("game/Storage.xml", lastStore);
        else
            unlink(_dir.File("game/Storage.xml").c_str());
        plan = Plan();
        plan.environment = {{"SDL_VIDEODRIVER", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"DISPLAY", c.display}};
        ASSERT_EQ(Run(), 1);
        const std::string said = Read("stderr.txt");
        EXPECT_EQ(said.find(std::string("Corvala Dovra cannot show its window: no display answers (DISPLAY \"") +
                            c.display + "\""),
            0u)
            << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(Read("game/log.htm"), lastLog);
        if (c.stored) EXPECT_EQ(Read("game/Storage.xml"), lastStore);
        EXPECT_EQ(access(_dir.File("game/Storage.xml").c_str(), F_OK), c.stored ? 0 : -1);
        EXPECT_FALSE(Has(Read("notes.txt"), "paused")) << "no frame may run";
    }
}

// A display that takes the connection and never answers: a socket that listens and stays silent
// (a stalled forwarded display), and an X server stopped where it stands. The start gives up
// within its limit, says so in one line and writes nothing; its lock goes with it, so a start
// right after on a working display opens its window.
TEST_F(GameRunTest, ADisplayThatTakesTheConnectionAndNeverAnswersEndsTheStartAndTheNextStartPlays) {
    const std::string lastLog = "<Html><Title>Log File</Title>\nthe last session's lines\n";
    const std::string lastStore = std::string(kStorageDefault) + "<!-- the last session's -->\n";
    OwnXServer server;
    ASSERT_NE(server.Display(), "") << "Xvfb did not start";
    // Display numbers the X servers of this machine leave free: the silent one takes the first
    // whose local socket it can have.
    SilentDisplay silent;
    ASSERT_NE(silent.Display(), "") << "no display number was free";
    server.Stop();
    for (const std::string& display : {silent.Display(), server.Display()}) {
        SCOPED_TRACE(display);
        _dir.Write("game/log.htm", lastLog);
        _dir.Write("game/Storage.xml", lastStore);
        unlink(_dir.File("notes.txt").c_str());
        plan = Plan();
        plan.environment = {{"SDL_VIDEODRIVER", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"DISPLAY", display.c_str()}};
        ASSERT_EQ(Run(), 1);
        EXPECT_EQ(Read("stderr.txt"),
            "Corvala Dovra cannot show its window: the display does not answer (DISPLAY \"" + display + "\")\n");
        EXPECT_EQ(Read("game/log.htm"), lastLog);
        EXPECT_EQ(Read("game/Storage.xml"), lastStore);
        EXPECT_FALSE(Has(Read("notes.txt"), "paused")) << "no frame may run";
    }
    server.Continue();
    plan = Plan();
    const std::string display = server.Display();
    plan.environment = {{"SDL_VIDEODRIVER", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"DISPLAY", display.c_str()}};
    ASSERT_EQ(Run(), 0) << Read("stderr.txt");
    EXPECT_TRUE(Has(Read("notes.txt"), "paused 0")) << "the frame loop ran in the window";
    EXPECT_TRUE(Has(Read("game/log.htm"), "Application shutdown!"));
}

TEST_F(GameRunTest, BrokenSplashScreenEndsTheSplashAndTheGameGoesOn) {
    struct Case {
        const char* name;
        const char* splashes;  // nullptr: no file
    } cases[] = {
        {"missing file", nullptr},
        {"not xml", "Splashes\x01 <<"},
        {"no splash control", "<ControlContainer>\n\t<TimerControl/>\n</ControlContainer>\n"},
    };
    for (const Case& c : cases) {
        if (c.splashes)
            _dir.Write("game/Splashes.xml", c.splashes);
        else
            unlink(_dir.File("game/Splashes.xml").c_str());
        unlink(_dir.File("game/Storage.xml").c_str());
        plan = Plan();
        ASSERT_EQ(Run(), 0) << c.name << ": the splash loop must end";
        EXPECT_TRUE(Has(Read("game/log.htm"), "built no SplashesControl")) << c.name;
        EXPECT_TRUE(Has(Read("game/Storage.xml"), "calls in game\" type=\"int\" value=\"3\"")) << c.name;
    }
}

TEST_F(GameRunTest, BrokenStartFileIsReportedAndTheGameGoesOn) {
    const struct Case {
        const char* name;
        const char* startFile;  // nullptr: no file
        const char* report;
    } cases[] = {
        {"missing file", nullptr, "cannot open start.lua"},
        {"syntax error", "Step() Step(\n", "start.lua:2: unexpected symbol"},
        {"error while running", "Step() NoSuchFunction() Step()\n",
            "start.lua:1: attempt to call global 'NoSuchFunction'"},
    };
    for (const Case& c : cases) {
        if (c.startFile)
            _dir.Write("game/start.lua", c.startFile);
        else
            unlink(_dir.File("game/start.lua").c_str());
        unlink(_dir.File("notes.txt").c_str());
        plan = Plan();
        ASSERT_EQ(Run(), 0) << c.name;
        const std::string log = Read("game/log.htm");
        EXPECT_TRUE(Has(log, c.report)) << c.name << ": the failure is in the log";
        EXPECT_TRUE(Has(Read("notes.txt"), "paused 0")) << c.name << ": the frame loop ran";
        EXPECT_TRUE(Has(log, "Application shutdown!")) << c.name;
    }
}

TEST_F(GameRunTest, RepeatedStartStoresTheNewLoadScreenCount) {
    plan = Plan();
    ASSERT_EQ(Run(), 0);
    _dir.Write("game/start.lua", "Step()\n");
    ASSERT_EQ(Run(), 0);
    EXPECT_TRUE(Has(Read("game/Storage.xml"), "calls in game\" type=\"int\" value=\"1\""));
    EXPECT_TRUE(Has(Read("game/log.htm"), "Application shutdown!"));
}

TEST_F(GameRunTest, FocusLossPausesAndAQuitEndsThePausedLoop) {
    plan = Plan();
    plan.deactivateAtFrame = 2;
    ASSERT_EQ(Run(), 0);
    const std::string notes = Read("notes.txt");
    EXPECT_TRUE(Has(notes, "paused 1")) << notes;
    EXPECT_TRUE(Has(notes, "WinMain returned"));
    EXPECT_TRUE(Has(Read("game/log.htm"), "Application shutdown!"));
}

TEST_F(GameRunTest, CloseWhileLoadingEndsTheProcessWithoutSaving) {
    _dir.Write("game/start.lua", "Step() CloseWindow() Step()\n");
    plan = Plan();
    ASSERT_EQ(Run(), 0);
    EXPECT_FALSE(Has(Read("notes.txt"), "still running after the close"));
    EXPECT_FALSE(Has(Read("notes.txt"), "WinMain returned"));
    const std::string log = Read("game/log.htm");
    EXPECT_TRUE(Has(log, "Close while loading"));
    EXPECT_FALSE(Has(log, "Application shutdown!"));
    EXPECT_FALSE(Has(Read("game/Storage.xml"), "first main menu enter"));
}

TEST_F(GameRunTest, ScreensaverShowsItsTankAndEndsOnAKey) {
    plan = Plan();
    plan.screensaverKeyAtFrame = 2;
    ASSERT_EQ(Run({"/screensaver"}), 0);
    EXPECT_FALSE(Has(Read("notes.txt"), "still running after the key"));
    // The process ended at once: nothing was saved, so the player's tank is untouched.
    EXPECT_TRUE(Has(Read("game/Storage.xml"), "name=\"Current Tank\" type=\"string\" value=\"2\""));
    EXPECT_FALSE(Has(Read("game/log.htm"), "Application shutdown!"));
}

TEST_F(GameRunTest, ScreensaverRunThatEndsNormallyPutsTheTankBack) {
    plan = Plan();
    ASSERT_EQ(Run({"/screensaver"}), 0);
    const std::string storage = Read("game/Storage.xml");
    EXPECT_TRUE(Has(storage, "name=\"Current Tank\" type=\"string\" value=\"2\"")) << storage;
    EXPECT_TRUE(Has(storage, "calls in screensaver\" type=\"int\" value=\"1\""));
}

// The start file settles the language after the window is made: its title follows, in German too.
TEST_F(GameRunTest, TheWindowTitleFollowsTheLanguageTheStartFileSettles) {
    const struct {
        const char* locale;
        const char* title;
    } cases[] = {{"English", "Corvala Dovra: Tessaly"}, {"German", "Die Seemarelle Dovra: Brunnlicht"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        _dir.Write("game/start.lua", std::string("PermanentStorage.SetGlobalString(\"temp:locale\", \"") + c.locale +
                                         "\") Step() Step() Step()\n");
        unlink(_dir.File("notes.txt").c_str());
        plan = Plan();
        ASSERT_EQ(Run(), 0);
        EXPECT_TRUE(Has(Read("notes.txt"), std::string("title ") + c.title + "\n")) << Read("notes.txt");
    }
}

// A host that names its window badly: the screensaver does not start, says why in one line and
// ends with a failure, before anything is logged or saved.
TEST_F(GameRunTest, AScreensaverHostWindowNamedBadlyEndsTheStartWithAFailure) {
    plan = Plan();
    plan.environment = {{"XSCREENSAVER_WINDOW", "window"}};
    ASSERT_EQ(Run({"/screensaver"}), 1);
    EXPECT_TRUE(Has(Read("stderr.txt"), "$XSCREENSAVER_WINDOW = \"window\" is no X window id")) << Read("stderr.txt");
    EXPECT_EQ(access(_dir.File("game/log.htm").c_str(), F_OK), -1);
}

// The sample game of the run folder as a player gets it, started twice: the start file shows
// the loading screen, loads everything without one error line and leaves the title up; the
// second start counts the same load-screen steps as the first, so its bar ends exactly full.
TEST_F(GameRunTest, SampleGameStartsWithoutAnErrorLineAndCountsItsLoadingAlike) {
    namespace fs = std::filesystem;
    fs::remove_all(_dir.File("game"));
    fs::copy(CD_GAME_DIR, _dir.File("game"), fs::copy_options::recursive);
    fs::remove(_dir.File("game/Storage.xml"));
    fs::remove(_dir.File("game/log.htm"));
    std::string counts[2];
    for (std::string& count : counts) {
        plan = Plan();
        plan.realClock = true;  // load-screen steps take time too
        ASSERT_EQ(Run(), 0);
        const std::string log = Read("game/log.htm");
        EXPECT_TRUE(Has(log, "Sample aquarium loaded"));
        EXPECT_FALSE(Has(log, "ERROR : ")) << log;  // the error lines' label
        const std::string storage = Read("game/Storage.xml");
        EXPECT_TRUE(Has(log, "Title: open")) << "the title was never shown";
        const std::string name = "name=\"Number of UpdateLoadScreen calls in game\" type=\"int\" value=\"";
        const size_t at = storage.find(name);
        ASSERT_NE(at, std::string::npos);
        count = storage.substr(at + name.size(), storage.find('"', at + name.size()) - at - name.size());
    }
    EXPECT_GT(std::stoi(counts[0]), 10);
    EXPECT_EQ(counts[0], counts[1]);
}

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Once the splash film is over the start file loads between the splash's frames: its fades and its
// picture run their whole course (every load step one of its frames under this clock of 50 ms a
// frame), and the screen the start file loads waits behind it. When the loading outlasts the
// splash, that screen shows at the splash's end and the loading goes on; only the steps shown
// then are the next start's 100 % mark.
TEST_F(GameRunTest, TheStartFileLoadsBehindTheSplashOnceItsFilmIsOver) {
    namespace fs = std::filesystem;
    const struct Case {
        const char* name;
        bool film;
        int steps;
        int splashFrames;  // the splash's own course at 50 ms a frame: fades of 0.5 s, the film's 3 s, the picture's 3.5 s
    } cases[] = {
        {"a film, then the picture; a short loading", true, 40, 170},
        {"the picture alone; a loading longer than the splash", false, 150, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(_dir.File("screenbranding"));
        fs::create_directories(_dir.File("screenbranding"));
        fs::copy(std::string(CD_BRANDING_DIR) + "/loading.jpg", _dir.File("screenbranding/loading.jpg"));
        if (c.film) fs::copy(std::string(CD_BRANDING_DIR) + "/intro.ogg", _dir.File("screenbranding/intro.ogg"));
        _dir.Write("game/Menu.xml", "<ControlContainer>\n</ControlContainer>\n");
        _dir.Write("game/start.lua",
            "Step() LoadControlTree(\"Menu.xml\") for i = 2, " + std::to_string(c.steps) + " do Step() end\n");
        unlink(_dir.File("game/Storage.xml").c_str());
        unlink(_dir.File("notes.txt").c_str());
        plan = Plan();
        plan.stopAfterFrames = 400;
        ASSERT_EQ(Run(), 0);
        const std::string notes = Read("notes.txt");
        EXPECT_EQ(Occurrences(notes, "film 1"), 0) << "no load step while the film plays";
        const int behind = Occurrences(notes, "step splash 1 film 0 held 1");
        // The step in which the splash ends is still its own; the next shows the start file's screen.
        const int ending = Occurrences(notes, "step splash 0 film 0 held 1");
        const int shown = Occurrences(notes, "step splash 0 film 0 held 0");
        EXPECT_EQ(behind + ending + shown, c.steps);
        EXPECT_GE(behind, std::min(c.steps, c.splashFrames - 10)) << notes;
        const size_t over = notes.find("splash over at frame ");
        ASSERT_NE(over, std::string::npos);
        const int overFrame = std::stoi(notes.substr(over + 21));
        EXPECT_GE(overFrame, c.splashFrames - 8);
        EXPECT_LE(overFrame, c.splashFrames + 10);
        EXPECT_TRUE(Has(notes.substr(over), ": splash screens 0, held 0")) << "the start file's screen is current";
        const std::string log = Read("game/log.htm");
        EXPECT_FALSE(Has(log, "built no SplashesControl")) << "the screen loaded behind it left the splash alone";
        EXPECT_TRUE(
            Has(Read("game/Storage.xml"), "calls in game\" type=\"int\" value=\"" + std::to_string(shown) + "\""));
        if (c.steps > c.splashFrames) {
            EXPECT_GT(shown, 0) << "the loading outlasted the splash";
        }
    }
}

TEST_F(GameRunTest, ZipLogPacksTheLogAfterTheSave) {
    std::string storage = kStorageDefault;
    storage.replace(storage.find("\t</Globals>"), 0, "\t\t<Variable name=\"zipLog\" type=\"bool\" value=\"true\"/>\n");
    _dir.Write("game/StorageDefault.xml", storage);
    plan = Plan();
    ASSERT_EQ(Run(), 0);
    std::string zip;
    // The archiver runs on its own; a busy machine may keep it for a while.
    for (int i = 0; i < 600 && !Has(zip, "Storage.xml"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        zip = Read("home/Documents/Corvala Dovra Tessaly/log.zip");
    }
    EXPECT_EQ(zip.compare(0, 2, "PK"), 0);
    EXPECT_TRUE(Has(zip, "log.htm"));
    EXPECT_TRUE(Has(zip, "Storage.xml"));
}

}  // namespace
