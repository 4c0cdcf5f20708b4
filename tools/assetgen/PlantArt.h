#pragma once
#include "TankArt.h"

namespace assetgen {

// The water plants' pictures (textures/tank/plants/): a swaying fern, a coral with a picture of
// its own for its mirrored side, a swinging leaf, a turning star, a flashing glint, a fading
// bloom, a rock and the fern's hit mask; the shop's icons of the plants; the marker of a place a
// plant may not stand ("placement_disallowed"); and the refusal sample "not_allow".
void MakePlantArt(const GamePath& out);

}  // namespace assetgen
