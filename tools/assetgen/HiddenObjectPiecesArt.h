#pragma once
#include "TankArt.h"

namespace assetgen {

// The pieces of a hidden-object level: a small fish (an 8-frame swim seen from the side and a
// 6-frame turn seen from the front, facing left), the penalty bubble, the level's fonts
// ("money23", "white18", "panel_white_text") and the samples "bad_fish_appear", "fish_click",
// "bad_bubble_click" and "level_complete"; at the paths HiddenObjectResources.xml names.
void MakeHiddenObjectPiecesArt(const GamePath& out);

}  // namespace assetgen
