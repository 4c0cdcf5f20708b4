// Start-up and idle cost of the game program on the sample data, against floor programs: plain
// SDL programs that open the same window with the same OpenGL context and do nothing else.
//   - first-frame: from process start to the first presented frame, for the game the first that
//     shows the splash (the film, not a cleared black frame); the file cache warm;
//   - idle-cpu, still-menu-cpu: processor time of the whole process (every thread, the driver's
//     included) over ten seconds of the menu, as a share of one core, once its entry animation is
//     over (5 s after the title's click, which the game makes as the title's first frame shows)
//     with the mouse parked, against a floor that shows one cleared frame and then only waits for
//     input (the physical floor of a screen where nothing changes). Presented frames are counted
//     beside the loop's passes: the menu's talking head still blinks and looks about (its idle
//     animation), the title before it moves all the time;
//   - gallery-cpu: the same over ten seconds of the gallery screen (every family of controls on
//     one screen, its first page in front), which the game opens once the start screen shows,
//     against a floor that clears and swaps at 60 frames a second (the gallery moves);
//   - time-to-menu: from process start to the first presented frame of the start screen, the
//     splash left to end by itself (not clicked), against its floor: the floor's first frame plus
//     the splash's own run (its first shown frame to its end, as the game played it);
//   - loading-identical-frames: frames presented between the splash's end and the start screen
//     whose whole picture (read back before the swap) is the one presented before.
//
// Both run on a real X server (a virtual one under xvfb-run when there is no display), where
// every frame is drawn by the OpenGL driver and presented to the server. The program starts
// itself in child mode for every measurement; for the game the parent first copies the run folder
// and the splash folder beside it to a temporary one, before the child (and so its clock) starts;
// the game's child ends the splash once it has shown, except for time-to-menu. One start of each
// warms the cache, three of each interleaved give the first frames (the fastest counts), then
// three rounds of the idle runs (start screen, gallery, both floors) and of time-to-menu, the
// least of each counting, then one run that counts the loading screen's identical frames.
#include "common/GameChild.h"
#include "app/Application.h"
#include "app/WinMain.h"
#include "engine/lua/LuaApi.h"
#include "engine/window/ControllerManager.h"
#include "core/messages/MessageServer.h"
#include "engine/window/IController.h"
#include "platform/gpu/gl33/GlGpuDevice.h"
#include "progression/startup/SplashesControl.h"

#include <SDL.h>
#include <GL/gl.h>

#include <algorithm>
#include <atomic>
#include <vector>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr double kSettleSeconds = 5.0;  // after the first frame: the start screen's entry animation
constexpr double kIdleSeconds = 10.0;

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

// When this process started, on the boot-time clock.
double ProcessStartSeconds() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Field 22 (start time, in clock ticks after boot) comes after the parenthesised name.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22 && rest >> field; ++i) {
    }
    return std::stod(field) / sysconf(_SC_CLK_TCK);
}

double SinceProcessStart() { return Seconds(CLOCK_BOOTTIME) - ProcessStartSeconds(); }

// The counts the measuring thread reads: the frame loop's passes and the presented frames, kept
// by the loop's own thread.
struct LoopCounts {
    std::atomic<long> passes{0};
    std::atomic<long> presented{0};
    // The GL device's draw calls, copies of its still layers and frames drawn within their
    // damage (0 with another device).
    std::atomic<long> draws{0};
    std::atomic<long> stillCopies{0};
    std::atomic<long> partialFrames{0};
};

// Processor time of this process's threads so far, in seconds, by kind: the main thread, the
// rasteriser's threads (llvmpipe's) and the rest (the sound mixer's, the driver's others).
struct ThreadTimes {
    double main = 0, rasteriser = 0, other = 0;
};

