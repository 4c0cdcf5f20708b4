// The whole program run in a child process on a small game folder made by the test: start-up,
// the splash loop, the start file with its load-screen steps, the frame loop and shutdown. The
// child's own hooks (a script function or two, a controller in the frame loop) steer the run and
// note what they saw in a file; the parent checks that file, the log and the storage file.
#include "app/Application.h"
#include "app/WinMain.h"
#include "core/storage/PermanentStorage.h"
#include "engine/window/ControllerManager.h"
#include "engine/window/WindowProc.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/ScriptMap.h"
#include "platform/clock/TimeSource.h"
#include "platform/system/DesktopOpener.h"
#include "platform/system/Registry.h"
#include "platform/system/SystemStore.h"
#include "platform/window/SingleInstance.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <lauxlib.h>
#include <lua.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// What the child does in its frame loop.
struct Plan {
    int stopAfterFrames = 5;
    float timeScale = 1.0f;
    int deactivateAtFrame = -1;   // then a SIGTERM arrives while the loop waits for messages
    int screensaverKeyAtFrame = -1;
    bool realClock = false;  // the frame clock runs on its own instead of 50 ms a frame
};

Plan plan;
std::string notesPath;

void Note(const std::string& line) {
    std::ofstream(notesPath, std::ios::app) << line << "\n";
}

class PlanController final : public IController {
public:
    void Update(float dt) override {
        Application* app = Core::appInstance;
        if (_frame == 0) PermanentStorage::SetGlobalFloat("temp:Time scale", plan.timeScale);
        if (_frame == 2) Note("dt " + std::to_string(dt));
        Note(std::string("paused ") + (app->IsPaused() ? "1" : "0"));
        if (_frame == plan.deactivateAtFrame) {
            app->Deactivate();  // one frame with the pause overlay, then the loop waits
            std::thread([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                kill(getpid(), SIGTERM);
            }).detach();
        }
        if (_frame == plan.screensaverKeyAtFrame) {
            WindowMessage key;
            key.kind = windowing::EventKind::KeyDown;
            key.key = 'A';
            WindowProc(key);
            Note("still running after the key");
        }
        if (_frame >= plan.stopAfterFrames && plan.deactivateAtFrame < 0) app->StopRunning();
        // Every frame of this run takes exactly 50 ms of clock time.
        _clock->AdvanceSeconds(0.05);
        ++_frame;
    }
    bool IsFinished() override { return false; }

    explicit PlanController(platform::ManualTimeSource* clock) : _clock(clock) {}

private:
    platform::ManualTimeSource* _clock;
    int _frame = 0;
};

int LuaLoadControlTree(lua_State* L) {
    LoadControlTree(luaL_checkstring(L, 1));
    return 0;
}

int LuaStep(lua_State*) {
    Core::appInstance->UpdateLoadScreen();
    return 0;
}

int LuaCloseWindow(lua_State*) {
    WindowMessage close;
    close.kind = windowing::EventKind::Close;
    WindowProc(close);
    Note("still running after the close");
    return 0;
}

// The game's script interface, with a few functions of the test's own on top.
void RegisterTestScriptFunctions() {
    RegisterLuaApi();
    lua_State* L = GetLuaState();
    lua_register(L, "LoadControlTree", &LuaLoadControlTree);
    lua_register(L, "Step", &LuaStep);
    lua_register(L, "CloseWindow", &LuaCloseWindow);
}

const char* const kSettings =
    "path = .\nuseAppData = false\nrecreateLog = true\ndev = false\nuseCompressedData = false\n"
    "locale = English\ncodepage = 1252\nignoreSpaces = false\nscreensaverLogo = false\n"
    "advertisement = false\nadVisible = false\n";

