/*
 * Runs the whole program in a forked child and lets hooks inside that child steer and record the
 * run. SetUp writes a small game folder. Run forks and then polls the child. RunChild sends its
 * standard error to a file, points the user and runtime folders into the test directory and
 * installs a manual clock, a stub desktop opener, extra Lua functions and a PlanController before
 * calling WinMain. The global plan is set by the test before Run, and the child sees it through
 * fork. Every observation goes through Note as a line appended to notes.txt, which the parent
 * reads once the child has ended.
 */
#include "app/GameRun.h"

#include "app/Application.h"
#include "app/WinMain.h"
#include "core/storage/PermanentStorage.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaWatchdog.h"
#include "engine/lua/ScriptMap.h"
#include "engine/window/ControllerManager.h"
#include "engine/window/WindowProc.h"
#include "platform/clock/TimeSource.h"
#include "platform/files/AtomicWrite.h"
#include "platform/files/UserFolders.h"
#include "platform/system/DesktopOpener.h"
#include "platform/system/Process.h"
#include "platform/window/CloseRequest.h"
#include "gui/framework/factory/ScriptScreens.h"
#include "progression/startup/SplashesControl.h"
#include "progression/startup/StartupProgressControl.h"

#include <SDL.h>
#include <lauxlib.h>
#include <lua.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The child inherits this at fork, so whatever the test set before Run steers that run; tests
// reset it with Plan() before each one.
Plan plan;

namespace {

// Set before the fork, so the parent and the child both name the same notes file.
std::string notesPath;

// A missing or unreadable file gives empty content, so the answer is then false.
bool FileHas(const std::string& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return Has(content.str(), text);
}

class PlanController final : public IController {
public:
    // Called once per frame, so _frame is 0 on the first update. The plan's frame triggers default
    // to -1, which never matches because _frame counts up from 0.
    void Update(float dt) override {
        Application* app = Core::appInstance;
        if (_frame == 0) {
            // The normal run sets a scale of 2 and expects the frame-2 note "dt 0.1", which is
            // twice the 50 ms step.
            PermanentStorage::SetGlobalFloat("temp:Time scale", plan.timeScale);
            SDL_Window* window = SDL_GL_GetCurrentWindow();
            Note(std::string("title ") + (window ? SDL_GetWindowTitle(window) : "(no window)"));
            if (!plan.logTextAtFirstFrame.empty())
                Note(FileHas("log.htm", plan.logTextAtFirstFrame) ? "first frame: in the log"
                                                                  : "first frame: not logged");
        }
        if (_frame == 2) {
            Note("dt " + std::to_string(dt));
            Note("loading bars " + std::to_string(StartupProgressControl::GetLiveCount()));
        }
        // Written on every frame; tests take any "paused" line as proof that at least one frame
        // ran.
        Note(std::string("paused ") + (app->IsPaused() ? "1" : "0"));
        if (!app->IsSplash() && !_splashOverNoted) {
            // The screen that follows the splash is the current one from the first frame on.
            _splashOverNoted = true;
            Note("splash over at frame " + std::to_string(_frame) + ": splash screens " +
                 std::to_string(SplashesControl::GetLiveCount()) + ", held " + (AreNewScreensHeld() ? "1" : "0"));
        }
        // With deactivateAtFrame set, the stop below is skipped. The run then ends only through
        // the SIGTERM that the detached thread sends 300 ms later, while the loop waits for
        // messages.
        if (_frame == plan.deactivateAtFrame) {
            app->Deactivate();  // one frame with the pause overlay, then the loop waits
            std::thread([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                kill(getpid(), SIGTERM);
            }).detach();
        }
        if (_frame == plan.hangUpAtFrame) kill(getpid(), SIGHUP);
        // The key goes through WindowProc like a real event. The screensaver test expects the note
        // after it never to be written.
        if (_frame == plan.screensaverKeyAtFrame) {
            WindowMessage key;
            key.kind = windowing::EventKind::KeyDown;
            key.key = 'A';
            WindowProc(key);
            Note("still running after the key");
        }
        // Asked for again on every frame from stopAfterFrames on; with the default of 5, that is
        // the sixth update.
        if (_frame >= plan.stopAfterFrames && plan.deactivateAtFrame < 0) app->StopRunning();
        // Every frame of this run takes exactly 50 ms of clock time.
        _clock->AdvanceSeconds(0.05);
        ++_frame;
    }
    bool IsFinished() override { return false; }

