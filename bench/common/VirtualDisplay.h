#pragma once
// A benchmark that needs an X server runs on a virtual one of its own when there is no display.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace benchsupport {

// Runs this program again inside a virtual X server when there is no display; returns only when
// that cannot be done (false) or is not needed (true).
inline bool EnsureDisplay() {
    namespace fs = std::filesystem;
    if (std::getenv("DISPLAY") || std::getenv("CD_BENCH_IN_XVFB") != nullptr) return true;
    setenv("CD_BENCH_IN_XVFB", "1", 1);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const char* xvfb[] = {"xvfb-run", "-a", "-s", "-screen 0 1024x768x24", self.c_str(), nullptr};
    execvp(xvfb[0], const_cast<char* const*>(xvfb));
    std::fprintf(stderr, "no display, and xvfb-run cannot be started\n");
    return false;
}

}  // namespace benchsupport
