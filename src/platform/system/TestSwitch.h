#pragma once
#include <cstdlib>
#include <cstring>

namespace platform {

// True when the program runs under the test suite (CD_TEST=1, set by test.sh and the end-to-end
// run). Whatever would wait for a person or for ever (a message box, a halted thread) gives way
// to a line on standard error and a quick end, so a fault fails the run instead of hanging it.
inline bool IsTestRun() {
    const char* value = std::getenv("CD_TEST");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace platform
