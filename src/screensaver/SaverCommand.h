#pragma once
#include <string>
#include <vector>

// What the screensaver launcher was asked to do. A screensaver is started with one switch (the
// text after the program's name): settings, run, preview or password. X screensaver hosts put
// their own switches first ("-window-id N", "-root") or name their window in the environment.

// The switch, tested in this order (the first that matches decides):
//  Settings: nothing; "-c" or "/c" (the letter in either case) alone, or followed by ' ' or ':'
//            and a window number;
//  Run:      exactly "-s" or "/s";
//  Preview:  "-p", "/p", "-l" or "/l" followed by ' ' or ':' and a window number;
//  Password: "-a" or "/a" followed by ' ' or ':' and a window number;
//  Nothing:  anything else.
// A window number is the rest of the text after the third character: 1 to 9 decimal digits and
// no leading zero, unless it is the single digit "0"; anything else makes the switch not match.
struct SaverSwitch {
    enum class Action { Settings, Run, Preview, Password, Nothing };
    Action action = Action::Nothing;
    bool hasWindow = false;
    unsigned long window = 0;
};
SaverSwitch ParseSaverSwitch(const std::string& commandLine);

// The whole command line: the host's switches, then the screensaver's switch. X hosts spell their
// switches with one dash or two ("-root", "--root"; XScreenSaver 6 uses two), and give the window
// id as its own argument or after '=' ("--window-id=0x400007").
struct LauncherCommand {
    // "-window-id N" (decimal or 0x hexadecimal, as xwininfo prints it); a number that names no
    // window id, or none at all, is refused and kept as given in badHostWindow.
    bool hasHostWindow = false;
    unsigned long hostWindow = 0;
    bool hostWindowRefused = false;
    std::string badHostWindow;
    bool root = false;  // "-root": the window is the one the host names in the environment
    SaverSwitch saver;  // from the arguments after the host's, joined with single spaces
    bool saverGiven = false;
};
// arguments: after the program's name.
LauncherCommand ParseLauncherCommand(const std::vector<std::string>& arguments);
