/*
 * Writes the tank screen's shop button at 112 by 30 in its normal, active (pointer over) and
 * pressed states.
 */
#include "TankShopArt.h"

#include "Pictures.h"

namespace assetgen {

void MakeTankShopArt(const GamePath& out) {
    WritePng(out("textures/tank/shop_button_normal.png"), DrawButton(112, 30, ButtonState::Normal));
    WritePng(out("textures/tank/shop_button_active.png"), DrawButton(112, 30, ButtonState::Over));
    WritePng(out("textures/tank/shop_button_pressed.png"), DrawButton(112, 30, ButtonState::Pressed));
}

}  // namespace assetgen
