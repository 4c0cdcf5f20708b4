/*
 * Forks. The child runs the body, writes the returned text to a file in a temporary folder and
 * exits. The parent polls for the child's end every 50 ms, kills and reaps it at the limit, then
 * reads the file. A missing file reads as "(crashed)".
 */
#include "support/BoundedChild.h"

#include "support/TempDir.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

std::string RunInBoundedChild(const std::function<std::string()>& body, int limitSeconds) {
    TempDir dir;
    const std::string answer = dir.File("answer");
    const pid_t child = fork();
    if (child == 0) {
        const std::string text = body();
        std::ofstream(answer, std::ios::binary) << text;
        // _exit skips the child's destructors, so its copy of the folder is not removed before the
        // parent reads it.
        _exit(0);
    }
    bool ended = false;
    // With the default 120 seconds, this makes 2400 polls.
    for (int i = 0; i < limitSeconds * 20 && !ended; ++i) {
        if (waitpid(child, nullptr, WNOHANG) == child) {
            ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return "(hung)";
    }
    std::ifstream in(answer, std::ios::binary);
    if (!in) return "(crashed)";
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
