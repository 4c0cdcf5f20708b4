// The screensaver launcher run as an X screensaver host runs it, timed where a host's limits lie:
//   - saver-preview: from the launcher's start to its preview picture in the host's window (a
//     host gives a hack about 2 s before it shows its own blank screen);
//   - saver-end: from a termination (SIGTERM) to the launcher's end, its game ended and reaped
//     before it (a host kills a hack that is still there after about 1 s).
// The launcher is the real program, copied beside a fake game ("ssr", a shell script that waits
// until it is ended) in a temporary folder, as an installation lays them out: the figures are the
// launcher's own, not the game's load or exit. Each figure is the least of three rounds (other work
// on the machine only ever adds). On a real X server (xvfb-run when there is no display); the
// window is read back through the small host of the launcher's tests.
#include "common/VirtualDisplay.h"
#include "screensaver/XHost.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 3;
// Only a broken launcher (or a machine far past its limits) comes near this.
constexpr double kGiveUpSeconds = 30.0;

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

void SleepMs(int ms) {
    const timespec t{0, ms * 1000000L};
    nanosleep(&t, nullptr);
}

// The launcher's folder as an installation lays it out, with the fake game; removed at the end.
class SaverFolder {
public:
    SaverFolder() {
        char pattern[] = "/tmp/bench_saver.XXXXXX";
        _path = mkdtemp(pattern) ? pattern : "";
        if (_path.empty()) return;
        fs::copy_file(CD_LAUNCHER, Launcher());
        // Nothing ever writes into the pipe: the game waits in the shell itself until it is ended.
        std::ofstream(Game()) << "#!/bin/sh\n"
                                 "echo $$ > started.part && mv started.part started\n"
                                 "read line < never\n";
        chmod(Game().c_str(), 0755);
        mkfifo((_path + "/never").c_str(), 0600);
    }
    ~SaverFolder() {
        // A game the launcher left behind is ended here, so it holds up nothing; only while the
        // id is still the fake game's own.
        if (const int game = GameId(); game > 0) {
            std::ifstream commandLine("/proc/" + std::to_string(game) + "/cmdline");
            std::string text((std::istreambuf_iterator<char>(commandLine)), std::istreambuf_iterator<char>());
            if (text.find(Game()) != std::string::npos) kill(game, SIGKILL);
        }
        if (!_path.empty()) fs::remove_all(_path);
    }
    bool IsMade() const { return !_path.empty(); }
    std::string Launcher() const { return _path + "/Corvala Dovra Screensaver.scr"; }
    std::string Game() const { return _path + "/ssr"; }
    // The fake game's process id once it has started, else 0.
    int GameId() const {
        std::ifstream started(_path + "/started");
        int id = 0;
        started >> id;
        return id;
    }

private:
    std::string _path;
};

struct Round {
    double preview = 0;
    double end = 0;
};

// One run of the launcher into a fresh window of the host; false (said why) when it fails.
bool RunRound(XHost& host, Round& round) {
    SaverFolder folder;
    if (!folder.IsMade()) return false;
    const unsigned long window = host.MakeWindow(640, 480);
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", window);

    const double start = Now();
    const pid_t launcher = fork();
    if (launcher == 0) {
        unsetenv("XSCREENSAVER_WINDOW");
        const std::string program = folder.Launcher();
        execl(program.c_str(), program.c_str(), "-window-id", id, static_cast<char*>(nullptr));
        _exit(127);
    }
    bool ok = launcher > 0;
    while (ok && PreviewShare(host.Read(window)) <= 0.95) ok = Now() - start < kGiveUpSeconds;
    round.preview = Now() - start;
    if (!ok) std::fprintf(stderr, "no preview in the host's window\n");

    // The termination comes once the game runs, when the launcher has the most to end.
    int game = 0;
    while (ok && (game = folder.GameId()) == 0) {
        SleepMs(1);
        ok = Now() - start < kGiveUpSeconds;
        if (!ok) std::fprintf(stderr, "the game did not start\n");
    }

    int status = 0;
    if (launcher > 0) {
        const double sent = Now();
        kill(launcher, SIGTERM);
        waitpid(launcher, &status, 0);
        round.end = Now() - sent;
    }
    if (ok && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        std::fprintf(stderr, "the launcher ended with status %d\n", status);
        ok = false;
    }
    if (ok && (kill(game, 0) == 0 || errno != ESRCH)) {
        std::fprintf(stderr, "the launcher left its game running\n");
        ok = false;
    }
    host.Destroy(window);
    return ok;
}

}  // namespace

int main() {
    if (!benchsupport::EnsureDisplay()) return 1;
    XHost host;
    if (!host.IsOpen()) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    double preview = 1e9, end = 1e9;
    for (int i = 0; i < kRounds; ++i) {
        Round round;
        if (!RunRound(host, round)) return 1;
        std::printf("round %d: preview %.3f s, end %.3f s\n", i + 1, round.preview, round.end);
        preview = std::min(preview, round.preview);
        end = std::min(end, round.end);
    }
    std::printf("value saver-preview: %.3f s\n", preview);
    std::printf("value saver-end: %.3f s\n", end);
    return 0;
}
