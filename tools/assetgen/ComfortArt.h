#pragma once
#include "TankArt.h"

namespace assetgen {

// The pictures and sounds of the sunlight lamp, the aqua filter and the feeders
// (textures/tank/, sounds/tank/, as ComfortResources.xml names them).
void MakeComfortArt(const GamePath& out);

}  // namespace assetgen