const char* const kStorageDefault =
    "<Storage>\n"
    "\t<Globals>\n"
    "\t\t<Variable name=\"isFullScreen\" type=\"bool\" value=\"false\"/>\n"
    "\t</Globals>\n"
    "\t<Player name=\"Player\">\n"
    "\t\t<Variable name=\"isFullScreen\" type=\"bool\" value=\"false\"/>\n"
    "\t\t<Variable name=\"1 Cup Last Show\" type=\"string\" value=\"Silver\"/>\n"
    "\t\t<Variable name=\"2 Cup Last Show\" type=\"string\" value=\"Bronze\"/>\n"
    "\t\t<Variable name=\"Current Tank\" type=\"string\" value=\"2\"/>\n"
    "\t\t<Variable name=\"Screensaver Tank\" type=\"string\" value=\"3\"/>\n"
    "\t</Player>\n"
    "\t<ActivePlayer name=\"Player\"/>\n"
    "</Storage>\n";

const char* const kSplashes = "<ControlContainer>\n\t<SplashesControl/>\n</ControlContainer>\n";

class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir.Write("game/settings.ini", kSettings);
        _dir.Write("game/StorageDefault.xml", kStorageDefault);
        _dir.Write("game/Splashes.xml", kSplashes);
        _dir.Write("game/start.lua", "Step() Step() Step()\n");
        _dir.Write("game/startscreensaver.lua", "Step()\n");
        _dir.Write("runtime/.keep", "");
        _dir.Write("home/.keep", "");
    }

    // Runs the program in a child in the game folder; the exit code, or -1 when it hung.
    int Run(const std::vector<std::string>& extraArguments = {}) {
        notesPath = _dir.File("notes.txt");
        const pid_t child = fork();
        if (child == 0) RunChild(extraArguments);
        // Three minutes: far beyond a sanitized start-up on a busy machine, so only a hang ends here.
        for (int i = 0; i < 1800; ++i) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return -1;
    }

    std::string Read(const std::string& name) { return _dir.Read(name); }

    TempDir _dir;

