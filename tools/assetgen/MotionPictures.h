#pragma once
#include "Picture.h"

#include <string>

namespace assetgen {

// The pictures of the gallery's motion page.

// A sandy notice board with a rope edge and a line of text, which slides in and out.
Picture DrawSlidingPanel(int width, int height, const std::string& text);
// A plaque for a line of text, in a colour for where the panel has arrived (its words are drawn by
// the game over it).
Picture DrawPlaque(int width, int height, double red, double green, double blue);
// A five-armed starfish to drag about.
Picture DrawStarfish(int size);
// A scallop shell that rises under the mouse.
Picture DrawScallop(int width, int height);
// A fish egg hatching, frame 0, 1 or 2: a whole egg, a cracked egg, a fry beside the shell.
Picture DrawHatchingFrame(int size, int frame);

}  // namespace assetgen
