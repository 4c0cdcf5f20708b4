// Start-up and idle cost of the game program on the sample data: the time from process start
// to the first presented frame that shows the splash (the film, not a cleared black frame; the
// file cache warm), and the processor time an idle frame of the start screen takes.
//
// The game runs on a real X server (a virtual one under xvfb-run when there is no display), so
// every frame is drawn by the OpenGL driver and presented to the server; the pointer rests in
// the window, so the game draws its own cursor too. The processor time counts every thread of
// the process, the driver's own included.
//
// The program starts itself four times in child mode (one start to warm the cache, then the
// best of three); each child copies the run folder and the splash folder beside it to a
// temporary one, runs the game there with a controller that watches the frames (and ends the
// splash once it has shown), and prints its figures.
#include "app/Application.h"
#include "app/WinMain.h"
#include "engine/lua/LuaApi.h"
#include "engine/window/ControllerManager.h"
#include "engine/window/IController.h"
#include "progression/startup/SplashesControl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kIdleFrames = 300;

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

// Controllers update before a frame is drawn: a frame has been presented when the next one
// starts.
class FrameWatcher final : public IController {
public:
    void Update(float dt) override {
        Application* app = Core::appInstance;
        if (app->IsSplash()) {
            // The frame before this one showed the splash: the player saw the game start.
            if (_firstFrame == 0.0 && SplashesControl::HasShownAnItem()) {
                _firstFrame = Seconds(CLOCK_BOOTTIME) - ProcessStartSeconds();
                app->EndSplash();
            }
            return;
        }
        if (dt <= 0.0f) return;  // the flush before the first frame of the main loop
        if (++_frames == 2) {
            _cpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
            _threadCpuStart = Seconds(CLOCK_THREAD_CPUTIME_ID);
        }
        if (_frames == 2 + kIdleFrames) {
            const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - _cpuStart;
            const double threadCpu = Seconds(CLOCK_THREAD_CPUTIME_ID) - _threadCpuStart;
            std::printf("first-frame %.4f idle-frame-cpu %.4f game-thread %.4f\n", _firstFrame,
                        cpu * 1000.0 / kIdleFrames, threadCpu * 1000.0 / kIdleFrames);
            std::fflush(stdout);
            app->StopRunning();
        }
    }
    bool IsFinished() override { return false; }

private:
    int _frames = 0;
    double _firstFrame = 0.0;
    double _cpuStart = 0.0;
    double _threadCpuStart = 0.0;
};

int RunChild() {
    const fs::path work = fs::temp_directory_path() / ("bench_startup." + std::to_string(getpid()));
    fs::create_directories(work / "game");
    fs::copy(CD_GAME_DIR, work / "game", fs::copy_options::recursive);
    fs::remove(work / "game" / "Storage.xml");
    fs::copy(CD_BRANDING_DIR, work / "screenbranding", fs::copy_options::recursive);
    fs::create_directories(work / "runtime");
    setenv("XDG_RUNTIME_DIR", (work / "runtime").c_str(), 1);
    setenv("CD_TEST", "1", 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (chdir((work / "game").c_str()) != 0) return 1;
    // The game's whole script interface, as its own entry point installs it: without it neither
    // the splash screen nor the start file could be built.
    SetLuaApiRegistration(&RegisterLuaApi);
    Core::controllerManager.addController(new FrameWatcher());
    const char* argv[] = {"corvala-dovra"};
    WinMain(1, argv, 1);
    fs::remove_all(work);
    return 0;
}

bool RunOnce(double& firstFrame, double& idleCpu, double& gameThreadCpu) {
    // The shell that popen starts would be /proc/self/exe itself: name this program's file.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    FILE* child = popen(("'" + self + "' --child").c_str(), "r");
    if (!child) return false;
    char line[256];
    bool found = false;
    while (std::fgets(line, sizeof line, child)) {
        if (std::sscanf(line, "first-frame %lf idle-frame-cpu %lf game-thread %lf", &firstFrame, &idleCpu,
                        &gameThreadCpu) == 3)
            found = true;
    }
    pclose(child);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0) return RunChild();
    if (!std::getenv("DISPLAY") && std::getenv("CD_BENCH_IN_XVFB") == nullptr) {
        // No display: the whole measurement runs again inside a virtual X server.
        setenv("CD_BENCH_IN_XVFB", "1", 1);
        const std::string self = fs::read_symlink("/proc/self/exe").string();
        const char* xvfb[] = {"xvfb-run", "-a", "-s", "-screen 0 1024x768x24", self.c_str(), nullptr};
        execvp(xvfb[0], const_cast<char* const*>(xvfb));
        std::fprintf(stderr, "no display, and xvfb-run cannot be started\n");
        return 1;
    }
    double firstFrame = 0, idleCpu = 0, gameThreadCpu = 0;
    RunOnce(firstFrame, idleCpu, gameThreadCpu);  // fills the file cache
    // The best of three starts: other work on the machine only ever adds to the figures.
    double best[3] = {1e9, 1e9, 1e9};
    for (int run = 0; run < 3; ++run) {
        if (!RunOnce(firstFrame, idleCpu, gameThreadCpu)) {
            std::fprintf(stderr, "the game did not reach its frame loop\n");
            return 1;
        }
        best[0] = std::min(best[0], firstFrame);
        best[1] = std::min(best[1], idleCpu);
        best[2] = std::min(best[2], gameThreadCpu);
    }
    firstFrame = best[0];
    idleCpu = best[1];
    gameThreadCpu = best[2];
    std::printf("value first-frame: %.3f s\n", firstFrame);
    // The driver's threads included; the second figure is the game's own thread alone (on a
    // software renderer most of the rest is its worker threads waking each other).
    std::printf("value idle-frame-cpu: %.3f ms\n", idleCpu);
    std::printf("value idle-frame-cpu-game-thread: %.3f ms\n", gameThreadCpu);
    return 0;
}