private:
    [[noreturn]] void RunChild(const std::vector<std::string>& extraArguments) {
        // A folder of its own for the instance lock, the system store and the user folders, so
        // runs never meet each other or a game the user has open.
        setenv("XDG_RUNTIME_DIR", _dir.File("runtime").c_str(), 1);
        setenv("HOME", _dir.File("home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", _dir.File("home/config").c_str(), 1);
        setenv("XDG_DATA_HOME", _dir.File("home/data").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", _dir.File("home/Documents").c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("CD_TEST", "1", 1);
        if (chdir(_dir.File("game").c_str()) != 0) _exit(100);
        static platform::ManualTimeSource clock(1000000, 1000000);
        if (!plan.realClock) platform::SetTimeSource(&clock);
        platform::SetDesktopOpener([](const std::string& path) {
            // What the storage file held when the links were opened.
            std::ifstream storage("Storage.xml");
            std::stringstream text;
            text << storage.rdbuf();
            Note("opened " + path + (text.str().find("first main menu enter") == std::string::npos ? " before save"
                                                                                                 : " after save"));
            return true;
        });
        SetLuaApiRegistration(&RegisterTestScriptFunctions);
        Core::controllerManager.addController(new PlanController(&clock));
        std::vector<const char*> argv = {"corvala-dovra"};
        for (const std::string& a : extraArguments) argv.push_back(a.c_str());
        const int rc = WinMain(static_cast<int>(argv.size()), argv.data(), 1);
        Note("WinMain returned");
        std::fflush(nullptr);
        _exit(rc);
    }
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(GameRunTest, NormalRunStartsLoadsLoopsAndSavesLast) {
    _dir.Write("play.url", "[InternetShortcut]\nURL=about:blank\n");
    plan = Plan();
    plan.timeScale = 2.0f;
    ASSERT_EQ(Run(), 0);
    const std::string notes = Read("notes.txt");
    EXPECT_TRUE(Has(notes, "WinMain returned"));
    EXPECT_TRUE(Has(notes, "dt 0.1")) << notes;  // 50 ms of clock at a time scale of 2
    EXPECT_TRUE(Has(notes, "play.url before save")) << notes;
    const std::string storage = Read("game/Storage.xml");
    EXPECT_TRUE(Has(storage, "name=\"Number of UpdateLoadScreen calls in game\" type=\"int\" value=\"3\"")) << storage;
    EXPECT_TRUE(Has(storage, "name=\"first main menu enter\" type=\"bool\" value=\"true\""));
    EXPECT_TRUE(Has(storage, "name=\"New User\" type=\"bool\" value=\"false\""));
    EXPECT_TRUE(Has(storage, "name=\"zipLog\" type=\"bool\" value=\"false\""));   // read before the save
    EXPECT_TRUE(Has(storage, "name=\"2 tank unlocked\" type=\"bool\" value=\"true\""));  // a silver cup
    EXPECT_FALSE(Has(storage, "3 tank unlocked"));                                      // a bronze one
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

TEST_F(GameRunTest, ARefusedStartTouchesNeitherLogNorStorage) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* logLine;  // the only line log.htm may hold; nullptr: no log at all
    };
    std::unique_ptr<windowing::SingleInstance> running;
    const Case cases[] = {
        {"another game runs",
         [&] {
             running = std::make_unique<windowing::SingleInstance>("Corvala_Dovra-3F5B0C2D-91A4-4c7e-A6D8-0B27E94C1F63",
                                                                   _dir.File("runtime"));
             ASSERT_TRUE(running->Acquire());
         },
         nullptr},
        {"graphics runtime too old",
         [&] {
             // The child's system store: XDG_CONFIG_HOME is home/config there.
             platform::SetSystemStoreFolder(_dir.File("home/config/corvala-dovra/system"));
             ASSERT_TRUE(platform::WriteRegistryValue(platform::RegistryRoot::LocalMachine,
                                                      "SOFTWARE\\Microsoft\\DirectX", "Version",
                                                      platform::RegistryValue::OfString("4.07.02")));
             platform::SetSystemStoreFolder("");
         },
         nullptr},
        {"no settings.ini", [&] { unlink(_dir.File("game/settings.ini").c_str()); }, "Cannot find settings.ini"},
    };
    for (const Case& c : cases) {
        SetUp();
        unlink(_dir.File("game/log.htm").c_str());
        unlink(_dir.File("game/Storage.xml").c_str());
        unlink(_dir.File("notes.txt").c_str());
        c.arrange();
        plan = Plan();
        ASSERT_EQ(Run(), 0) << c.name;
        running.reset();
        unlink(_dir.File("home/config/corvala-dovra/system/registry.ini").c_str());
        EXPECT_FALSE(Has(Read("notes.txt"), "paused")) << c.name << ": no frame may run";
        EXPECT_EQ(access(_dir.File("game/Storage.xml").c_str(), F_OK), -1) << c.name;
        const std::string log = Read("game/log.htm");
        if (!c.logLine) {
            EXPECT_EQ(access(_dir.File("game/log.htm").c_str(), F_OK), -1) << c.name << ": " << log;
            continue;
        }
        // The line alone: the log was never opened, so no header came before it.
        EXPECT_TRUE(Has(log, c.logLine)) << c.name << ": " << log;
        EXPECT_FALSE(Has(log, "Log File")) << c.name;
        EXPECT_FALSE(Has(log, "Application start!")) << c.name;
    }
}

TEST_F(GameRunTest, BrokenSplashScreenEndsTheSplashAndTheGameGoesOn) {
    struct Case {
        const char* name;
        const char* splashes;   // nullptr: no file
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

// The sample game of the run folder as a player gets it, started twice: the start file shows
// the loading screen, loads everything without one error line and leaves the start screen; the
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
        EXPECT_TRUE(Has(storage, "name=\"Time on start screen\"")) << "the start screen was never shown";
        const std::string name = "name=\"Number of UpdateLoadScreen calls in game\" type=\"int\" value=\"";
        const size_t at = storage.find(name);
        ASSERT_NE(at, std::string::npos);
        count = storage.substr(at + name.size(), storage.find('"', at + name.size()) - at - name.size());
    }
    EXPECT_GT(std::stoi(counts[0]), 10);
    EXPECT_EQ(counts[0], counts[1]);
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
