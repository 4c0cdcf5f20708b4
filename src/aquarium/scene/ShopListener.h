#pragma once
#include <string>

// What the tank tells the shop of the player's hand: a bought decoration put down, or a
// decoration of the tank let go over the sell basket. The shop is a layer above, which installs
// its listener when its controls are registered; without a listener (or without a shop on the
// screen) the tank tells nobody, so a screen that shows a tank alone needs nothing in the shop's
// place.
class ShopListener {
public:
    virtual ~ShopListener() = default;

    // The decoration bought from the shop now stands on a valid place: it is paid for now.
    virtual void OnItemPlaced() = 0;
    // A decoration of the tank was let go over the basket: its icon (which the basket shows) and
    // the shop's item. The shop asks the player, then has the tank remove or restore it.
    virtual void OnItemDroppedForSale(const std::string& iconTextureId, const std::string& shopItemId) = 0;

    // nullptr uninstalls.
    static void SetShopListener(ShopListener* listener);
    static ShopListener* Get();
};
