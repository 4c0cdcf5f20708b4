/*
 * Reads the shop's layout records from XML elements. ButtonListData comes from the item strip's
 * element and its "textures" child, and ShopPanelData from the shop element and its "panel" and
 * "shadow" children. Each Read fills a fresh record and returns it by value.
 */
#include "progression/shop/ShopData.h"

#include "core/xml/ElementReader.h"
#include "core/xml/GameFilePath.h"

ButtonListData ButtonListData::Read(const ElementReader& content) {
    ButtonListData data;
    data.origin = Point(content.GetInt("x"), content.GetInt("y"));
    data.width = content.GetSize("width");
    data.height = content.GetSize("height");
    data.iconBackground = content.GetString("icon_background");
    data.fishIconBackground = content.GetString("fish_icon_background");
    data.bought = content.GetString("bought");
    // The screen may come from a download: a pattern that leads out of the game's folder is
    // refused here, at its attribute, and the shop stays empty.
    data.file = ReadGameFilePath(content, "file");
    // The overlay's circle and character pictures, each with its own position, are attributes of
    // the "textures" child rather than of the content element itself.
    const ElementReader textures = content.GetChild("textures");
    data.circle = textures.GetString("circle");
    data.circlePos = Point(textures.GetInt("circleX"), textures.GetInt("circleY"));
    data.character = textures.GetString("jennifer");
    data.characterPos = Point(textures.GetInt("jenniferX"), textures.GetInt("jenniferY"));
    return data;
}

ShopPanelData ShopPanelData::Read(const ElementReader& shop) {
    ShopPanelData data;
    data.background = shop.GetString("background");
    const ElementReader panel = shop.GetChild("panel");
    // In both children, "id" names the picture and "x" and "y" place it.
    data.panel = panel.GetString("id");
    data.panelPos = Point(panel.GetInt("x"), panel.GetInt("y"));
    const ElementReader shadow = shop.GetChild("shadow");
    data.shadow = shadow.GetString("id");
    data.shadowPos = Point(shadow.GetInt("x"), shadow.GetInt("y"));
    return data;
}
