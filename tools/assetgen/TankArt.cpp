/*
 * Runs each tank family's picture-and-sound maker in turn, handing every one of them the same path
 * function for its files.
 */
#include "TankArt.h"

#include "BasketArt.h"
#include "ComfortArt.h"
#include "DecorationArt.h"
#include "EquipmentArt.h"
#include "FishArt.h"
#include "PlantArt.h"
#include "ShopPanelArt.h"

namespace assetgen {

void MakeTankArt(const GamePath& out) {
    MakeEquipmentArt(out);
    MakeComfortArt(out);
    MakeDecorationArt(out);
    MakeFishArt(out);
    MakePlantArt(out);
    MakeShopPanelArt(out);
    MakeBasketArt(out);
}

}  // namespace assetgen
