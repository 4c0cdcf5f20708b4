#include "platform/files/GameFolderPath.h"

#include "platform/files/Files.h"

namespace platform {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The answer for a path as written: empty when it stays inside, else why not.
std::string Refusal(const std::string& path) {
    std::string name = path;
    for (char& c : name)
        if (c == '\\') c = '/';
    if (!name.empty() && name[0] == '/') return "is absolute";
    // Data written on Windows may name a drive; here it would be a folder "C:" in the game's
    // folder, which is not what the author meant either.
    if (name.size() >= 2 && IsLetter(name[0]) && name[1] == ':') return "names a drive";
    int depth = 0;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string component = name.substr(start, end - start);
        if (component == "..") {
            if (--depth < 0) return "climbs out of the game's folder with \"..\"";
        } else if (!component.empty() && component != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return std::string();
}

}  // namespace

bool ResolveInsideGameFolder(const std::string& path, std::string& resolved, std::string& refusal) {
    refusal = Refusal(path);
    if (!refusal.empty()) {
        resolved.clear();
        return false;
    }
    resolved = ResolvePath(path);
    return true;
}

}  // namespace platform