    // The clock is a function-level static in RunChild, so this pointer stays valid for the whole
    // run.
    explicit PlanController(platform::ManualTimeSource* clock) : _clock(clock) {}

private:
    platform::ManualTimeSource* _clock;
    int _frame = 0;
    bool _splashOverNoted = false;
};

int LuaLoadControlTree(lua_State* L) {
    // luaL_checkstring raises a Lua error when argument 1 is neither a string nor a number.
    LoadControlTree(luaL_checkstring(L, 1));
    return 0;
}

// A load-screen step, noted with what start-up was doing: the splash up, its film playing, new
// screens held behind it.
int LuaStep(lua_State*) {
    Core::appInstance->UpdateLoadScreen();
    Note(std::string("step splash ") + (Core::appInstance->IsSplash() ? "1" : "0") + " film " +
         (SplashesControl::IsPlayingFilm() ? "1" : "0") + " held " + (AreNewScreensHeld() ? "1" : "0"));
    return 0;
}

// A termination signal, as the desktop sends it at logout.
int LuaTerminate(lua_State*) {
    kill(getpid(), SIGTERM);
    return 0;
}

int LuaCloseWindow(lua_State*) {
    WindowMessage close;
    close.kind = windowing::EventKind::Close;
    // The close-while-loading test expects the note below never to appear, because the process
    // ends inside this call.
    WindowProc(close);
    Note("still running after the close");
    return 0;
}

// The game's script interface, with a few functions of the test's own on top.
void RegisterTestScriptFunctions() {
    // The game's API is registered first, so the test functions land in the same state and would
    // replace any game function of the same name.
    RegisterLuaApi();
    lua_State* L = GetLuaState();
    lua_register(L, "LoadControlTree", &LuaLoadControlTree);
    lua_register(L, "Step", &LuaStep);
    lua_register(L, "CloseWindow", &LuaCloseWindow);
    lua_register(L, "Terminate", &LuaTerminate);
}

// Installed only when plan.accountHome is non-null, so the string is never built from a null
// pointer.
std::string AccountHome() { return plan.accountHome; }

const char* const kSplashes = "<ControlContainer>\n\t<SplashesControl/>\n</ControlContainer>\n";

}  // namespace

// Each line opens, appends and closes the file, so lines already written survive a run that ends
// by signal or _exit.
void Note(const std::string& line) { std::ofstream(notesPath, std::ios::app) << line << "\n"; }

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const char* const kSettings =
    "path = .\nuseAppData = false\nrecreateLog = true\ndev = false\nuseCompressedData = false\n"
    "locale = English\ncodepage = 1252\nignoreSpaces = false\nscreensaverLogo = false\n"
    "advertisement = false\nadVisible = false\n";

// Tests expect "2 tank unlocked" for the silver cup and nothing for the bronze one. They also
// expect the screensaver runs to leave "Current Tank" at 2.
const char* const kStorageDefault = "<Storage>\n"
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

// Also called once per case by the refused-start test to restore files an earlier case removed.
// The three Steps in start.lua give the stored load-screen count of 3.
void GameRunTest::SetUp() {
    _dir.Write("game/settings.ini", kSettings);
    _dir.Write("game/StorageDefault.xml", kStorageDefault);
    _dir.Write("game/Splashes.xml", kSplashes);
    _dir.Write("game/start.lua", "Step() Step() Step()\n");
    _dir.Write("game/startscreensaver.lua", "Step()\n");
    _dir.Write("runtime/.keep", "");
    _dir.Write("home/.keep", "");
}

