#pragma once
// The whole program run in a child process on a small game folder made by the test: start-up,
// the splash loop, the start file with its load-screen steps, the frame loop and shutdown. The
// child's own hooks (a script function or two, a controller in the frame loop) steer the run and
// note what they saw in a file; the parent checks that file, the log, the storage file and what
// the child wrote to standard error.
#include "platform/window/CloseRequest.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// What the child does.
struct Plan {
    int stopAfterFrames = 5;
    float timeScale = 1.0f;
    int deactivateAtFrame = -1;  // then a SIGTERM arrives while the loop waits for messages
    int hangUpAtFrame = -1;      // a SIGHUP arrives (a closed terminal)
    double closeGraceSeconds =
        windowing::kCloseGraceSeconds;  // how long the main thread may stand still after a close signal
    double writeDelaySeconds = 0;       // every file the store writes waits this long, as on a slow disk
    int screensaverKeyAtFrame = -1;
    bool realClock = false;          // the frame clock runs on its own instead of 50 ms a frame
    bool frozenScriptClock = false;  // the script watchdog's clock stands still: no call runs out of time
    // The first frame notes whether log.htm (in the game folder) holds this text by then.
    std::string logTextAtFirstFrame;
    // Environment of the child beyond the fixture's own: name, value (nullptr: unset).
    std::vector<std::pair<std::string, const char*>> environment;
    // What the password database says the user's home folder is ("" : none).
    const char* accountHome = nullptr;
};

extern Plan plan;

// One line in the notes file the parent reads.
void Note(const std::string& line);

bool Has(const std::string& text, const std::string& part);

extern const char* const kSettings;
extern const char* const kStorageDefault;

class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Runs the program in a child in the game folder; the exit code, -2 when a signal ended it,
    // or -1 when it hung. The child's standard error is kept in stderr.txt (and shown here too).
    int Run(const std::vector<std::string>& extraArguments = {});

    std::string Read(const std::string& name) { return _dir.Read(name); }

    TempDir _dir;

private:
    [[noreturn]] void RunChild(const std::vector<std::string>& extraArguments);
};
