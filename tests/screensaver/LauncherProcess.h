#pragma once
#include "support/TempDir.h"

#include <map>
#include <string>
#include <vector>

// The screensaver's folder as an installation lays it out, in a temporary folder: the launcher
// (a copy: it finds its folder through /proc/self/exe) and "ssr", here a fake game (a shell
// script) that records its arguments, working folder, environment and process id in the folder
// and then waits until something is written into the pipe "release". With "ignore-term" in the
// folder it ignores terminations; with "exit-status" it ends with the status written there.
class SaverFolder {
public:
    SaverFolder();
    // A fake game the launcher left behind (a fault) is killed, so it holds up nothing.
    ~SaverFolder();
    const std::string& Path() const { return _dir.Path(); }
    std::string File(const std::string& name) const { return _dir.File(name); }
    std::string Read(const std::string& name) const { return _dir.Read(name); }
    bool Has(const std::string& name) const;
    std::string Launcher() const { return _dir.File("Corvala Dovra Screensaver.scr"); }
    // Writes the file the fake game reads from the pipe; it ends then.
    void ReleaseGame() const;
    void MakeGameIgnoreTerminations() const { _dir.Write("ignore-term", ""); }
    // Once released, the fake game ends with this status.
    void MakeGameEndWith(int status) const { _dir.Write("exit-status", std::to_string(status)); }
    // Waits (up to a limit far beyond a busy machine's needs) for the fake game to have started;
    // its process id, or 0.
    int WaitForGame() const;

private:
    TempDir _dir;
};

// The launcher (or any program) run as a host runs it: its own arguments, the environment with
// these changes (an empty value removes the variable), standard error into a file; in the working
// folder given ("": this program's).
class LauncherProcess {
public:
    LauncherProcess(const std::string& program, const std::vector<std::string>& arguments,
        const std::map<std::string, std::string>& environment, const std::string& errorFile,
        const std::string& workingFolder = "");
    ~LauncherProcess();
    int Id() const { return _pid; }
    // Waits up to limitMs for the end; true when it ended, its wait status in *status.
    bool WaitForEnd(int limitMs, int* status);
    bool IsRunning();
    // The process ended and reaped, with status 0 (not a signal).
    bool EndedWithZero(int limitMs);

private:
    int _pid = 0;
    bool _ended = false;
    int _status = 0;
};

// The environment with the leak check at exit left out, for a run ended as a host ends it. A
// sanitized build checks for leaks after the program's own end, which takes seconds on a busy
// machine and which no host waits for: the launcher's exit is what a host awaits. One run of each
// kind keeps the check.
std::map<std::string, std::string> WithoutLeakCheckAtExit(std::map<std::string, std::string> environment);

// True when the process is gone (no zombie either: someone reaped it).
bool ProcessIsGone(int pid);
