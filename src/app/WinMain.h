#pragma once

// The game program's entry point: start-up checks, settings, save folder, storage and log, the
// application's whole life, then the links, the save and the closing log lines. Returns 1 when
// the game does not start (the reason in one line on standard error, and no file written): no
// display to show it on (none named, or the named one does not answer), settings.ini cannot be
// found, another game runs already, the graphics runtime is too old, a host named its window
// badly; kGameRunsAlready (platform/system/HostedRun.h), saying nothing, when a screensaver start
// finds the game running; 0 on every other path.
int WinMain(int argc, const char* const* argv, int nCmdShow);
