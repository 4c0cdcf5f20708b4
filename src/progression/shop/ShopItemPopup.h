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
    // The room a text keeps on either side, from the card's outer edge: the picture's clear edge
    // and rim take 5 of it.
    static constexpr int MARGIN = 26;

    static void Show(const ShopItem& item, int category);
};
