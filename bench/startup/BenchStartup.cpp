// Start-up and idle cost of the game program on the sample data, against a floor program: a plain
// SDL program that opens the same window with the same OpenGL context, clears it and swaps at 60
// frames a second, and does nothing else.
//   - first-frame: from process start to the first presented frame, for the game the first that
//     shows the splash (the film, not a cleared black frame); the file cache warm;
//   - idle-cpu: processor time of the whole process (every thread, the driver's included) over
//     ten seconds of the start screen, as a share of one core, and per frame;
//   - gallery-cpu: the same over ten seconds of the gallery screen (every family of controls on
//     one screen, its first page in front), which the game opens once the start screen shows.
//
// Both run on a real X server (a virtual one under xvfb-run when there is no display), where
// every frame is drawn by the OpenGL driver and presented to the server. The program starts
// itself in child mode for every measurement; for the game the parent first copies the run folder
// and the splash folder beside it to a temporary one, before the child (and so its clock) starts;
// the game's child ends the splash once it has shown. One start of each warms the
// cache, three of each interleaved give the first frames (the fastest counts), then three rounds
// of the idle runs (start screen, gallery, floor), the least of each counting.
#include "common/GameChild.h"
#include "app/Application.h"
#include "app/WinMain.h"
#include "engine/lua/LuaApi.h"
#include "engine/window/ControllerManager.h"
#include "core/messages/MessageServer.h"
#include "engine/window/IController.h"
#include "progression/startup/SplashesControl.h"

#include <SDL.h>
#include <GL/gl.h>

#include <algorithm>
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

constexpr double kSettleSeconds = 1.0;  // after the first frame, before the idle measurement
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

// Watches the frames of either program: the first presented frame, then the processor time and
// the frames over the idle measurement. It answers true once it has all it needs.
class Watch {
public:
    explicit Watch(double idleSeconds) : _idleSeconds(idleSeconds) {}

    bool FramePresented() {
        const double now = Seconds(CLOCK_MONOTONIC);
        if (_frames++ == 0) {
            _firstFrame = Seconds(CLOCK_BOOTTIME) - ProcessStartSeconds();
            _settleEnd = now + kSettleSeconds;
            return _idleSeconds <= 0;
        }
        if (_idleStart == 0 && now >= _settleEnd) {
            _idleStart = now;
            _idleFrames = _frames;
            _cpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
            _threadCpuStart = Seconds(CLOCK_THREAD_CPUTIME_ID);
        }
        if (_idleStart != 0 && now - _idleStart >= _idleSeconds) {
            const double wall = now - _idleStart;
            const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - _cpuStart;
            const long frames = std::max(1L, _frames - _idleFrames);
            _cpuShare = cpu / wall;
            _fps = frames / wall;
            _frameCpu = cpu / frames;
            _threadFrameCpu = (Seconds(CLOCK_THREAD_CPUTIME_ID) - _threadCpuStart) / frames;
            return true;
        }
        return false;
    }

    void Print() const {
        std::printf("first-frame %.4f idle-cpu %.4f fps %.1f frame-cpu %.4f thread-frame-cpu %.4f\n", _firstFrame,
            _cpuShare * 100, _fps, _frameCpu * 1000, _threadFrameCpu * 1000);
        std::fflush(stdout);
    }

private:
    double _idleSeconds;
    long _frames = 0;
    double _firstFrame = 0;
    double _settleEnd = 0;
    double _idleStart = 0;
    long _idleFrames = 0;
    double _cpuStart = 0;
    double _threadCpuStart = 0;
    double _cpuShare = 0;
    double _fps = 0;
    double _frameCpu = 0;
    double _threadFrameCpu = 0;
};

// Controllers update before a frame is drawn: a frame has been presented when the next one
// starts. The game's first frame is the one that showed the splash; the frames of the start
// screen after it go to the idle measurement.
class FrameWatcher final : public IController {
public:
    FrameWatcher(double idleSeconds, bool gallery) : _watch(idleSeconds), _gallery(gallery) {}
    void Update(float dt) override {
        Application* app = Core::appInstance;
        if (app->IsSplash()) {
            if (!_splashShown && SplashesControl::HasShownAnItem()) {
                _splashShown = true;
                const bool done = _watch.FramePresented();
                app->EndSplash();
                if (done) Finish(app);
            }
            return;
        }
        if (dt <= 0.0f) return;  // the flush before the first frame of the main loop
        if (_gallery) {
            // As the start screen's button does; the measurement starts with the gallery's first frame.
            _gallery = false;
            SendMessage("post:lua:LoadControlTree", "screens/gallery/Gallery.xml");
            return;
        }
        if (_watch.FramePresented()) Finish(app);
    }
    bool IsFinished() override { return false; }

private:
    void Finish(Application* app) {
        _watch.Print();
        app->StopRunning();
    }

    Watch _watch;
    bool _gallery;
    bool _splashShown = false;
};

