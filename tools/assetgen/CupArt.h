#pragma once
#include "TankArt.h"

namespace assetgen {

// The tank's indicator bars and cups at the paths CupResources.xml names (textures/cups/,
// sounds/cups/): the bar's background and filling pieces (the filling a pure gold that a
// read-back can find), its full label and the mega mark, each tank's Silver and Gold cups, the
// lit row's two frames, the fly-by's star and coin; the award and full-bar samples.
void MakeCupArt(const GamePath& out);

}  // namespace assetgen
