#pragma once
#include <string>

namespace platform {

// Screens, movies, levels and the save file may come from a download, so a file that such data
// names (a script to run, above all) must lie inside the game's folder, the working folder the
// game runs in. The check reads the path as written, backslashes as slashes: refused are a path
// that climbs above the folder with ".." at any point ("a/../../x"; "a/../b" stays inside), a
// Windows drive "C:..." or network name "\\host...", and an absolute path (unless it lies in a
// folder added below).
//
// Symbolic links are followed before the test: a name whose text stays inside but whose link
// leads out of every such folder is refused, and so is a link that leads nowhere.
//
// On success `resolved` holds the name as ResolvePath gives it and `refusal` is empty; otherwise
// the answer is false and `refusal` says why, in words fit for a report ("is absolute ...").
bool ResolveInsideGameFolder(const std::string& path, std::string& resolved, std::string& refusal);

// Whether the file at path, every symbolic link followed, lies in the folder (at its own real
// place) or below it; `place` receives the real place ("" when a link leads nowhere). For files
// the game keeps in a folder of its own (the save folder), which need not be the game's folder.
bool IsInsideFolder(const std::string& path, const std::string& folder, std::string& place);
// The real place of path (resolved the Windows way, every link followed), "" when a link leads nowhere.
std::string RealPlaceOf(const std::string& path);

// An absolute folder whose files data may name by absolute path, for as long as it is added.
// The game adds none: tests add the temporary folders that hold the data they load.
void AddGameFolder(const std::string& absoluteFolder);
void RemoveGameFolder(const std::string& absoluteFolder);

}  // namespace platform
