#pragma once
#include <string>
#include <vector>

// Hands the progression layer's control names to the control factory. The game program calls it
// once, before the application starts.
void RegisterProgressionControls();

// The element names RegisterProgressionControls has registered (controls and definitions), so a
// check can find each of them in the game's data.
const std::vector<std::string>& ProgressionElementNames();
