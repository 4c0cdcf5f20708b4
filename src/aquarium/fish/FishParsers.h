#pragma once
#include <string>

// The small texts of fish commands and kinds.

// The reactions of a fish kind to the mouse (fishInfo "mouseAction").
enum FishMouseAction { MOUSE_ACTION_NONE = 0, RUN_AWAY = 1, RUN_AWAY_ON_CLICK = 2, LOVE = 3, LOOK = 4 };

// A command's range, "min..max" or a single "n", into two values: "3..4" gives 3 and 4, "7" gives
// 7 and 7. A part without a number gives 0.
void ParseRange(const std::string& text, float& minOut, float& maxOut);

// "run_away", "run_away_on_click", "love", "look" as written (the case counts); any other text
// gives MOUSE_ACTION_NONE.
int ParseMouseAction(const std::string& text);
