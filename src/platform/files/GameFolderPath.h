#pragma once
#include <string>

namespace platform {

// Screens, movies, levels and the save file may come from a download, so a file that such data
// names (a script to run, above all) must lie inside the game's folder, the working folder the
// game runs in. The check reads the path as written, backslashes as slashes: refused are an
// absolute path (a Windows drive "C:..." or network name "\\host..." too) and one whose ".."
// components climb above the folder at any point ("a/../../x"); "a/../b" stays inside.
//
// On success `resolved` holds the name as ResolvePath gives it and `refusal` is empty; otherwise
// the answer is false and `refusal` says why, in words fit for a report ("is absolute").
bool ResolveInsideGameFolder(const std::string& path, std::string& resolved, std::string& refusal);

}  // namespace platform
