#pragma once
#include "TankArt.h"

namespace assetgen {

// The tank's decorations: the caustics light and the sun hole (frame animations), the background
// art of the three tanks and of the showcase (sand, rocks, plant and tentacle strips, shadow, sail,
// rays, lit and unlit; bought bottoms and decorations with their glow masks), the crab, the ship's
// bell in its five parts, the rising bubble, and the samples "dno_buy" and "ship_bell".
void MakeDecorationArt(const GamePath& out);

}  // namespace assetgen
