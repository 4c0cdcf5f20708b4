/*
 * Holds the shop on the screen and passes it the tank's wish requests, placement reports and sale
 * reports. It does nothing while no shop is held. Close clears the pointer only for the shop that
 * set it, so an older shop closing after a newer one opened leaves the newer one in place.
 */
#include "progression/shop/ShopOnScreen.h"

#include "progression/shop/ShopContent.h"
#include "progression/shop/ShopControl.h"

namespace {

// The bubble's colour follows the item's shop category.
const char* const kWishKinds[ShopContent::CATEGORY_COUNT] = {"Fish", "WaterPlant", "Comfort"};

}  // namespace

ShopOnScreen& ShopOnScreen::Instance() {
    static ShopOnScreen shop;
    return shop;
}

void ShopOnScreen::Close(ShopControl* shop) {
    if (_shop == shop) _shop = nullptr;
}

bool ShopOnScreen::ChooseWish(Wish& wish) {
    int category = 0;
    std::string icon;
    if (_shop == nullptr || !_shop->ChooseWish(category, icon)) return false;
    // The category indexes kWishKinds, so the shop's choice must be below CATEGORY_COUNT.
    wish.kind = kWishKinds[category];
    wish.textureId = icon;
    return true;
}

void ShopOnScreen::OnItemPlaced() {
    if (_shop != nullptr) _shop->PayForPlacedDecoration();
}

void ShopOnScreen::OnItemDroppedForSale(const std::string& iconTextureId, const std::string& shopItemId) {
    if (_shop != nullptr) _shop->OpenDecorationSale(iconTextureId, shopItemId);
}
