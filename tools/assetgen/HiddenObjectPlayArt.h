#pragma once
#include "TankArt.h"

namespace assetgen {

// The play screen of a hidden-object level: the panel along the bottom, the hint button (its
// socket, four states and its flashing frame), and the samples of finds, hints, misses, mode
// starts and a new diver cycle; at the paths HiddenObjectResources.xml names.
void MakeHiddenObjectPlayArt(const GamePath& out);

}  // namespace assetgen
