#pragma once
#include "TankArt.h"

namespace assetgen {

// The fish: four kinds ("goldfish" with three extra side views for swim figures, "angelfish",
// the small schooling "neon" and the striped "guppy"), each with side frames facing left, front and back turns and a
// shadow; the blue bubble of their drop-in, and the landing net in its four halves ("sa4ok",
// "sa4ok_up", "net", "net_up"); and what the fish show (WishArt.h). Paths as FishResources.xml
// names them (textures/tank/fish/).
void MakeFishArt(const GamePath& out);

}  // namespace assetgen
