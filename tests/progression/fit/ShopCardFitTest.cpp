// The card the shop shows for the item under the pointer, opened for every item of every tank's
// shop in both languages the game ships, as the shop opens it (from the game's template, texts,
// fonts and pictures): the card stays in the window, its name, description and price (or the
// note of equipment installed) stay inside its rim, and none of them covers another, the row of
// stars or the line above the stars.
#include "progression/fit/GameInLocaleTest.h"
#include "progression/fit/FitBoxes.h"

#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/resources/ResourceManager.h"
#include "gui/help/DescriptionControl.h"
#include "gui/templates/TemplateLib.h"
#include "gui/text/StaticTextControl.h"
#include "gui/text/TextFormat.h"
#include "progression/shop/ShopCategory.h"
#include "progression/shop/ShopItemPopup.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace PS = PermanentStorage;

namespace {

// The room a text keeps from the card's outer edge: the picture's clear border and its rim.
const int kCardAir = 8;

std::string DescribeBox(const Rect& r) {
    std::ostringstream out;
    out << "x " << r.x << " to " << r.x + r.width << ", y " << r.y << " to " << r.y + r.height;
    return out.str();
}

// An item of a shop file as the shop reads it: its id, price, stars and owned count.
struct CardItem {
    ShopItem item;
    int category = 0;
};

std::vector<CardItem> ReadShop(const std::string& file) {
    const char* const categories[][2] = {{"Fish", "fish"}, {"Beauty", "item"}, {"Comfort", "comfort"}};
    std::vector<CardItem> items;
    const ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(file));
    const ElementReader root(document->GetRoot());
    for (int category = 0; category < 3; ++category) {
        const ElementReader element = root.GetChild(categories[category][0]);
        ShopCategory prices;
        const ElementReader stars = element.GetChild("starsPrice");
        for (int k = 1; k <= 5; ++k)
            prices.starPrices[k] = stars.GetIntOrDef("_" + std::to_string(k), prices.starPrices[k - 1]);
        for (const ElementReader& reader : element.GetChildren(categories[category][1])) {
            CardItem card;
            card.category = category;
            card.item.id = reader.GetString("id");
            card.item.cost = reader.GetInt("cost");
            card.item.starCount = prices.StarCount(card.item.cost);
            card.item.ownedCount = ObjectSmartPointer<PermanentVariableOrDef<Local, int>>(
                new PermanentVariableOrDef<Local, int>(card.item.id + " owned by the card test", 0));
            items.push_back(card);
        }
    }
    return items;
}

class ShopCardFitTest : public GameInLocaleTest {
protected:
    void SetUp() override {
        GameInLocaleTest::SetUp();
        LoadGameResourceFile("ShopItemResources.xml");
        LoadGameResourceFile("CharacterResources.xml");
        resourceManager.LoadTexts("texts/Shop.xml");
        if (!TemplateLib::HasTemplate("ShopItemDescription")) LoadTemplate("templates/shop/ShopDialogs.xml");
        // Where the shop's screens keep the card.
        LoadScreen("<ControlContainer><FixedChildrenListControl><children>"
                   "<MutableChildrenListControl><messageReceiver name='Over shop screen'/></MutableChildrenListControl>"
                   "</children></FixedChildrenListControl></ControlContainer>");
        PS::SetLocalInt("Money", 100);
    }

