#include "platform/system/HostedRun.h"

#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <unistd.h>

namespace platform {

namespace {

void EndNow(int) { _exit(0); }

}  // namespace

void EndAtOnceOnTermination() {
    struct sigaction action {};
    action.sa_handler = &EndNow;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool EndWithParent(const std::string& parentId) {
    if (parentId.empty() || parentId.size() > 9 || parentId.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long expected = std::strtol(parentId.c_str(), nullptr, 10);
    if (expected <= 1) return false;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A parent that died before the request was made sent nothing: the program has a new parent.
    return getppid() == pid_t(expected);
}

}  // namespace platform
