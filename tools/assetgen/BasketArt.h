#pragma once
#include "TankArt.h"

namespace assetgen {

// The sell basket: its back, its two fronts ("sell" with a coin, "cancel" with a cross), the four
// frames of its lid opening, and the samples "basket_open" and "beauty_cancel".
void MakeBasketArt(const GamePath& out);

}  // namespace assetgen
