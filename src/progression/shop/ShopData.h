#pragma once
#include "core/math/Point.h"

#include <string>

class ElementReader;

// The records the shop's elements are read into; the widgets that ride in them (tabs, arrows,
// slider, the minus and plus buttons) read their own children.

// `Content`: the item strip's origin within the panel and its clip size, the slot pictures,
// the owned badge, the content file pattern ("*" for the tank; "" when it leads out of the
// game's folder) and the description overlay's circle and character (`textures`).
struct ButtonListData {
    Point origin;
    int width = 0, height = 0;
    std::string iconBackground, fishIconBackground, bought, file;
    std::string circle, character;
    Point circlePos, characterPos;

    static ButtonListData Read(const ElementReader& content);
};

// `ShopControl`: its background picture (also its hit area), the panel picture and the shadow
// drawn over the buttons, each at its own place.
struct ShopPanelData {
    std::string background, panel, shadow;
    Point panelPos, shadowPos;

    static ShopPanelData Read(const ElementReader& shop);
};
