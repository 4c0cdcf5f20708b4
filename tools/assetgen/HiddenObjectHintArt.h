#pragma once
#include "TankArt.h"

namespace assetgen {

// The hint seahorse (a 6-frame swim seen from the side, facing left, and a 4-frame turn), the
// hint vessel, its lid and the lid's lit twin, the hint lesson's arrow; the level clock's watch,
// shadow and glare and the
// four modes' big and small icons; the loading screen's background, dial, arrow, sector, masks and
// bubble; the fonts "timer" and "name_of_level"; the samples "time_is_out", "timer_appear",
// "open_vessel_cover" and "increase_hints". At the paths HiddenObjectResources.xml names.
void MakeHiddenObjectHintArt(const GamePath& out);

}  // namespace assetgen
