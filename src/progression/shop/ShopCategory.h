#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/PermanentVariableOrDef.h"
#include "engine/textures/Texture.h"

#include <string>
#include <vector>

// One thing on sale in a tank's shop.
struct ShopItem {
    std::string id;
    std::string iconTextureId;
    // Used, not only held: a picture uploaded by reference count (the shop's icons are) is read
    // from its file only while something uses it.
    UsingPointer<Texture> iconTexture;
    int cost = 0;
    // -1 (a negative cost) to 5.
    int starCount = 0;
    // How many the active player owns: id + "Amount" for fish and decorations, the comfort
    // variable itself (T + " Sunlight" ...) for comfort equipment.
    ObjectSmartPointer<PermanentVariableOrDef<Local, int>> ownedCount;

    int GetOwnedCount() const { return ownedCount->GetValue(); }
};

// One of a shop's three categories (0 fish, 1 decorations, 2 comfort): its items in file order,
// the money thresholds of its Silver and Gold stages, and the prices from which an item shows
// one to five stars.
struct ShopCategory {
    std::vector<ShopItem> items;
    int first = 0;
    int second = 0;
    // starPrices[k]: the price from which an item shows k stars (starPrices[0] is 0).
    int starPrices[6] = {0, 0, 0, 0, 0, 0};

    // The most stars whose price the cost reaches; -1 for a negative cost.
    int StarCount(int cost) const {
        if (cost < 0) return -1;
        for (int k = 5; k > 0; --k) {
            if (cost >= starPrices[k]) return k;
        }
        return 0;
    }
};
