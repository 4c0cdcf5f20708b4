/*
 * Holds the shop on the screen as the single static source of fish wishes. It turns the category
 * and icon that shop chooses into a wish. Close forgets a shop only if it is still the one held.
 */
#include "progression/shop/ShopWishSource.h"

#include "progression/shop/ShopContent.h"
#include "progression/shop/ShopControl.h"

namespace {

// The bubble's colour follows the item's shop category.
const char* const kWishKinds[ShopContent::CATEGORY_COUNT] = {"Fish", "WaterPlant", "Comfort"};

}  // namespace

ShopWishSource& ShopWishSource::Instance() {
    static ShopWishSource source;
    return source;
}

void ShopWishSource::Close(ShopControl* shop) {
    if (_shop == shop) _shop = nullptr;
}

bool ShopWishSource::ChooseWish(Wish& wish) {
    int category = 0;
    std::string icon;
    // The wish is left untouched when no shop is held or the shop chooses nothing.
    if (_shop == nullptr || !_shop->ChooseWish(category, icon)) return false;
    wish.kind = kWishKinds[category];
    wish.textureId = icon;
    return true;
}
