#pragma once
// The saved tank both measurements play: a store of one player whose first tank holds 30 fish
// (two neon leaders with their three followers each, and 22 fish of the other kinds), 8 of the
// shop's plants on the floor and every piece of comfort equipment installed. The fish carry no
// saved state, so they drop in when the tank opens and swim freely by the end of the warm-up.
#include <string>

namespace tankbench {

// Fish the tank holds once every leader has its followers.
constexpr int kSwimmers = 30;
constexpr int kPlants = 8;

// The whole Storage.xml, its fish and plants placed by a seeded generator. With fewer than 8 fish
// there are no leaders, only fish of the other kinds.
std::string SavedTankStorage(unsigned seed, int fish = kSwimmers);

}  // namespace tankbench
