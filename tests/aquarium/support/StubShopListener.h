#pragma once
// The shop's place as the tank's listener, for as long as it lives (then the one before is
// back): it writes what the tank tells it in `told`, "placed" and "sale <icon> <item>", and runs
// `onSale` (when set) as the tank tells it of a sale.
//
//   StubShopListener shop;
//   ... EXPECT_EQ(shop.told, Lines{"placed"});
#include "aquarium/scene/ShopListener.h"

#include <functional>
#include <string>
#include <vector>

class StubShopListener : public ShopListener {
public:
    StubShopListener() : _before(Get()) { SetShopListener(this); }
    ~StubShopListener() override { SetShopListener(_before); }
    StubShopListener(const StubShopListener&) = delete;
    StubShopListener& operator=(const StubShopListener&) = delete;

    void OnItemPlaced() override { told.push_back("placed"); }
    void OnItemDroppedForSale(const std::string& iconTextureId, const std::string& shopItemId) override {
        told.push_back("sale " + iconTextureId + " " + shopItemId);
        if (onSale) onSale();
    }

    std::vector<std::string> told;
    std::function<void()> onSale;

private:
    ShopListener* _before;
};
