#pragma once
#include <string>
#include <vector>

// The screensaver program: it answers a screensaver's switches and an X screensaver host's.
//  - settings (or nothing): a note that the settings are in the game;
//  - run ("/s"): starts "ssr" of its own folder (the game) with "/screensaver", in that folder,
//    and waits for it;
//  - preview ("/p N", "/l N"): the preview picture stretched over the X window N until the host
//    ends the launcher or the window goes;
//  - a host's window ("-window-id N", or "$XSCREENSAVER_WINDOW" with "-root", "/s" or nothing):
//    the preview picture at once, then the game as for "/s", drawing into that window;
//  - password ("/a N") and anything else: nothing.
// A run while the game is being played leaves the player's window alone: the game ends at once
// (kGameRunsAlready), a host's window keeps the preview picture until the host ends the
// screensaver, and the launcher ends with status 0, as a host expects of a screensaver that worked.
// A run with no display to show the game on is refused as a failure.
// A termination, interrupt or hang-up while the game runs is passed on to it: it gets half a
// second to end, then it is killed; the launcher ends only after it, with status 0. A failure is
// said in one line on standard error and ends the launcher with a status other than 0, so a host
// or a user at a terminal sees it: kLauncherMisused for switches it does not know, the game's own
// status when the game ended so by itself (the game said why), kLauncherFailed for the rest.
// The game learns the launcher's process id from the environment (platform/system/HostedRun.h).
int RunLauncher(const std::vector<std::string>& arguments);

constexpr int kLauncherFailed = 1;
constexpr int kLauncherMisused = 2;

// How long the game has to end after the launcher passed a termination on.
constexpr int kGameEndGraceMs = 500;

// The folder of the running program (from /proc/self/exe), without a trailing slash; "" when it
// cannot be read.
std::string OwnFolder();
