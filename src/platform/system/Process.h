#pragma once
#include <string>
#include <vector>

namespace platform {

// The program's own arguments (argv[0] first), as the start-up code hands them over; empty until
// then.
void SetProcessArguments(int argc, const char* const* argv);
const std::vector<std::string>& GetProcessArguments();

// The working folder now, with slashes and without a trailing one; empty when it cannot be read.
std::string GetWorkingDirectory();

// What became of a started program within the wait it was given.
enum class SpawnResult {
    NotStarted,  // not found or not executable
    ExitedWithZero,
    ExitedWithError,  // a non-zero status or a signal
    StillRunning,     // left running; it is reaped by a later call
};

// Starts argv[0], looked up in PATH, with exactly these arguments: no shell sees them, so no
// character in them has a meaning. Waits up to waitMilliseconds for it to end.
SpawnResult SpawnProcess(const std::vector<std::string>& argv, int waitMilliseconds);

// Starts argv[0] as SpawnProcess does and returns at once: the started program's id, or 0 when
// it could not be started. Its owner asks PollProcess until it has ended.
int StartProcess(const std::vector<std::string>& argv);
// Starts the program at path itself (no PATH search, no shell) with these arguments after its
// name, in workingFolder (the caller's own when empty), and returns at once: its id, or 0 when it
// could not be started. The program gets the caller's environment as it is at the call.
int StartProgram(const std::string& path, const std::vector<std::string>& arguments, const std::string& workingFolder);

// How a program StartProcess started is doing, without waiting: StillRunning, or how it ended
// (it is reaped then, and its id must not be asked again).
SpawnResult PollProcess(int id);

}  // namespace platform
