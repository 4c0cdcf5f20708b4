#pragma once
#include "TankArt.h"

namespace assetgen {

// The front screens' art at the paths FrontResources.xml names (textures/front/, sounds/front/,
// music/): the menu's talking head (three mouths, two brows, three lids and irises, the closed
// lids and the goggle), its speech bubble, the title logo's letters and plants, the credits'
// pictures and the dialogs' panels; the logo's chime, the sliding panels' swish and the three
// menu tunes.
void MakeFrontScreenArt(const GamePath& out);

}  // namespace assetgen
