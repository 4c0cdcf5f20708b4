#pragma once
#include <string>

struct ShopItem;

// The description that pops up over the hovered shop item: its name, its description when the
// texts have one, and its price with stars (or "Upgraded" for comfort equipment owned), built
// from the template "ShopItemDescription" into the list "Over shop screen" and shown by
// "Description". The template gets its size ("[width]", "[height]") from the texts' line counts
// in their fonts, and "[stars]", "[cost]", "[priceFont]" ("price_gold_red" when the money falls
// short).
class ShopItemPopup {
public:
    static constexpr int MIN_WIDTH = 190;
    static constexpr int MARGIN = 10;
    // The card's left band, which its row of stars keeps clear of (DescriptionControl).
    static constexpr int LEFT_BAND = 32;

    static void Show(const ShopItem& item, int category);
};