int RunGameChild(const char* work, double idleSeconds, bool gallery) {
    setenv("XDG_RUNTIME_DIR", (fs::path(work) / "runtime").c_str(), 1);
    setenv("CD_TEST", "1", 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (chdir((fs::path(work) / "game").c_str()) != 0) return 1;
    // The game's whole script interface, as its own entry point installs it: without it neither
    // the splash screen nor the start file could be built.
    SetLuaApiRegistration(&RegisterLuaApi);
    Core::controllerManager.addController(new FrameWatcher(idleSeconds, gallery));
    const char* argv[] = {"corvala-dovra"};
    WinMain(1, argv, 1);
    return 0;
}

// The floor: the game's window (800 x 600, hidden until shown, OpenGL 3.3 core, double
// buffered), cleared and swapped at 60 frames a second, events polled.
int RunReferenceChild(double idleSeconds) {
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
    Watch watch(idleSeconds);
    const auto period = std::chrono::duration<double>(1.0 / 60);
    auto next = std::chrono::steady_clock::now();
    for (bool done = false; !done;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        done = watch.FramePresented();
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
        std::this_thread::sleep_until(next);
    }
    watch.Print();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

struct Figures {
    double firstFrame = 0, idleCpu = 0, fps = 0, frameCpu = 0, threadFrameCpu = 0;
};

// One start of the game (reference false; on the gallery when gallery is true) or of the floor
// program.
bool RunOnce(bool reference, double idleSeconds, Figures& figures, bool gallery = false) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    fs::path work;
    std::string command = "'" + self + "' ";
    if (reference) {
        command += "--reference " + std::to_string(idleSeconds);
    } else {
        // The copy is made before the child starts, so none of it is in the child's figures.
        work = fs::temp_directory_path() / ("bench_startup." + std::to_string(getpid()));
        benchsupport::CopyRunFolder(work, CD_GAME_DIR, CD_BRANDING_DIR);
        fs::remove(work / "game" / "Storage.xml");
        command += std::string(gallery ? "--gallery-child '" : "--child '") + work.string() + "' " +
                   std::to_string(idleSeconds);
    }
    FILE* child = popen(command.c_str(), "r");
    if (!child) return false;
    char line[256];
    bool found = false;
    while (std::fgets(line, sizeof line, child)) {
        if (std::sscanf(line, "first-frame %lf idle-cpu %lf fps %lf frame-cpu %lf thread-frame-cpu %lf",
                &figures.firstFrame, &figures.idleCpu, &figures.fps, &figures.frameCpu, &figures.threadFrameCpu) == 5)
            found = true;
    }
    pclose(child);
    if (!work.empty()) fs::remove_all(work);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 3 && std::strcmp(argv[1], "--child") == 0) return RunGameChild(argv[2], std::atof(argv[3]), false);
    if (argc > 3 && std::strcmp(argv[1], "--gallery-child") == 0)
        return RunGameChild(argv[2], std::atof(argv[3]), true);
    if (argc > 2 && std::strcmp(argv[1], "--reference") == 0) return RunReferenceChild(std::atof(argv[2]));
    // No display: the whole measurement runs again inside a virtual X server.
    if (!benchsupport::EnsureDisplay()) return 1;
    Figures figures;
    // Warm the file cache for both.
    if (!RunOnce(false, 0, figures) || !RunOnce(true, 0, figures)) {
        std::fprintf(stderr, "a program did not reach its first frame\n");
        return 1;
    }
    // The fastest of three starts each, interleaved: other work on the machine only ever adds.
    double ours = 1e9, reference = 1e9;
    for (int run = 0; run < 3; ++run) {
        if (RunOnce(false, 0, figures)) ours = std::min(ours, figures.firstFrame);
        if (RunOnce(true, 0, figures)) reference = std::min(reference, figures.firstFrame);
    }
    // Three rounds, interleaved; each figure is the round with the least processor time.
    Figures idleOurs, idleGallery, idleReference;
    idleOurs.idleCpu = idleGallery.idleCpu = idleReference.idleCpu = 1e9;
    for (int round = 0; round < 3; ++round) {
        Figures start, gallery, floor;
        if (!RunOnce(false, kIdleSeconds, start) || !RunOnce(false, kIdleSeconds, gallery, true) ||
            !RunOnce(true, kIdleSeconds, floor)) {
            std::fprintf(stderr, "an idle run did not finish\n");
            return 1;
        }
        if (start.idleCpu < idleOurs.idleCpu) idleOurs = start;
        if (gallery.idleCpu < idleGallery.idleCpu) idleGallery = gallery;
        if (floor.idleCpu < idleReference.idleCpu) idleReference = floor;
    }
    std::printf("value first-frame: %.3f s\n", ours);
    std::printf("value first-frame-reference: %.3f s\n", reference);
    std::printf("value idle-cpu: %.1f %%\n", idleOurs.idleCpu);
    std::printf("value idle-cpu-reference: %.1f %%\n", idleReference.idleCpu);
    std::printf("value gallery-cpu: %.1f %%\n", idleGallery.idleCpu);
    std::printf("value idle-fps: %.1f frames/s\n", idleOurs.fps);
    std::printf("value idle-fps-reference: %.1f frames/s\n", idleReference.fps);
    // The driver's threads included; the second figure is the game's own thread alone (on a
    // software renderer most of the rest is its worker threads waking each other).
    std::printf("value idle-frame-cpu: %.3f ms\n", idleOurs.frameCpu);
    std::printf("value idle-frame-cpu-game-thread: %.3f ms\n", idleOurs.threadFrameCpu);
    std::printf("ratio first-frame: %.2f\n", reference / ours);
    std::printf("ratio idle-cpu: %.2f\n", idleReference.idleCpu / idleOurs.idleCpu);
    std::printf("ratio gallery-cpu: %.2f\n", idleReference.idleCpu / idleGallery.idleCpu);
    return 0;
}
