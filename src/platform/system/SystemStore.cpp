/*
 * Works out where the system store's files live: a folder set by SetSystemStoreFolder wins, else
 * corvala-dovra/system under the configuration home. Profile paths keep only their bare name
 * there.
 */
#include "platform/system/SystemStore.h"

#include "platform/files/UserFolders.h"

namespace platform {

namespace {

std::string& FolderOverride() {
    static std::string folder;
    return folder;
}

}  // namespace

std::string GetSystemStoreFolder() {
    if (!FolderOverride().empty()) return FolderOverride();
    std::string config = ConfigHomeFolder();
    // Without HOME either there is no user folder: the working folder keeps the files.
    return (config.empty() ? std::string(".") : config) + "/corvala-dovra/system";
}

void SetSystemStoreFolder(const std::string& folder) { FolderOverride() = folder; }

std::string SystemProfilePath(const std::string& fileName) {
    std::string name = fileName;
    // Both slash kinds count, so "a\system.ini" and "a/system.ini" both become "system.ini".
    size_t separator = name.find_last_of("/\\");
    if (separator != std::string::npos) name = name.substr(separator + 1);
    return GetSystemStoreFolder() + "/" + name;
}

// A carriage return counts as well as a newline, since either would split the stored line.
bool IsStorableText(const std::string& text) { return text.find_first_of("\r\n") == std::string::npos; }

}  // namespace platform
