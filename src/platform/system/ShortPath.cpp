#include "platform/system/ShortPath.h"

#include "platform/files/Files.h"
#include "platform/system/Process.h"

namespace platform {

bool GetShortPath(const std::string& path, std::string& shortPath) {
    if (path.empty()) return false;
    std::string resolved = ResolvePath(path);
    if (!IsReadableFile(resolved)) return false;
    // Other programs (the desktop's screensaver switch) read what is stored from here, so a
    // name relative to our working folder is made absolute.
    if (resolved[0] != '/') {
        const std::string cwd = GetWorkingDirectory();
        if (cwd.empty()) return false;
        resolved = cwd + "/" + (resolved.compare(0, 2, "./") == 0 ? resolved.substr(2) : resolved);
    }
    shortPath = resolved;
    return true;
}

}  // namespace platform
