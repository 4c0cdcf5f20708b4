/*
 * Builds the hovered item's description card on the fly. Texts copied from templates are measured
 * in their fonts and stacked into a copy of "ShopItemDescription". That copy is registered as a
 * temporary template, instantiated into the overlay list by messages, and then unregistered. Block
 * pairs a text control with the measurements Show needs to size the card and place each text. The
 * order in Show matters: the list is cleared first, and the template exists only between the
 * "template" message and the instance's creation.
 */
#include "progression/shop/ShopItemPopup.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderDevice.h"
#include "gui/templates/TemplateLib.h"
#include "progression/shop/ShopCategory.h"

#include <algorithm>

namespace {

const char* const LIST = "Over shop screen";
const char* const POPUP = "leo-template";

// A text block of the popup: a StaticTextControl with a copy of the text's lines in a font.
struct Block {
    ObjectSmartPointer<XmlElement> control;
    ObjectSmartPointer<XmlElement> position;
    ObjectSmartPointer<XmlElement> text;
    int widest = 0;
    int lineCount = 0;
    int fontHeight = 0;

    int Height() const { return fontHeight * lineCount; }
    void PlaceAt(int x, int y) {
        position->SetIntAttribute("x", x);
        position->SetIntAttribute("y", y);
    }
};

// Only child elements named "line" are counted, and the widest of their rendered widths is kept.
// Height() is then fontHeight times the count, so three lines in a font 18 high give 54.
Block MakeBlock(const ObjectSmartPointer<XmlElement>& text, const std::string& font) {
    Block block;
    block.control = ObjectSmartPointer<XmlElement>(new XmlElement("StaticTextControl"));
    block.position = ObjectSmartPointer<XmlElement>(new XmlElement("position"));
    // Each block starts at (0,0); Show moves it once the card's full height is known.
    block.PlaceAt(0, 0);
    block.control->AddChild(ObjectSmartPointer<XmlNode>(block.position));
    block.text = text;
    text->SetAttribute("fontName", font);
    block.fontHeight = Render::device.GetFontHeight(font);
    for (ObjectWeakPointer<XmlElement> line = text->GetFirstChildElement("line"); line != NULL;
         line = line->GetNextElement()) {
        // The next sibling element may carry another name, so the name is checked again on each
        // step.
        if (line->GetName() != "line") continue;
        block.widest = std::max(block.widest, Render::device.GetFontStringWidth(line->GetText(), font));
        ++block.lineCount;
    }
    // A text without lines shows nothing and takes no room.
    CHECK_AS(block.lineCount > 0, "xe != NULL");
    block.control->AddChild(ObjectSmartPointer<XmlNode>(text));
    return block;
}

void Send(const std::string& message) { SendMessage(LIST, message); }

}  // namespace

void ShopItemPopup::Show(const ShopItem& item, int category) {
    // Empties the overlay list, so only one card is shown at a time.
    Send("clear children list");
    const ObjectSmartPointer<XmlElement> popup = TemplateLib::CopyTemplate("ShopItemDescription", true);
    const ObjectSmartPointer<XmlElement> children(new XmlElement("children"));
    popup->AddChild(ObjectSmartPointer<XmlNode>(children));

    Block name = MakeBlock(TemplateLib::CopyTemplate(item.id + "Name", true), "name_of_items");
    // A name 100 wide gives 100 + 52 = 152, which is raised to MIN_WIDTH 190; a name 180 wide
    // gives 232.
    int width = std::max(name.widest + 2 * MARGIN, MIN_WIDTH);
    int height = name.Height() + 30;
    children->AddChild(ObjectSmartPointer<XmlNode>(name.control));

    Block description;
    // The description template is optional (copied with false). A null result means the item has
    // no description, and its Block stays empty with a null control.
    const ObjectSmartPointer<XmlElement> descriptionText = TemplateLib::CopyTemplate(item.id + "Desc", false);
    if (descriptionText != NULL) {
        description = MakeBlock(descriptionText, "tutorial");
        width = std::max(width, description.widest + 2 * MARGIN);
        // The height is rebuilt from the name rather than added to it: a name 30 high and a
        // description 40 high give 30 + 45 + 40 = 115.
        height = name.Height() + 45 + description.Height();
        children->AddChild(ObjectSmartPointer<XmlNode>(description.control));
    }

    // The texts stand on the card's middle: its picture is framed alike on both sides.
    const int centre = width / 2;
    int stars = item.starCount;
    // Owned comfort equipment shows "Upgraded" instead of a price. Setting stars to -1 makes the
    // template drop the stars, and it skips the cost and font definitions below.
    if (category == 2 && item.GetOwnedCount() > 0) {
        Block upgraded = MakeBlock(TemplateLib::CopyTemplate("Upgraded", true), "price_gold");
        upgraded.PlaceAt(centre, 46);
        height += 10 + upgraded.Height();
        children->AddChild(ObjectSmartPointer<XmlNode>(upgraded.control));
        stars = -1;
    } else if (CHECK_AS(0 <= category && category <= 2, "false")) {
        Block price = MakeBlock(TemplateLib::CopyTemplate("Price", true), "price_gold");
        // The price stands on its line, above the stars; the other blocks hang from theirs.
        price.text->SetAttribute("valign", "top");
        price.PlaceAt(centre, 38);
        height += 10 + price.Height();
        children->AddChild(ObjectSmartPointer<XmlNode>(price.control));
    }
    // Worked through: a name 30 high, no description and a price 20 high give 60, then 90, then
    // 126. The name is then placed at 106.
    height += stars >= 0 ? 36 : 14;
    name.PlaceAt(centre, height - 20);
    // The description begins below the name and its room above and below (its block's 30).
    if (description.control != NULL) description.PlaceAt(centre, height - name.Height() - 30);

    // The template is registered only for the "create top instance" below and is removed once the
    // card is shown.
    TemplateLib::AddTemplate(POPUP, popup);
    Send(std::string("template ") + POPUP);
    Send("defineText [stars] " + std::to_string(stars));
    Send("defineText [height] " + std::to_string(height));
    Send("defineText [width] " + std::to_string(width));
    if (stars >= 0) {
        Send("defineText [cost] " + std::to_string(item.cost));
        // The red price font is chosen when the player's money is below the item's cost.
        const bool isShort = PlayerProgress::Money().Get() < item.cost;
        Send(std::string("defineText [priceFont] ") + (isShort ? "price_gold_red" : "price_gold"));
    }
    Send("create top instance");
    SendMessage("Description", "show");
    TemplateLib::RemoveTemplate(POPUP);
}