ThreadTimes ReadThreadTimes() {
    ThreadTimes times;
    const std::string self = std::to_string(getpid());
    std::error_code error;
    for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat"), comm(task.path() / "comm");
        double nanoseconds = 0;
        std::string name;
        if (!(schedstat >> nanoseconds)) continue;
        std::getline(comm, name);
        const double seconds = nanoseconds * 1e-9;
        if (task.path().filename() == self)
            times.main += seconds;
        else if (name.rfind("llvmpipe", 0) == 0)
            times.rasteriser += seconds;
        else
            times.other += seconds;
    }
    return times;
}

// The idle measurement, on a thread of its own: a loop that sleeps while nothing changes runs no
// pass that could end it. It waits out the settling, measures for idleSeconds, prints the figures
// and ends the process (the parent removes the copy it played).
void MeasureIdleThenExit(const char* what, double firstFrame, double idleSeconds, const LoopCounts* counts) {
    std::thread([=] {
        std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
        const double wall0 = Seconds(CLOCK_MONOTONIC), cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        const long passes0 = counts->passes, presented0 = counts->presented;
        const long draws0 = counts->draws, copies0 = counts->stillCopies, partial0 = counts->partialFrames;
        const ThreadTimes threads0 = ReadThreadTimes();
        std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
        const double wall = Seconds(CLOCK_MONOTONIC) - wall0, cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
        const long passes = counts->passes - passes0, presented = counts->presented - presented0;
        const long draws = counts->draws - draws0, copies = counts->stillCopies - copies0;
        const long partial = counts->partialFrames - partial0;
        const ThreadTimes threads = ReadThreadTimes();
        // Where the time went; the measuring thread's own sleep is in "other" and costs nothing.
        std::fprintf(stderr, "  %s by thread: main %.2f %%, rasteriser %.2f %%, other %.2f %% of a core\n", what,
            (threads.main - threads0.main) / wall * 100, (threads.rasteriser - threads0.rasteriser) / wall * 100,
            (threads.other - threads0.other) / wall * 100);
        std::fprintf(stderr,
            "  %s: %ld frames presented (%ld drawn within their damage), %ld draws, %ld copies of the still layers\n",
            what, presented, partial, draws, copies);
        std::printf("first-frame %.4f idle-cpu %.4f fps %.2f passes %.2f\n", firstFrame, cpu / wall * 100,
            presented / wall, passes / wall);
        std::fflush(stdout);
        _exit(0);
    }).detach();
}

enum class Mode { FirstFrame, Idle, Gallery, Menu, Loading };

// Controllers update before a frame is drawn: a frame has been presented when the next one
// starts. The game's first frame is the one that showed the splash.
class FrameWatcher final : public IController {
public:
    FrameWatcher(Mode mode, double idleSeconds) : _mode(mode), _idleSeconds(idleSeconds) {}
    void Update(float dt) override {
        Application* app = Core::appInstance;
        ++_counts.passes;
        _counts.presented = long(benchsupport::PresentedFrames());
        if (auto* gl = gpu::GlGpuDevice::Newest()) {
            _counts.draws = long(gl->DrawCalls());
            _counts.stillCopies = long(gl->StillLayerCopies());
            _counts.partialFrames = long(gl->PartialFrames());
        }
        if (app->IsSplash()) {
            if (_splashShown == 0 && SplashesControl::HasShownAnItem()) {
                _splashShown = SinceProcessStart();
                if (_mode == Mode::FirstFrame) return Finish(app, "first-frame %.4f idle-cpu 0 fps 0 passes 0\n");
                if (_mode == Mode::Loading) WatchLoading();
                if (_mode != Mode::Menu && _mode != Mode::Loading) app->EndSplash();
            }
            return;
        }
        if (_splashEnd == 0) _splashEnd = SinceProcessStart();
        if (dt <= 0.0f) return;  // the flush before the first frame of the main loop
        if (_mode == Mode::Gallery && !_galleryAsked) {
            // As the start screen's button does; the measurement starts with the gallery's first frame.
            _galleryAsked = true;
            SendMessage("post:lua:LoadControlTree", "screens/gallery/Gallery.xml");
            return;
        }
        if (_menuPresented < 0) {
            _menuPresented = _counts.presented;  // the start screen's first frame is drawn next
            return;
        }
        if (_counts.presented == _menuPresented || _measuring) return;
        _measuring = true;
        const double menu = SinceProcessStart();
        if (_mode == Mode::Menu) {
            std::printf("time-to-menu %.4f splash %.4f %.4f\n", menu, _splashShown, _splashEnd);
            return Finish(app, nullptr);
        }
        if (_mode == Mode::Loading) {
            std::printf("loading-frames %ld identical %ld\n", _loadingFrames, _identical);
            return Finish(app, nullptr);
        }
        // The title moves until it is left: the menu is what stands still, as a click on the title
        // opens it.
        if (_mode == Mode::Idle) SendMessage("post:lua:LoadControlTree", "screens/menu/Menu.xml");
        MeasureIdleThenExit(_mode == Mode::Idle ? "menu" : "gallery", _splashShown, _idleSeconds, &_counts);
    }
    bool IsFinished() override { return false; }

private:
    void Finish(Application* app, const char* firstFrameLine) {
        if (firstFrameLine) std::printf(firstFrameLine, _splashShown);
        std::fflush(stdout);
        app->StopRunning();
    }

