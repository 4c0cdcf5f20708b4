#pragma once
#include "Picture.h"

#include <string>

namespace assetgen {

// The pictures of the periphery controls: the pointing arrow and the game logo's letter bubbles.

// A golden arrow pointing right, its tip at the middle of the right edge.
Picture DrawPointingArrow(int width, int height);
// The two halves of a letter bubble, drawn through one wobbling mesh: the back (a faint tinted
// disc the letter lies on) and the front (a clear rim and a highlight, over the letter).
Picture DrawLogoBubbleBack(int size);
Picture DrawLogoBubbleFront(int size);
// One letter of the logo, white with a dark outline, centred in its picture.
Picture DrawLogoLetter(int width, int height, const std::string& letter);

}  // namespace assetgen
