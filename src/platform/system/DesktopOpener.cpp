#include "platform/system/DesktopOpener.h"

#include "platform/files/Files.h"
#include "platform/system/Process.h"

#include <utility>

namespace platform {

namespace {

DesktopOpener& Opener() {
    static DesktopOpener opener;
    return opener;
}

// xdg-open may run the handler in the foreground until it closes (a browser started fresh), so
// the wait is short: a quick failure (no handler) is still seen, a long-running success is not
// waited for.
const int kOpenWaitMilliseconds = 1500;

// The file's name as the opener must get it: resolved, and absolute.
std::string AbsoluteFileName(const std::string& path) {
    std::string resolved = ResolvePath(path);
    // The opener resolves relative names against its own idea of the folder; give it ours.
    if (!resolved.empty() && resolved[0] != '/') {
        std::string cwd = GetWorkingDirectory();
        // Never let a name be taken for one of the opener's options.
        resolved = (cwd.empty() ? std::string(".") : cwd) + "/" + resolved;
    }
    return resolved;
}

// A scheme of two or more characters before the colon ("https:", "mailto:"); a drive letter
// ("C:") or a plain name is a file.
bool IsWebAddress(const std::string& target) {
    const size_t colon = target.find(':');
    if (colon == std::string::npos || colon < 2) return false;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(target[0])) return false;
    for (size_t i = 1; i < colon; ++i) {
        const char c = target[i];
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

// Openers of links still running: the program's id and the target it was given.
struct RunningLink {
    int id;
    std::string target;
};

std::vector<RunningLink>& RunningLinks() {
    static std::vector<RunningLink> links;
    return links;
}

}  // namespace

bool OpenWithDesktop(const std::string& path) {
    if (Opener()) return Opener()(path);
    SpawnResult r = SpawnProcess({"xdg-open", AbsoluteFileName(path)}, kOpenWaitMilliseconds);
    return r == SpawnResult::ExitedWithZero || r == SpawnResult::StillRunning;
}

bool OpenLinkWithDesktop(const std::string& target) {
    if (Opener()) return Opener()(target);
    const int id = StartProcess({"xdg-open", IsWebAddress(target) ? target : AbsoluteFileName(target)});
    if (id == 0) return false;
    RunningLinks().push_back(RunningLink{id, target});
    return true;
}

std::vector<std::string> CollectFailedLinks() {
    std::vector<std::string> failed;
    std::vector<RunningLink>& links = RunningLinks();
    for (size_t i = 0; i < links.size();) {
        const SpawnResult r = PollProcess(links[i].id);
        if (r == SpawnResult::StillRunning) {
            ++i;
            continue;
        }
        if (r != SpawnResult::ExitedWithZero) failed.push_back(links[i].target);
        links.erase(links.begin() + static_cast<long>(i));
    }
    return failed;
}

void SetDesktopOpener(DesktopOpener opener) { Opener() = std::move(opener); }

}  // namespace platform
