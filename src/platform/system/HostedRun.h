#pragma once
#include <string>

// What a program run by a host (the game started by its screensaver launcher) does about its
// host: a host that is done with it sends a termination, and a host that dies must not leave it
// running unseen.
namespace platform {

// The environment variable in which the launcher names itself (its process id) to the game.
constexpr const char* kLauncherVariable = "CD_SCREENSAVER_LAUNCHER";

// The status the game ends with, quietly, when it is started as a screensaver while the game is
// being played: the player's window is left where it is, and the launcher keeps its own picture
// in the host's window instead. Apart from the statuses of failures (the game's 1, the launcher's
// 2): the one sysexits.h gives a temporary failure (EX_TEMPFAIL), a start to be tried later.
constexpr int kGameRunsAlready = 75;

// From now on a termination (SIGTERM) or an interrupt ends the program at once, with status 0
// and nothing saved, as a key ends a screensaver.
void EndAtOnceOnTermination();

// Asks for a termination when the parent dies (PR_SET_PDEATHSIG), then checks that the parent
// is still the one named: false when it has died already (the program has been handed to
// another), or when the text names no process id.
bool EndWithParent(const std::string& parentId);

}  // namespace platform
