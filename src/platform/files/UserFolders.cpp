/*
 * Works out the per-user folders from the environment, falling back to paths under the home
 * folder. HomeFolder takes $HOME, or else asks the account lookup, which is the password database
 * unless SetAccountHomeLookup swapped it. Every fallback goes through Home and so through
 * HomeFolder. The data, config and documents folders each try their XDG variable first; documents
 * also reads user-dirs.dirs under the config folder before settling for $HOME/Documents. The
 * lookup pointer is the only shared state.
 */
#include "platform/files/UserFolders.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// The XDG rules: an unset, empty or relative value is as good as no value.
std::string AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    // An empty value fails here too, since its first character is the terminating null.
    if (!value || value[0] != '/') return std::string();
    return value;
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string AccountHomeFromPasswordDatabase() {
    // A failed call, including one whose buffer is too small for the entry, or a missing entry
    // gives an empty home.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return std::string();
    return found->pw_dir;
}

// Replaced by SetAccountHomeLookup; HomeFolder calls it only when $HOME is of no use.
AccountHomeLookup accountHomeLookup = &AccountHomeFromPasswordDatabase;

std::string Home() { return HomeFolder(); }

std::string UnderHome(const char* rest) {
    std::string home = Home();
    // With no home the result is empty rather than just rest, which would be a folder at the root
    // such as "/.config".
    return home.empty() ? std::string() : home + rest;
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" in user-dirs.dirs: a quoted value, either absolute or
// starting with $HOME.
std::string DocumentsFromUserDirs() {
    std::string config = ConfigHomeFolder();
    if (config.empty()) return std::string();
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(" \t");
        // Leading blanks are skipped; comment lines and other keys do not match and are passed
        // over.
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        // With home "/home/u", "$HOME/Documents" becomes "/home/u/Documents".
        if (value.compare(0, 5, "$HOME") == 0) {
            std::string home = Home();
            // This line is skipped, but a later line may still give an absolute value.
            if (home.empty()) continue;
            value = home + value.substr(5);
        }
        // A value that is still relative, such as "Documents", is ignored; the first absolute
        // match wins.
        if (!value.empty() && value[0] == '/') return WithoutTrailingSlash(value);
    }
    return std::string();
}

}  // namespace

std::string HomeFolder() {
    std::string home = WithoutTrailingSlash(AbsoluteVariable("HOME"));
    if (!home.empty()) return home;
    // Without it every per-user folder would be taken relative to the root of the file system.
    home = accountHomeLookup();
    // A relative answer from the lookup is treated as no home at all.
    return home.empty() || home[0] != '/' ? std::string() : WithoutTrailingSlash(home);
}

void SetAccountHomeLookup(AccountHomeLookup lookup) {
    // A nullptr lookup restores the password database lookup.
    accountHomeLookup = lookup ? lookup : &AccountHomeFromPasswordDatabase;
}

std::string DataHomeFolder() {
    std::string value = AbsoluteVariable("XDG_DATA_HOME");
    return value.empty() ? UnderHome("/.local/share") : WithoutTrailingSlash(value);
}

std::string ConfigHomeFolder() {
    std::string value = AbsoluteVariable("XDG_CONFIG_HOME");
    return value.empty() ? UnderHome("/.config") : WithoutTrailingSlash(value);
}

std::string DocumentsFolder() {
    // The environment wins over user-dirs.dirs, which wins over $HOME/Documents.
    std::string value = AbsoluteVariable("XDG_DOCUMENTS_DIR");
    if (!value.empty()) return WithoutTrailingSlash(value);
    value = DocumentsFromUserDirs();
    return value.empty() ? UnderHome("/Documents") : value;
}

}  // namespace platform
