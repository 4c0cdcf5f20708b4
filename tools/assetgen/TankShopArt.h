#pragma once
#include "TankArt.h"

namespace assetgen {

// The sample tank's shop strip: small buttons in their three states (textures/tank/shop_button_*).
void MakeTankShopArt(const GamePath& out);

}  // namespace assetgen
