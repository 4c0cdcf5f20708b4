#include "platform/files/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

char FoldCase(char c) { return ('A' <= c && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualFolded(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

bool Exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// The entry of folder whose name equals name case-insensitively; prefers no particular one when
// several differ only in case, but listing order is fixed by sorting so the choice is stable.
bool FindFolded(const std::string& folder, const std::string& name, std::string& found) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return false;
    std::vector<std::string> matches;
    while (dirent* entry = ::readdir(dir)) {
        std::string candidate = entry->d_name;
        if (EqualFolded(candidate, name)) matches.push_back(candidate);
    }
    ::closedir(dir);
    if (matches.empty()) return false;
    std::sort(matches.begin(), matches.end());
    found = matches.front();
    return true;
}

bool LessFolded(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(FoldCase(a[i]));
        unsigned char y = static_cast<unsigned char>(FoldCase(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

// Splits a resolved pattern into its folder part (with the trailing slash, or empty) and the name part.
void SplitFolder(const std::string& path, std::string& folder, std::string& name) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder.clear();
        name = path;
    } else {
        folder = path.substr(0, slash + 1);
        name = path.substr(slash + 1);
    }
}

bool MatchFrom(const char* p, const char* n) {
    // Iterative '*' matching with one back-tracking point: linear in practice.
    const char* starP = nullptr;
    const char* starN = nullptr;
    while (*n) {
        if (*p == '*') {
            starP = ++p;
            starN = n;
        } else if (*p == '?' || (*p && FoldCase(*p) == FoldCase(*n))) {
            ++p;
            ++n;
        } else if (starP) {
            p = starP;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (*p == '*') ++p;
    return *p == 0;
}

// fopen of a path already resolved, for a regular file only (see OpenFile); extraFlags adds to
// the open's flags (O_NOFOLLOW).
FILE* OpenRegularFile(const std::string& resolved, const char* mode, int extraFlags) {
    const std::string how = mode != nullptr ? mode : "";
    const bool update = how.find('+') != std::string::npos;
    int flags = update ? O_RDWR : O_RDONLY;
    if (!how.empty() && how[0] == 'w') flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
    if (!how.empty() && how[0] == 'a') flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
    // Opened without waiting, and looked at before anything is read: a named pipe would block
    // the open or the first read until some other program wrote to it, and a device may never
    // end. Only a regular file is a file of the game's.
    const int fd = ::open(resolved.c_str(), flags | extraFlags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : kNotRegularFile;
        ::close(fd);
        errno = error;
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* file = ::fdopen(fd, mode);
    if (file == nullptr) ::close(fd);
    return file;
}

}  // namespace

std::string ResolvePath(const std::string& path) {
    std::string converted = path;
    std::replace(converted.begin(), converted.end(), '\\', '/');
    if (converted.empty() || Exists(converted)) return converted;

    // Walk the components; only the ones missing as written are looked up.
    std::string resolved;
    size_t start = 0;
    if (converted[0] == '/') {
        resolved = "/";
        start = 1;
    }
    bool lookUp = true;  // once a component is missing altogether, the rest cannot exist
    while (start <= converted.size()) {
        size_t slash = converted.find('/', start);
        size_t end = slash == std::string::npos ? converted.size() : slash;
        std::string component = converted.substr(start, end - start);
        if (!component.empty() && component != "." && component != ".." && lookUp) {
            std::string candidate = resolved + component;
            if (!Exists(candidate)) {
                std::string found;
                if (FindFolded(resolved.empty() ? "." : resolved, component, found))
                    component = found;
                else
                    lookUp = false;
            }
        }
        resolved += component;
        if (slash == std::string::npos) break;
        resolved += '/';
        start = slash + 1;
    }
    return resolved;
}

FILE* OpenFile(const std::string& path, const char* mode) { return OpenRegularFile(ResolvePath(path), mode, 0); }

FILE* OpenFileNoFollow(const std::string& path, const char* mode) {
    return OpenRegularFile(ResolvePath(path), mode, O_NOFOLLOW);
}

EntryKind KindOfEntry(const std::string& path) {
    struct stat info;
    if (::lstat(ResolvePath(path).c_str(), &info) != 0) return EntryKind::Missing;
    if (S_ISLNK(info.st_mode)) return EntryKind::Link;
    if (S_ISDIR(info.st_mode)) return EntryKind::Folder;
    return S_ISREG(info.st_mode) ? EntryKind::RegularFile : EntryKind::Other;
}

bool RenameToFreeName(const std::string& from, const std::string& to) {
    const std::string source = ResolvePath(from);
    const std::string target = ResolvePath(to);
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace rename: a second name, which is never made over an
    // existing one, then the first name removed.
    if (::link(source.c_str(), target.c_str()) != 0) return false;
    return ::unlink(source.c_str()) == 0;
}

bool IsReadableFile(const std::string& path) {
    std::string resolved = ResolvePath(path);
    struct stat info;
    if (::stat(resolved.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    return ::access(resolved.c_str(), R_OK) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat info;
    return ::stat(ResolvePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateDirectories(const std::string& path) {
    std::string resolved = ResolvePath(path);
    for (size_t slash = resolved.find('/', 1);; slash = resolved.find('/', slash + 1)) {
        std::string prefix = resolved.substr(0, slash);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    return IsDirectory(resolved);
}

bool RemoveFile(const std::string& path) {
    std::string resolved = ResolvePath(path);
    return ::unlink(resolved.c_str()) == 0 || errno == ENOENT;
}

bool MatchWildcard(const std::string& pattern, const std::string& name) {
    // "*.*" is everything on Windows, names without a dot included.
    if (pattern == "*.*") return true;
    return MatchFrom(pattern.c_str(), name.c_str());
}

ListResult ListDirectory(const std::string& pattern, std::vector<DirectoryEntry>& entries) {
    entries.clear();
    std::string folder, namePattern;
    SplitFolder(ResolvePath(pattern), folder, namePattern);
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return ListResult::FolderMissing;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (!MatchWildcard(namePattern, name)) continue;
        DirectoryEntry result;
        result.name = name;
        struct stat info;
        bool isFolder = ::stat((folder + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        result.attributes = isFolder ? DirectoryEntry::ATTRIBUTE_DIRECTORY : DirectoryEntry::ATTRIBUTE_ARCHIVE;
        if (name[0] == '.' && name != "." && name != "..") result.attributes |= DirectoryEntry::ATTRIBUTE_HIDDEN;
        entries.push_back(result);
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(),
        [](const DirectoryEntry& a, const DirectoryEntry& b) { return LessFolded(a.name, b.name); });
    return ListResult::Listed;
}

}  // namespace platform
