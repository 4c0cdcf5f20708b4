/*
 * Provides the test fixtures. SaverFolder lays out a temporary screensaver folder holding a copied
 * launcher and a fake "ssr" shell script that records what it was given and then blocks on the
 * pipe "release". LauncherProcess forks and execs a program with a changed environment and with
 * standard error sent to a file. The wait status is cached once the child is reaped, so
 * WaitForEnd, IsRunning and EndedWithZero can be called any number of times afterwards.
 */
#include "screensaver/LauncherProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void SleepMs(int ms) {
    // Callers pass small values such as 2 or 5; a ms of 1000 or more would give nanosleep a
    // nanosecond field it rejects.
    const timespec t{0, ms * 1000000L};
    nanosleep(&t, nullptr);
}

}  // namespace

SaverFolder::SaverFolder() {
    std::filesystem::copy_file(CD_LAUNCHER, Launcher());
    // The id is written to started.part and then renamed, so anyone who sees "started" reads a
    // complete id.
    const std::string script = _dir.Write("ssr", "#!/bin/sh\n"
                                                 "printf '%s\\n' \"$@\" > args\n"
                                                 "pwd > cwd\n"
                                                 "env > env\n"
                                                 "[ -f ignore-term ] && trap '' TERM\n"
                                                 "echo $$ > started.part && mv started.part started\n"
                                                 "read line < release\n"
                                                 "echo ended > ended\n"
                                                 "[ -f exit-status ] && exit \"$(cat exit-status)\"\n"
                                                 "exit 0\n");
    chmod(script.c_str(), 0755);
    // Opening this pipe blocks on each side until the other side opens it, which is what holds the
    // fake game at its read.
    mkfifo(_dir.File("release").c_str(), 0600);
}

SaverFolder::~SaverFolder() {
    const int game = Has("started") ? std::atoi(Read("started").c_str()) : 0;
    if (game <= 0) return;
    // Only while the id is still the fake's own.
    std::ifstream commandLine("/proc/" + std::to_string(game) + "/cmdline");
    std::string text((std::istreambuf_iterator<char>(commandLine)), std::istreambuf_iterator<char>());
    // A pid can be reused once the game is reaped; checking the command line keeps an unrelated
    // process from being killed.
    if (text.find(_dir.File("ssr")) != std::string::npos) kill(game, SIGKILL);
}

bool SaverFolder::Has(const std::string& name) const { return access(_dir.File(name).c_str(), F_OK) == 0; }

void SaverFolder::ReleaseGame() const {
    // Blocks until the fake game opens the pipe to read, so this returns only once the game is
    // waiting for its line.
    const int fd = open(_dir.File("release").c_str(), O_WRONLY);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t written = write(fd, "go\n", 3);
    close(fd);
}

int SaverFolder::WaitForGame() const {
    // Polls every 5 ms, for 60000 ms in all.
    for (int waited = 0; waited < 60000 && !Has("started"); waited += 5) SleepMs(5);
    return Has("started") ? std::atoi(Read("started").c_str()) : 0;
}

LauncherProcess::LauncherProcess(const std::string& program, const std::vector<std::string>& arguments,
    const std::map<std::string, std::string>& environment, const std::string& errorFile,
    const std::string& workingFolder) {
    _pid = fork();
    if (_pid != 0) return;
    // Status 126 for a bad folder keeps it apart from the 127 of a failed exec.
    if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0) _exit(126);
    for (const auto& variable : environment) {
        if (variable.second.empty())
            unsetenv(variable.first.c_str());
        else
            setenv(variable.first.c_str(), variable.second.c_str(), 1);
    }
    const int error = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // If the file cannot be opened, the child keeps the inherited standard error.
    if (error >= 0) dup2(error, 2);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

LauncherProcess::~LauncherProcess() {
    int status = 0;
    if (_pid > 0 && !WaitForEnd(0, &status)) {
        kill(_pid, SIGKILL);
        waitpid(_pid, &status, 0);
    }
}

bool LauncherProcess::WaitForEnd(int limitMs, int* status) {
    // A limit of 0 checks once without sleeping. Once _ended is set, the cached status is returned
    // without calling waitpid on an already reaped pid.
    for (int waited = 0; !_ended && _pid > 0; waited += 2) {
        if (waitpid(_pid, &_status, WNOHANG) == _pid) {
            _ended = true;
            break;
        }
        if (waited >= limitMs) return false;
        SleepMs(2);
    }
    *status = _status;
    return true;
}

bool LauncherProcess::EndedWithZero(int limitMs) {
    int status = 0;
    return WaitForEnd(limitMs, &status) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool LauncherProcess::IsRunning() {
    int status = 0;
    return !WaitForEnd(0, &status);
}

std::map<std::string, std::string> WithoutLeakCheckAtExit(std::map<std::string, std::string> environment) {
    // A later option overrides an earlier one: the caller's other options stand.
    const char* options = std::getenv("ASAN_OPTIONS");
    // For example, "abort_on_error=1" becomes "abort_on_error=1:detect_leaks=0".
    environment["ASAN_OPTIONS"] =
        (options != nullptr && *options != '\0' ? std::string(options) + ":" : "") + "detect_leaks=0";
    return environment;
}

// Signal 0 only tests whether the process exists. A zombie still exists, so an unreaped process
// counts as not gone.
bool ProcessIsGone(int pid) { return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH; }
