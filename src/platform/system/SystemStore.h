#pragma once
#include <string>

// The stand-in for the system's own settings (registry, system.ini, system parameters): plain
// files in one folder of the user's configuration folder. Every call reads the files afresh and
// every change replaces them whole, so two programs (the game and its screensaver) see each
// other's changes and a crash never leaves a half-written file.
namespace platform {

// $XDG_CONFIG_HOME/corvala-dovra/system unless a folder was set.
std::string GetSystemStoreFolder();
// Tests point the store at a temporary folder; an empty folder restores the default.
void SetSystemStoreFolder(const std::string& folder);

// The file that stands for a profile file of the system folder ("system.ini"): its bare name in
// the store folder.
std::string SystemProfilePath(const std::string& fileName);

// Text stored in the files is one line: line breaks cannot be written.
bool IsStorableText(const std::string& text);

}  // namespace platform