    // The faults of the card the shop opens for the item.
    void CheckCard(const CardItem& card, const std::string& where, std::vector<std::string>& faults) {
        ShopItemPopup::Show(card.item, card.category);
        Frame(0.2f);
        auto* panel = dynamic_cast<DescriptionControl*>(MessageServer::GetReceiver("Description").operator->());
        ASSERT_NE(panel, nullptr) << where;
        const Point at = panel->GetScreenPos();
        const Rect box(at.x, at.y, panel->GetWidth(), panel->GetHeight());
        if (!Rect(0, 0, 800, 600).ContainsRect(box))
            faults.push_back(where + ": the card (" + DescribeBox(box) + ") leaves the window");
        const Rect inner(box.x + kCardAir, box.y + kCardAir, box.width - 2 * kCardAir, box.height - 2 * kCardAir);

        struct Part {
            std::string name;
            Rect box;
        };
        // The blocks, known by their fonts.
        std::vector<Part> texts;
        for (const ObjectSmartPointer<Control>& child : panel->GetChildren()) {
            auto* text = dynamic_cast<StaticTextControl*>(child.operator->());
            if (text == nullptr || text->GetDivs().empty()) continue;
            const std::string font = text->GetDivs().front()->GetFormat()->GetFontName();
            const std::string name = font == "name_of_items"         ? "the name"
                                     : font == "tutorial"            ? "the description"
                                     : card.item.GetOwnedCount() > 0 ? "the note of equipment installed"
                                                                     : "the price";
            texts.push_back({name, DrawnTextBox(*text)});
        }
        EXPECT_GE(texts.size(), 2u) << where << ": a name and a price";
        std::vector<Part> others;
        if (panel->GetStarRow().width > 0) others.push_back({"the stars", panel->GetStarRow()});
        if (panel->GetInfoLine().width > 0) others.push_back({"the line above the stars", panel->GetInfoLine()});
        for (size_t i = 0; i < texts.size(); ++i) {
            const Part& text = texts[i];
            if (!inner.ContainsRect(text.box))
                faults.push_back(where + ": " + text.name + " (" + DescribeBox(text.box) + ") leaves the card (" +
                                 DescribeBox(box) + ")");
            for (size_t j = i + 1; j < texts.size(); ++j)
                if (Overlap(text.box, texts[j].box))
                    faults.push_back(where + ": " + text.name + " and " + texts[j].name + " cover each other");
            for (const Part& other : others)
                if (Overlap(text.box, other.box))
                    faults.push_back(where + ": " + text.name + " (" + DescribeBox(text.box) + ") covers " +
                                     other.name + " (" + DescribeBox(other.box) + ")");
        }
        for (const Part& other : others)
            if (!inner.ContainsRect(other.box)) faults.push_back(where + ": " + other.name + " leave the card");
    }
};

TEST_P(ShopCardFitTest, EveryItemsCardHoldsItsTextsApartAndInside) {
    std::vector<std::string> faults;
    int cards = 0;
    for (const char* tank : {"1", "2", "3"}) {
        const std::vector<CardItem> items = ReadShop(std::string("shop/shop_") + tank + ".xml");
        ASSERT_GE(items.size(), 9u) << "tank " << tank;
        for (const CardItem& card : items) {
            const std::string where = std::string("tank ") + tank + " " + card.item.id;
            CheckCard(card, where, faults);
            ++cards;
            if (card.category != 2) continue;
            // Equipment already installed shows its note in place of the price and the stars.
            card.item.ownedCount->SetValue(1);
            CheckCard(card, where + " (installed)", faults);
            card.item.ownedCount->SetValue(0);
        }
    }
    EXPECT_GT(cards, 27);
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

// The shop counts the third and later copies of a fish or a decoration half towards the tank's
// bar; the card of each tells it, in the player's language.
TEST_P(ShopCardFitTest, EveryFishAndDecorationCardTellsThatLaterCopiesCountHalf) {
    const std::string says = GetParam() == "German" ? "Ab dem dritten" : "A third one and more";
    for (const CardItem& card : ReadShop("shop/shop_1.xml")) {
        if (card.category == 2) continue;
        const ObjectSmartPointer<XmlElement> text = TemplateLib::CopyTemplate(card.item.id + "Desc", false);
        ASSERT_NE(text, nullptr) << card.item.id;
        std::string lines;
        for (ObjectWeakPointer<XmlElement> line = text->GetFirstChildElement("line"); line != NULL;
             line = line->GetNextElement("line"))
            lines += std::string(line->GetText()) + " ";
        EXPECT_NE(lines.find(says), std::string::npos) << card.item.id << ": " << lines;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopCardFitTest, ::testing::Values("English", "German"));

}  // namespace
