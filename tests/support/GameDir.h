#pragma once
#include <string>

// The game folder the build assembles (its data and the generated assets), which the tests
// that load real pages and samples read; the test program's CMake target defines CD_GAME_DIR.
inline const std::string kGame = CD_GAME_DIR;
