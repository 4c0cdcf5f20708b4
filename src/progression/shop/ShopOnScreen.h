#pragma once
#include "aquarium/fish/FishWishSource.h"
#include "aquarium/scene/ShopListener.h"

#include <string>

class ShopControl;

// The shop on the screen (the last one opened that is still there), as the tank meets it: the
// fish's source of wishes and the listener of the tank's hand. With no shop on the screen fish
// wish nothing and the tank's reports go nowhere. The progression layer's registration installs
// the one instance; each shop opens and closes itself on it.
class ShopOnScreen : public FishWishSource, public ShopListener {
public:
    bool ChooseWish(Wish& wish) override;
    void OnItemPlaced() override;
    void OnItemDroppedForSale(const std::string& iconTextureId, const std::string& shopItemId) override;

    static ShopOnScreen& Instance();
    void Open(ShopControl* shop) { _shop = shop; }
    void Close(ShopControl* shop);

private:
    ShopControl* _shop = nullptr;
};
