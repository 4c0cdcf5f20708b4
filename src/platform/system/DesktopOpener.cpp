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

}  // namespace

bool OpenWithDesktop(const std::string& path) {
    if (Opener()) return Opener()(path);
    std::string resolved = ResolvePath(path);
    // The opener resolves relative names against its own idea of the folder; give it ours.
    if (!resolved.empty() && resolved[0] != '/') {
        std::string cwd = GetWorkingDirectory();
        // Never let a name be taken for one of the opener's options.
        resolved = (cwd.empty() ? std::string(".") : cwd) + "/" + resolved;
    }
    SpawnResult r = SpawnProcess({"xdg-open", resolved}, kOpenWaitMilliseconds);
    return r == SpawnResult::ExitedWithZero || r == SpawnResult::StillRunning;
}

void SetDesktopOpener(DesktopOpener opener) { Opener() = std::move(opener); }

}  // namespace platform
