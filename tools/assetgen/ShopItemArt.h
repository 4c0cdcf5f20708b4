#pragma once
#include "TankArt.h"

namespace assetgen {

// What the shop shows of its items and of the player's money (textures/shop/, fonts/): an icon
// per fish kind and per piece of comfort equipment, the money panel the tank screen stretches
// around its caption and amount, the dialogs' card, and the fonts of the item strip and its
// description ("russian" for the counts, "name_of_items", "price_gold", "price_gold_red").
void MakeShopItemArt(const GamePath& out);

}  // namespace assetgen
