#pragma once
#include <string>

// Makes the game's screensaver program the system's screensaver, removes it again, and tells
// whether it is the current one (the stand-in for the system's settings, platform/system). The file is looked for, in this order, where the installer
// recorded the game ("InstallPath"), beside the running program, and in the folder the program
// was started from; each finder answers "" when the file is not there.

// The working folder as it was when the program was loaded, before settings.ini changes it.
extern std::string CurrentDirectory;

// "\Corvala Dovra Screensaver.scr", or the German edition's name in the locale "German_Velstra".
std::string GetScreensaverFileName();
std::string GetRegistryScreensaverPath();
std::string GetScreensaverPath1();
std::string GetScreensaverPath2();
// The first finder's non-empty answer, else "".
std::string GetScreensaverPath();

// Whether the desktop's screensaver can be made this game's: the desktop's screensaver is
// XScreenSaver (installed) and the game's screensaver program is found (GetScreensaverPath).
bool CanInstallScreensaver();

// Failures are logged and end the operation quietly. Where XScreenSaver is installed, its
// settings of the user (~/.xscreensaver) get the game's screensaver as the one that runs: its
// entry is added to the list once, every other line is kept, and the file is replaced whole.
void InstallScreensaver();
void UninstallScreensaver();
// The system screensaver is on and is this game's file.
bool IsScreensaverEnabled();
