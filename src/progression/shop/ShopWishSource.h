#pragma once
#include "aquarium/fish/FishWishSource.h"

class ShopControl;

// The shop as the fish's source of wishes: the shop on the screen (the last one opened that is
// still there) chooses the item; with no shop on the screen fish wish nothing. The progression
// layer's registration installs the one source; each shop opens and closes itself on it.
class ShopWishSource : public FishWishSource {
public:
    bool ChooseWish(Wish& wish) override;

    static ShopWishSource& Instance();
    void Open(ShopControl* shop) { _shop = shop; }
    void Close(ShopControl* shop);

private:
    ShopControl* _shop = nullptr;
};
