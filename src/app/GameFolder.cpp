/*
 * Reads the program's own path from /proc/self/exe and, when the installed data folder beside it
 * holds a readable settings.ini, makes that folder the working folder.
 */
#include "app/GameFolder.h"

#include <climits>
#include <unistd.h>

std::string ProgramPath() {
    char path[PATH_MAX + 1];
    const ssize_t length = readlink("/proc/self/exe", path, PATH_MAX);
    return length <= 0 ? std::string() : std::string(path, size_t(length));
}

std::string ProgramFolder() {
    const std::string self = ProgramPath();
    const size_t slash = self.rfind('/');
    // A program directly in the root, such as "/game", yields "" here, as an unreadable path does.
    if (slash == std::string::npos || slash == 0) return "";
    return self.substr(0, slash);
}

std::string EnterInstalledGameFolder(const std::string& programFolder, const std::string& installedFolder) {
    if (programFolder.empty() || installedFolder.empty()) return "";
    const std::string folder = programFolder + "/" + installedFolder;
    if (access((folder + "/settings.ini").c_str(), R_OK) != 0 || chdir(folder.c_str()) != 0) return "";
    return folder;
}
