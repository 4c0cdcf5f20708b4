#pragma once
#include <string>

// The game names its files (settings.ini first) relative to its working folder. An installed game
// is started from anywhere (its command in bin, a desktop entry, the screensaver's launcher): its
// files lie in the data folder of the installation, which the build knows relative to the
// program's own folder. A game that is not installed (the build's run folder) runs in the working
// folder it was started in.

// The running program's path (from /proc/self/exe, links resolved); "" when it cannot be read.
std::string ProgramPath();
// Its folder, without a trailing slash; "" when it cannot be read.
std::string ProgramFolder();

// Makes programFolder + "/" + installedFolder the working folder when it holds settings.ini, and
// returns it; "" (the working folder left as it is) otherwise, or when either part is empty.
std::string EnterInstalledGameFolder(const std::string& programFolder, const std::string& installedFolder);
