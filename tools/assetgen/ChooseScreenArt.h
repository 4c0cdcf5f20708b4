#pragma once
#include "TankArt.h"

namespace assetgen {

// The tank choice screen's art at the paths ChooseResources.xml names (textures/choose/,
// models/choose/, sounds/choose/): the background, the three books (icons, covers, page, the
// locked picture, shadow, lock and the wave behind a breaking lock) and their box models, the
// cassette (its box model "CASSETE_VERTEX", texture, picture and reels), the six tank cups and the
// mega cup with their auras and shadow, and the samples of books, cassette and cups.
void MakeChooseScreenArt(const GamePath& out);

}  // namespace assetgen
