#pragma once
#include "TankArt.h"

namespace assetgen {

// The tank's shop panel (textures/tank/shop/, sounds/tank/shop/): its ground, the bed of the
// item slots and its shade, the slots, the owned badge, the three tabs in their nine states, the
// arrows, the slider's knob, the minus and plus buttons of a fish slot, the buttons to the tank
// choice and to a dive, the description's circle and its character; and the sounds of buying and
// selling fish and decorations and of an item under the pointer.
void MakeShopPanelArt(const GamePath& out);

}  // namespace assetgen
