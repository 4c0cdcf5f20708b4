#pragma once
// The game program run by a benchmark: a child process of the benchmark program that plays a copy
// of the run folder (and the splash folder beside it, as the game finds it installed), with a
// store the benchmark writes, and measures from a controller of its own inside the running game.
// The copy is made before the child starts, so none of it is in the child's figures; the child's
// standard output comes back as lines, and the error lines of its log go to standard error.
#include "common/VirtualDisplay.h"
#include "app/Application.h"
#include "app/WinMain.h"
#include "engine/lua/LuaApi.h"
#include "engine/window/ControllerManager.h"
#include "engine/window/IController.h"
#include "platform/gpu/gl33/GlGpuDevice.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace benchsupport {

// The environment of a child on Mesa's no-op driver, on a hidden offscreen window. The driver's
// threaded context faults inside itself on the first glBufferSubData into a vertex buffer (a
// particle system's): without the threading it accepts every call.
constexpr const char* kNoOpDriver = "GALLIUM_NOOP=1 GALLIUM_THREAD=0 SDL_VIDEODRIVER=offscreen";

inline double ClockSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

// Frames the game's drawing device has presented; 0 before there is one.
inline uint64_t PresentedFrames() {
    const gpu::GlGpuDevice* gl = gpu::GlGpuDevice::Newest();
    return gl ? gl->PresentedFrames() : 0;
}

// In the child: the game on the copy in `work`, with `driver` among its controllers (the game
// owns it from here on). Returns when the game has ended.
inline int RunGameChild(const std::string& work, IController* driver) {
    namespace fs = std::filesystem;
    setenv("XDG_RUNTIME_DIR", (fs::path(work) / "runtime").c_str(), 1);
    setenv("CD_TEST", "1", 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    if (chdir((fs::path(work) / "game").c_str()) != 0) return 1;
    // The game's whole script interface, as its own entry point installs it.
    SetLuaApiRegistration(&RegisterLuaApi);
    Core::controllerManager.addController(driver);
    const char* argv[] = {"corvala-dovra"};
    WinMain(1, argv, 1);
    return 0;
}

// A fresh copy of the run folder at `work`/game, the splash folder beside it as an installed game
// has it, and a runtime folder of the child's own.
inline void CopyRunFolder(
    const std::filesystem::path& work, const std::string& gameFolder, const std::string& brandingFolder) {
    namespace fs = std::filesystem;
    fs::remove_all(work);
    fs::create_directories(work / "game");
    fs::copy(gameFolder, work / "game", fs::copy_options::recursive);
    fs::copy(brandingFolder, work / "screenbranding", fs::copy_options::recursive);
    fs::create_directories(work / "runtime");
}

// In the parent: copies the run folder with `storage` as its Storage.xml, runs this program with
// `arguments` and the copy's folder after them under the `environment` assignments, and gives
// the child's output lines. The copy is removed afterwards.
inline std::vector<std::string> RunGameChildProcess(const std::string& gameFolder, const std::string& brandingFolder,
    const std::string& storage, const std::string& arguments, const std::string& environment) {
    namespace fs = std::filesystem;
    const fs::path work = fs::temp_directory_path() / ("bench_game." + std::to_string(getpid()));
    CopyRunFolder(work, gameFolder, brandingFolder);
    fs::remove(work / "game" / "log.htm");
    std::ofstream(work / "game" / "Storage.xml") << storage;

    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string command = environment + " '" + self + "' " + arguments + " '" + work.string() + "'";
    std::vector<std::string> lines;
    if (FILE* child = popen(command.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, child)) lines.emplace_back(line);
        pclose(child);
    }
    std::ifstream log(work / "game" / "log.htm");
    int errors = 0;
    for (std::string line; std::getline(log, line);)
        if (line.find("ERROR : ") != std::string::npos && errors++ < 5)
            std::fprintf(stderr, "%s: %s\n", arguments.c_str(), line.c_str());
    if (errors > 0) std::fprintf(stderr, "%s: %d error lines in the game's log\n", arguments.c_str(), errors);
    fs::remove_all(work);
    return lines;
}

}  // namespace benchsupport
