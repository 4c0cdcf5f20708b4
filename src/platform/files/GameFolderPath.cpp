#include "platform/files/GameFolderPath.h"

#include "platform/files/Files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <vector>

namespace platform {

namespace {

const char* const kClimbsOut = "climbs out of the game's folder with \"..\"";

std::vector<std::string>& AddedFolders() {
    static std::vector<std::string> folders;
    return folders;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The components of an absolute path with "." and ".." worked out ("/" has none); ".." at the
// root stays there, as the system reads it.
std::vector<std::string> AbsoluteComponents(const std::string& path) {
    std::vector<std::string> components;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string component = path.substr(start, end - start);
        if (component == "..") {
            if (!components.empty()) components.pop_back();
        } else if (!component.empty() && component != ".") {
            components.push_back(component);
        }
        start = end + 1;
    }
    return components;
}

bool IsWithin(const std::vector<std::string>& path, const std::string& folder) {
    const std::vector<std::string> root = AbsoluteComponents(folder);
    return path.size() >= root.size() && std::equal(root.begin(), root.end(), path.begin());
}

// Absolute: an added folder (a folder of frames may be named so) or inside one, compared as written.
bool IsInsideAddedFolder(const std::string& path) {
    const std::vector<std::string> components = AbsoluteComponents(path);
    for (const std::string& folder : AddedFolders())
        if (IsWithin(components, folder)) return true;
    return false;
}

// The answer for a path as written: empty when it stays inside, else why not.
std::string Refusal(const std::string& path) {
    std::string name = path;
    for (char& c : name)
        if (c == '\\') c = '/';
    // A network name; never a folder here.
    if (name.size() >= 2 && name[0] == '/' && name[1] == '/') return "is absolute";
    if (!name.empty() && name[0] == '/') return IsInsideAddedFolder(name) ? std::string() : "is absolute";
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
            if (--depth < 0) return kClimbsOut;
        } else if (!component.empty() && component != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return std::string();
}

// The real place of a path: every symbolic link of it followed. A tail that does not exist yet
// (a file about to be made) is kept as written below the real place of the part that exists. A
// link that leads nowhere cannot be placed: "" then.
std::string RealPlace(const std::string& path) {
    std::string head = path.empty() ? std::string(".") : path;
    std::string tail;
    for (;;) {
        char real[PATH_MAX];
        if (::realpath(head.c_str(), real) != nullptr) return std::string(real) + tail;
        struct stat info;
        // The name is there but cannot be followed: a broken link or a loop of links.
        if (::lstat(head.c_str(), &info) == 0) return std::string();
        const size_t slash = head.rfind('/');
        if (slash == std::string::npos) {
            tail = "/" + head + tail;
            head = ".";
        } else if (slash == 0) {
            return head + tail;  // nothing of it exists: the path as written
        } else {
            tail = head.substr(slash) + tail;
            head = head.substr(0, slash);
        }
    }
}

// The folders a name may really lie in: the working folder and the added ones, each at its real place.
bool IsRealPlaceInside(const std::string& place) {
    std::vector<std::string> roots{RealPlace(".")};
    for (const std::string& folder : AddedFolders()) roots.push_back(RealPlace(folder));
    const std::vector<std::string> components = AbsoluteComponents(place);
    for (const std::string& root : roots)
        if (!root.empty() && IsWithin(components, root)) return true;
    return false;
}

}  // namespace

bool ResolveInsideGameFolder(const std::string& path, std::string& resolved, std::string& refusal) {
    refusal = Refusal(path);
    if (refusal.empty()) {
        resolved = ResolvePath(path);
        // The text stays inside; a symbolic link on the way may still lead out, and a file read or
        // written through it would lie wherever the link says.
        const std::string place = RealPlace(resolved);
        if (place.empty())
            refusal = "names a symbolic link that leads nowhere";
        else if (!IsRealPlaceInside(place))
            refusal = "leads out of the game's folder through a symbolic link (to " + place + ")";
        if (refusal.empty()) return true;
    }
    resolved.clear();
    return false;
}

std::string RealPlaceOf(const std::string& path) { return RealPlace(ResolvePath(path)); }

bool IsInsideFolder(const std::string& path, const std::string& folder, std::string& place) {
    place = RealPlace(ResolvePath(path));
    const std::string root = RealPlace(ResolvePath(folder.empty() ? std::string(".") : folder));
    return !place.empty() && !root.empty() && IsWithin(AbsoluteComponents(place), root);
}

void AddGameFolder(const std::string& absoluteFolder) { AddedFolders().push_back(absoluteFolder); }

void RemoveGameFolder(const std::string& absoluteFolder) {
    std::vector<std::string>& folders = AddedFolders();
    const auto found = std::find(folders.begin(), folders.end(), absoluteFolder);
    if (found != folders.end()) folders.erase(found);
}

}  // namespace platform
