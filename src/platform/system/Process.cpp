#include "platform/system/Process.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

std::vector<std::string>& Arguments() {
    static std::vector<std::string> arguments;
    return arguments;
}

// Children left running by an earlier call, reaped when they have ended.
std::vector<pid_t>& RunningChildren() {
    static std::vector<pid_t> children;
    return children;
}

void ReapEndedChildren() {
    std::vector<pid_t>& children = RunningChildren();
    for (size_t i = 0; i < children.size();) {
        int status = 0;
        pid_t r = waitpid(children[i], &status, WNOHANG);
        if (r == children[i] || (r < 0 && errno == ECHILD)) {
            children.erase(children.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

void SleepMilliseconds(int ms) {
    timespec t{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

}  // namespace

void SetProcessArguments(int argc, const char* const* argv) {
    std::vector<std::string>& arguments = Arguments();
    arguments.clear();
    for (int i = 0; i < argc && argv != nullptr && argv[i] != nullptr; ++i) arguments.push_back(argv[i]);
}

const std::vector<std::string>& GetProcessArguments() { return Arguments(); }

std::string GetWorkingDirectory() {
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE || buffer.size() > (1u << 20)) return std::string();
        buffer.resize(buffer.size() * 2);
    }
    std::string path = buffer.data();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

namespace {

// Starts argv[0] from PATH (or the program at path, when given) with exactly these arguments,
// in workingFolder when one is given; 0 when it cannot be started.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& path = std::string(),
    const std::string& workingFolder = std::string()) {
    if (argv.empty() || argv[0].empty()) return 0;
    std::vector<char*> pointers;
    for (const std::string& a : argv) pointers.push_back(const_cast<char*>(a.c_str()));
    pointers.push_back(nullptr);
    // The started program (a browser that outlives the game) must not keep the game's files
    // open: the single-instance lock would stay held after the game ends.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    // Signals the caller blocks (to wait for them) must reach the program as usual, and so must a
    // broken pipe, which the game ignores for itself.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &brokenPipe);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int spawned = path.empty()
                            ? posix_spawnp(&pid, argv[0].c_str(), &actions, &attributes, pointers.data(), environ)
                            : posix_spawn(&pid, path.c_str(), &actions, &attributes, pointers.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : 0;
}

// One look at the child without waiting; StillRunning while it runs.
SpawnResult Poll(pid_t pid) {
    int status = 0;
    pid_t r;
    do {
        r = waitpid(pid, &status, WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == 0) return SpawnResult::StillRunning;
    if (r != pid) return SpawnResult::ExitedWithError;
    // glibc reports a program it could not run as exit status 127 of the child.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return SpawnResult::NotStarted;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? SpawnResult::ExitedWithZero : SpawnResult::ExitedWithError;
}

}  // namespace

SpawnResult SpawnProcess(const std::vector<std::string>& argv, int waitMilliseconds) {
    ReapEndedChildren();
    const pid_t pid = Spawn(argv);
    if (pid == 0) return SpawnResult::NotStarted;
    const int step = 10;
    for (int waited = 0;; waited += step) {
        const SpawnResult result = Poll(pid);
        if (result != SpawnResult::StillRunning) return result;
        if (waited >= waitMilliseconds) break;
        SleepMilliseconds(step);
    }
    RunningChildren().push_back(pid);
    return SpawnResult::StillRunning;
}

int StartProcess(const std::vector<std::string>& argv) { return static_cast<int>(Spawn(argv)); }

int StartProgram(const std::string& path, const std::vector<std::string>& arguments, const std::string& workingFolder) {
    if (path.empty()) return 0;
    std::vector<std::string> argv{path};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return static_cast<int>(Spawn(argv, path, workingFolder));
}

SpawnResult PollProcess(int id) {
    if (id <= 0) return SpawnResult::NotStarted;
    return Poll(static_cast<pid_t>(id));
}

}  // namespace platform