    // Reads back every presented frame from the splash's end to the start screen's first frame
    // and counts those whose picture is the one presented before.
    void WatchLoading() {
        auto* gl = gpu::GlGpuDevice::Newest();
        if (!gl) return;
        gl->SetPresentObserver([this, gl] {
            if (Core::appInstance->IsSplash() || _measuring) return;
            std::vector<uint32_t> picture = gl->ReadPixels(0, 0, 800, 600);
            ++_loadingFrames;
            if (picture == _lastPicture) ++_identical;
            _lastPicture.swap(picture);
        });
    }

    Mode _mode;
    double _idleSeconds;
    LoopCounts _counts;
    double _splashShown = 0, _splashEnd = 0;
    long _menuPresented = -1;
    bool _galleryAsked = false, _measuring = false;
    long _loadingFrames = 0, _identical = 0;
    std::vector<uint32_t> _lastPicture;
};

int RunGameChild(const char* work, Mode mode, double idleSeconds) {
    setenv("XDG_RUNTIME_DIR", (fs::path(work) / "runtime").c_str(), 1);
    setenv("CD_TEST", "1", 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (chdir((fs::path(work) / "game").c_str()) != 0) return 1;
    // The game's whole script interface, as its own entry point installs it: without it neither
    // the splash screen nor the start file could be built.
    SetLuaApiRegistration(&RegisterLuaApi);
    Core::controllerManager.addController(new FrameWatcher(mode, idleSeconds));
    const char* argv[] = {"corvala-dovra"};
    WinMain(1, argv, 1);
    return 0;
}

// The floors: the game's window (800 x 600, hidden until shown, OpenGL 3.3 core, double
// buffered), one cleared frame swapped, then either cleared and swapped at 60 frames a second
// with events polled (swapping), or only waiting for input (a screen where nothing changes).
int RunReferenceChild(double idleSeconds, bool swapping) {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Corvala Dovra: Tessaly", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800,
        600, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return 1;
    SDL_GL_SetSwapInterval(1);
    SDL_ShowWindow(window);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    const double firstFrame = SinceProcessStart();
    if (idleSeconds > 0) {
        LoopCounts counts;
        counts.presented = 1;
        const double end = Seconds(CLOCK_MONOTONIC) + kSettleSeconds + idleSeconds + 1;
        MeasureIdleThenExit(swapping ? "swapping floor" : "waiting floor", firstFrame, idleSeconds, &counts);
        const auto period = std::chrono::duration<double>(1.0 / 60);
        auto next = std::chrono::steady_clock::now();
        while (Seconds(CLOCK_MONOTONIC) < end) {
            ++counts.passes;
            SDL_Event event;
            if (!swapping) {
                SDL_WaitEventTimeout(&event, 1000);
                continue;
            }
            while (SDL_PollEvent(&event)) {
            }
            glClear(GL_COLOR_BUFFER_BIT);
            SDL_GL_SwapWindow(window);
            ++counts.presented;
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
            std::this_thread::sleep_until(next);
        }
    }
    std::printf("first-frame %.4f idle-cpu 0 fps 0 passes 0\n", firstFrame);
    std::fflush(stdout);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

struct Figures {
    double firstFrame = 0, idleCpu = 1e9, fps = 0, passes = 0;
    double timeToMenu = 0, splashShown = 0, splashEnd = 0;
    long loadingFrames = -1, identical = -1;
};

const char* ModeArgument(Mode mode) {
    switch (mode) {
        case Mode::FirstFrame:
            return "first-frame";
        case Mode::Idle:
            return "idle";
        case Mode::Gallery:
            return "gallery";
        case Mode::Menu:
            return "menu";
        case Mode::Loading:
            return "loading";
    }
    return "first-frame";
}

// Runs the command and reads the figures its child prints; false when it printed none.
bool RunChild(const std::string& command, Figures& figures) {
    FILE* child = popen(command.c_str(), "r");
    if (!child) return false;
    char line[256];
    bool found = false;
    while (std::fgets(line, sizeof line, child)) {
        found |= std::sscanf(line, "first-frame %lf idle-cpu %lf fps %lf passes %lf", &figures.firstFrame,
                     &figures.idleCpu, &figures.fps, &figures.passes) == 4;
        found |= std::sscanf(line, "time-to-menu %lf splash %lf %lf", &figures.timeToMenu, &figures.splashShown,
                     &figures.splashEnd) == 3;
        found |= std::sscanf(line, "loading-frames %ld identical %ld", &figures.loadingFrames, &figures.identical) == 2;
    }
    pclose(child);
    return found;
}

// One start of the game in the given mode.
bool RunGame(Mode mode, Figures& figures) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    // The copy is made before the child starts, so none of it is in the child's figures.
    const fs::path work = fs::temp_directory_path() / ("bench_startup." + std::to_string(getpid()));
    benchsupport::CopyRunFolder(work, CD_GAME_DIR, CD_BRANDING_DIR);
    fs::remove(work / "game" / "Storage.xml");
    const std::string command =
        "'" + self + "' --child " + ModeArgument(mode) + " '" + work.string() + "' " + std::to_string(kIdleSeconds);
    const bool found = RunChild(command, figures);
    fs::remove_all(work);
    return found;
}

// One start of a floor program: idleSeconds 0 stops after its first frame.
bool RunFloor(double idleSeconds, bool swapping, Figures& figures) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    return RunChild(
        "'" + self + "' --reference " + std::to_string(idleSeconds) + (swapping ? " swap" : " wait"), figures);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 4 && std::strcmp(argv[1], "--child") == 0) {
        const std::string mode = argv[2];
        for (Mode m : {Mode::FirstFrame, Mode::Idle, Mode::Gallery, Mode::Menu, Mode::Loading})
            if (mode == ModeArgument(m)) return RunGameChild(argv[3], m, std::atof(argv[4]));
        return 1;
    }
    if (argc > 3 && std::strcmp(argv[1], "--reference") == 0)
        return RunReferenceChild(std::atof(argv[2]), std::strcmp(argv[3], "swap") == 0);
    // No display: the whole measurement runs again inside a virtual X server.
    if (!benchsupport::EnsureDisplay()) return 1;
    Figures figures;
    // Warm the file cache for both.
    if (!RunGame(Mode::FirstFrame, figures) || !RunFloor(0, false, figures)) {
        std::fprintf(stderr, "a program did not reach its first frame\n");
        return 1;
    }
    // The fastest of three starts each, interleaved: other work on the machine only ever adds.
    double ours = 1e9, reference = 1e9;
    for (int run = 0; run < 3; ++run) {
        if (RunGame(Mode::FirstFrame, figures)) ours = std::min(ours, figures.firstFrame);
        if (RunFloor(0, false, figures)) reference = std::min(reference, figures.firstFrame);
    }
    // Three rounds, interleaved; each figure is the round with the least processor time, or the
    // shortest time to the menu.
    Figures idleOurs, idleGallery, floorWaiting, floorSwapping, menu;
    menu.timeToMenu = 1e9;
    for (int round = 0; round < 3; ++round) {
        Figures start, gallery, waiting, swapping, toMenu;
        if (!RunGame(Mode::Idle, start) || !RunGame(Mode::Gallery, gallery) ||
            !RunFloor(kIdleSeconds, false, waiting) || !RunFloor(kIdleSeconds, true, swapping) ||
            !RunGame(Mode::Menu, toMenu)) {
            std::fprintf(stderr, "an idle run did not finish\n");
            return 1;
        }
        if (start.idleCpu < idleOurs.idleCpu) idleOurs = start;
        if (gallery.idleCpu < idleGallery.idleCpu) idleGallery = gallery;
        if (waiting.idleCpu < floorWaiting.idleCpu) floorWaiting = waiting;
        if (swapping.idleCpu < floorSwapping.idleCpu) floorSwapping = swapping;
        if (toMenu.timeToMenu < menu.timeToMenu) menu = toMenu;
        std::fprintf(stderr,
            "round %d: menu %.2f %% (%.1f frames/s, %.1f passes/s), gallery %.1f %%, floors %.2f %% and %.1f "
            "%%, menu after %.2f s\n",
            round + 1, start.idleCpu, start.fps, start.passes, gallery.idleCpu, waiting.idleCpu, swapping.idleCpu,
            toMenu.timeToMenu);
    }
    Figures loading;
    const bool loadingCounted = RunGame(Mode::Loading, loading) && loading.identical >= 0;
    const double menuFloor = reference + (menu.splashEnd - menu.splashShown);
    std::printf("value first-frame: %.3f s\n", ours);
    std::printf("value first-frame-reference: %.3f s\n", reference);
    std::printf("value idle-cpu: %.2f %%\n", idleOurs.idleCpu);
    std::printf("value still-menu-cpu: %.2f %%\n", idleOurs.idleCpu);
    std::printf("value idle-cpu-reference: %.2f %% (a window that only waits for input)\n", floorWaiting.idleCpu);
    std::printf("value idle-fps: %.1f presented frames/s, %.1f loop passes/s\n", idleOurs.fps, idleOurs.passes);
    std::printf("value idle-fps-reference: %.1f presented frames/s, %.1f loop passes/s\n", floorWaiting.fps,
        floorWaiting.passes);
    std::printf("value gallery-cpu: %.1f %%\n", idleGallery.idleCpu);
    std::printf(
        "value gallery-fps: %.1f presented frames/s, %.1f loop passes/s\n", idleGallery.fps, idleGallery.passes);
    std::printf("value gallery-cpu-reference: %.1f %% (clearing and swapping at 60 frames/s)\n", floorSwapping.idleCpu);
    std::printf("value time-to-menu: %.2f s\n", menu.timeToMenu);
    std::printf("value time-to-menu-floor: %.2f s (the floor's first frame %.2f s, the splash's own run %.2f s)\n",
        menuFloor, reference, menu.splashEnd - menu.splashShown);
    if (loadingCounted)
        std::printf("value loading-identical-frames: %ld (of %ld presented while loading)\n", loading.identical,
            loading.loadingFrames);
    else
        std::fprintf(stderr, "the loading run did not finish\n");
    std::printf("ratio first-frame: %.2f\n", reference / ours);
    // Against a floor of about nothing the ratio says little: the share of a core is the figure.
    std::printf("ratio idle-cpu: %.2f\n", idleOurs.idleCpu > 0 ? floorWaiting.idleCpu / idleOurs.idleCpu : 0.0);
    std::printf("ratio gallery-cpu: %.2f\n", floorSwapping.idleCpu / idleGallery.idleCpu);
    std::printf("ratio time-to-menu: %.2f\n", menuFloor / menu.timeToMenu);
    return 0;
}
