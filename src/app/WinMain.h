#pragma once

// The game program's entry point: start-up checks, settings, save folder, storage and log, the
// application's whole life, then the links, the save and the closing log lines. Returns 1 when
// settings.ini cannot be found (the reason on standard error), 0 on every other path.
int WinMain(int argc, const char* const* argv, int nCmdShow);
