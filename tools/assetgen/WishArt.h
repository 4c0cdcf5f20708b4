#pragma once
#include "TankArt.h"

namespace assetgen {

// What a fish shows over its head and around it: the clouds of its wish bubble in the four
// colours of the wish kinds, each in three sizes ("cloud_purple", "cloud_purple_1",
// "cloud_purple_2", ...), the fixed wish pictures "wish_eat", "wish_medic" and "emotion_what",
// the small bubble of a bubble puff, and the heart of the hearts effects
// (textures/Particles/fish/heart.png), and the shop's picture of the lamp ("sunlight") for the
// sample tank's wishes. Paths as FishResources.xml names them
// (textures/tank/fish/wish/).
void MakeWishArt(const GamePath& out);

}  // namespace assetgen
