#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Asks the desktop to open a file with the program the user chose for it (a web link in the
// browser), through "xdg-open" started with the path as its only argument. True when the
// desktop took the file: the opener ended successfully, or is still busy handing it over after
// a short wait.
bool OpenWithDesktop(const std::string& path);

// Opens a link's target, a web address ("https://...", "mailto:...") or a file, in the program the
// user chose for it, without waiting: "xdg-open" gets the target as its only argument (a file's
// name made absolute first, an address as it stands), and no shell sees it. False when the
// opener could not be started; how it ends is learnt later from CollectFailedLinks. An installed
// test opener gets the target as written instead.
bool OpenLinkWithDesktop(const std::string& target);
// The targets whose opener has ended in failure since the last call, in the order they ended;
// every opener that has ended is reaped. Never waits.
std::vector<std::string> CollectFailedLinks();

// Tests record what would be opened; an empty opener restores the desktop's.
using DesktopOpener = std::function<bool(const std::string& path)>;
void SetDesktopOpener(DesktopOpener opener);

}  // namespace platform
