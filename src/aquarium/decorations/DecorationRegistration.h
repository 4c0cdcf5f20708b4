#pragma once
#include <string>
#include <vector>

// The tank's decorations by name: the controls (the sun hole, the crab, the ship's bell, the
// bubble columns) for the control factory, the caustics light and the background layers for the
// tank showcase. Answers the element names it registered.
std::vector<std::string> RegisterDecorations();
