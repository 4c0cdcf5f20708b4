#pragma once
#include <functional>
#include <string>

namespace platform {

// Asks the desktop to open a file with the program the user chose for it (a web link in the
// browser), through "xdg-open" started with the path as its only argument. True when the
// desktop took the file: the opener ended successfully, or is still busy handing it over after
// a short wait.
bool OpenWithDesktop(const std::string& path);

// Tests record what would be opened; an empty opener restores the desktop's.
using DesktopOpener = std::function<bool(const std::string& path)>;
void SetDesktopOpener(DesktopOpener opener);

}  // namespace platform
