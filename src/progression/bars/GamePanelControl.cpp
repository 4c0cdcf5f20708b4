/*
 * Builds a list of panel items from the element's <items>, refreshes each item's text from its
 * stored variable on every Update, and draws the visible ones either as a centred picture or as
 * text. Visibility comes only from Show, which the "Silver only" and "Both" messages call with the
 * comma-separated index lists read from <modes>. An item's index is its position among the <item>
 * children.
 */
#include "progression/bars/GamePanelControl.h"

#include "core/convert/Int.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"

#include <sstream>

GamePanelControl::GamePanelControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe) {
    const ElementReader reader(xe);
    // Items are kept in document order, which is what the indices in <modes> count: the first
    // <item> is index 0.
    for (const ElementReader& itemReader : reader.GetChild("items").GetChildren("item")) {
        Item item;
        item.point = Point(ReadCoordinate(itemReader, "x"), ReadCoordinate(itemReader, "y"));
        item.effectOffset = Point(itemReader.GetIntOrDef("effectX", 0), itemReader.GetIntOrDef("effectY", 0));
        // A font is read only for an item bound to a variable; an item without one keeps an empty
        // font and empty text, so Draw can only ever show its picture.
        if (itemReader.Has("variable")) {
            const std::string name = itemReader.GetString("variable");
            const std::string type = itemReader.GetString("type");
            if (type == "int") {
                item.intVariable = ObjectSmartPointer<PermanentVariableOrDef<Local, int>>(
                    new PermanentVariableOrDef<Local, int>(name, 0));
            } else if (type == "string") {
                item.stringVariable = ObjectSmartPointer<PermanentVariableOrDef<Local, std::string>>(
                    new PermanentVariableOrDef<Local, std::string>(name, ""));
            } else {
                // The item is still added after the report, with no variable, so it behaves like
                // an item that has none.
                itemReader.ReportFault("type", "type == \"int\" || type == \"string\"");
            }
            item.font = itemReader.GetString("font");
        }
        if (itemReader.Has("textureId"))
            item.texture = UsingPointer<Texture>(resourceManager.GetTexture(itemReader.GetString("textureId")));
        _items.push_back(item);
    }
    const ElementReader modes = reader.GetChild("modes");
    _silverOnly = modes.GetString("silverOnly");
    _both = modes.GetString("both");
}

void GamePanelControl::Update(float) {
    for (Item& item : _items) {
        if (item.intVariable != NULL) {
            // Rereads the variable on every frame, so a change made elsewhere shows on the next
            // Draw.
            item.text = std::to_string(item.intVariable->GetValue());
        } else if (item.stringVariable != NULL) {
            item.text = item.stringVariable->GetValue();
        }
    }
}

void GamePanelControl::Draw() {
    const Point screen = GetScreenPos();
    MatrixScope matrix(Render::device);
    Render::device.Translate(static_cast<float>(screen.x), static_cast<float>(screen.y), 0.0f);
    for (const Item& item : _items) {
        if (!item.visible) continue;
        // Any of these counts as no value: with a picture the item shows the picture instead, and
        // without one it falls through to printing the text, "0" included.
        const bool isNothing = item.text.empty() || item.text == "0" || item.text == "x0";
        if (isNothing && item.texture != nullptr) {
            const Rect r = item.texture->GetRectangle();
            // Centres the picture on the item's point: a 32 by 20 picture at (20, 10) is drawn
            // from (4, 0).
            item.texture->Draw(Point(item.point.x - r.width / 2, item.point.y - r.height / 2));
        } else if (!item.font.empty()) {
            Render::device.SetCurrentFont(item.font);
            Render::device.PrintString(item.point, item.text, 1.0f, 2, true);
        }
    }
}

void GamePanelControl::AcceptMessage(std::string message) {
    if (message == "Silver only") {
        Show(_silverOnly);
    } else if (message == "Both") {
        Show(_both);
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

void GamePanelControl::Show(const std::string& indices) {
    // Everything is hidden first, so a mode replaces the last one instead of adding to it; an
    // empty list leaves the panel blank, since getline then yields no piece.
    for (Item& item : _items) item.visible = false;
    std::istringstream list(indices);
    std::string piece;
    // For "0,1" on two items both become visible; a repeated index only sets the same flag again.
    while (std::getline(list, piece, ',')) {
        const int index = Int::Parse(piece);
        // An index that names no item shows nothing.
        if (index >= 0 && static_cast<size_t>(index) < _items.size()) _items[static_cast<size_t>(index)].visible = true;
    }
}