// Polls instead of blocking so a hung child can be killed: 1800 polls at 100 ms make three
// minutes.
int GameRunTest::Run(const std::vector<std::string>& extraArguments) {
    notesPath = _dir.File("notes.txt");
    const std::string errorsPath = _dir.File("stderr.txt");
    // Removed first so an earlier run's errors are never shown if the child cannot open the file.
    unlink(errorsPath.c_str());
    const pid_t child = fork();
    // RunChild never returns, so the child never reaches the polling loop.
    if (child == 0) RunChild(extraArguments);
    int result = -1;
    // Three minutes: far beyond a sanitized start-up on a busy machine, so only a hang ends here.
    for (int i = 0; i < 1800 && result == -1; ++i) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            result = WIFEXITED(status) ? WEXITSTATUS(status) : -2;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Killed and then reaped, so no zombie is left behind; the result stays -1.
    if (result == -1) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    // What the child said stays visible in the test's own output.
    const std::string errors = Read("stderr.txt");
    if (!errors.empty()) std::cerr << "--- the game's standard error\n" << errors << "---\n";
    return result;
}

void GameRunTest::RunChild(const std::vector<std::string>& extraArguments) {
    // Its standard error is kept for the parent to read.
    const int errors = open(_dir.File("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // If the open fails, the child keeps writing to the parent's standard error.
    if (errors >= 0) dup2(errors, 2);
    // A folder of its own for the instance lock, the system store and the user folders, so
    // runs never meet each other or a game the user has open.
    setenv("XDG_RUNTIME_DIR", _dir.File("runtime").c_str(), 1);
    setenv("HOME", _dir.File("home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", _dir.File("home/config").c_str(), 1);
    setenv("XDG_DATA_HOME", _dir.File("home/data").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", _dir.File("home/Documents").c_str(), 1);
    // The last argument is 0, so a value already in the environment wins over these; the plan's
    // entries below can still replace or unset them.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("CD_TEST", "1", 1);
    // A nullptr value unsets the variable; these run last, so the plan wins over the fixture's
    // settings.
    for (const auto& variable : plan.environment) {
        if (variable.second)
            setenv(variable.first.c_str(), variable.second, 1);
        else
            unsetenv(variable.first.c_str());
    }
    if (plan.accountHome) platform::SetAccountHomeLookup(&AccountHome);
    windowing::SetCloseGrace(plan.closeGraceSeconds);
    platform::SetWriteDelayForTests(plan.writeDelaySeconds);
    // Exit code 100 marks a missing game folder, distinct from the codes 0 and 1 that the tests
    // expect.
    if (chdir(_dir.File("game").c_str()) != 0) _exit(100);
    static platform::ManualTimeSource clock(1000000, 1000000);
    // The controller advances this clock even with realClock, but the game does not read it then.
    if (!plan.realClock) platform::SetTimeSource(&clock);
    static platform::ManualTimeSource frozenScriptClock;
    if (plan.frozenScriptClock) LuaWatchdog::SetClock(&frozenScriptClock);
    // No real program starts. The stub notes the path and whether Storage.xml already holds "first
    // main menu enter"; the normal run expects "before save".
    platform::SetDesktopOpener([](const std::string& path) {
        // What the storage file held when the links were opened.
        std::ifstream storage("Storage.xml");
        std::stringstream text;
        text << storage.rdbuf();
        Note("opened " + path +
             (text.str().find("first main menu enter") == std::string::npos ? " before save" : " after save"));
        return true;
    });
    SetLuaApiRegistration(&RegisterTestScriptFunctions);
    // Added before WinMain so the controller is present when the frame loop starts.
    Core::controllerManager.addController(new PlanController(&clock));
    // A bare name rather than a path; the normal run checks that argument 0 still comes out as the
    // executable's own path.
    std::vector<const char*> argv = {"corvala-dovra"};
    for (const std::string& a : extraArguments) argv.push_back(a.c_str());
    const int rc = WinMain(static_cast<int>(argv.size()), argv.data(), 1);
    Note("WinMain returned");
    // What the finders of the screensaver take for the program's own path.
    if (!platform::GetProcessArguments().empty()) Note("argument 0 " + platform::GetProcessArguments()[0]);
    // _exit skips stdio flushing, so all streams are flushed first to keep buffered output in
    // stderr.txt.
    std::fflush(nullptr);
    _exit(rc);
}
