#pragma once
#include <string>
#include <vector>

namespace platform {

// Catches a termination (SIGTERM), an interrupt (SIGINT) and a hang-up (SIGHUP) for the object's
// life, so that a program that waits for another can pass the request on instead of dying and
// leaving the other behind. One at a time; the previous handlers come back when it goes.
class TerminationWatch {
public:
    TerminationWatch();
    ~TerminationWatch();
    TerminationWatch(const TerminationWatch&) = delete;
    TerminationWatch& operator=(const TerminationWatch&) = delete;

    // True once one of the signals has arrived.
    bool IsRequested() const;
    // Waits up to milliseconds for a request; true when one has arrived.
    bool WaitForRequest(int milliseconds) const;
};

// A program this one starts and answers for: it is ended (and reaped) before this one ends.
class ChildProgram {
public:
    ChildProgram() = default;
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // StartProgram's terms; false when it could not be started.
    bool Start(const std::string& path, const std::vector<std::string>& arguments, const std::string& workingFolder);
    int Id() const { return _id; }
    // The wait status (waitpid's) of the program that ended last; 0 before one has.
    int ExitStatus() const { return _status; }
    bool IsRunning() const { return _id > 0; }

    // Waits until the program ends or the watch sees a request; true when the program has ended
    // (it is reaped then).
    bool WaitUntilEndedOrRequested(const TerminationWatch& watch);
    // Asks the program to end (SIGTERM), gives it graceMilliseconds, then kills it (SIGKILL) and
    // reaps it. Does nothing when it has already ended.
    void End(int graceMilliseconds);

private:
    // True when the program has ended (and is reaped); waits up to milliseconds for that.
    bool WaitForEnd(int milliseconds);

    int _id = 0;
    int _status = 0;
};

}  // namespace platform
