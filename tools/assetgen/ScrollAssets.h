#pragma once
#include "Picture.h"
#include "Pictures.h"
#include "Sounds.h"

namespace assetgen {

// The pictures and the sample of the scroll panels, the list box and the tabs.

// The dark blue of the scroll page, for its background and for the covers that hide what a
// scroll has moved out of its window.
constexpr double kScrollPageColor[3] = {0.055, 0.118, 0.204};

// A plain rectangle of one colour.
Picture DrawFlat(int width, int height, const double color[3]);
// A round scroll button with an arrow pointing up, down, left or right; normal, lit, pressed or
// disabled (0..3).
enum class ArrowDirection { Up, Down, Left, Right };
Picture DrawScrollArrow(int size, ArrowDirection direction, int state);
// The background of a list box row: a soft bar, or the highlighted bar of the active row.
Picture DrawListItem(int width, int height, bool active);
// A folder tab's ear with a stripe of its colour along the top: in front (joined to the body
// below it), behind, or lit under the mouse (0..2).
Picture DrawTabEar(int width, int height, const double stripe[3], int state);
// The folder's page under the ears, the colour of an ear in front.
Picture DrawTabBody(int width, int height);
// A card with a fish on it, for the row that scrolls sideways.
Picture DrawScrollCard(int width, int height, const FishColors& colors);

// "tab_change": a short papery swish.
Sound SynthTabChange();

}  // namespace assetgen
