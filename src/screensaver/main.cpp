#include "screensaver/Launcher.h"

#include <csignal>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // A host that closed its end of our standard error learns our status all the same: the
    // line we say there fails instead of ending the launcher.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
    return RunLauncher(arguments);
}
