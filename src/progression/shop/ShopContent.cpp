/*
 * Loads a tank's shop from an XML file named by a pattern and binds that tank's stored spent,
 * indicator and cup variables. Reload resolves the file for the current tank, then either clears
 * every category or passes the root to Read. Read fills each category through ReadCategory,
 * refreshes the fish owned counts through RecountFish, and rebinds the variables.
 * IndicatorFromSpent turns money spent into an indicator that reaches 1 at the first threshold and
 * is at most 2. ItemUtility scores an item's cost against the threshold of the tank's current
 * stage.
 */
#include "progression/shop/ShopContent.h"

#include "aquarium/comfort/TankVariableName.h"
#include "aquarium/progress/PlayerProgress.h"
#include "core/report/ReportContext.h"
#include "core/report/QuotedValue.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/files/FileUtils.h"
#include "engine/resources/ResourceManager.h"
#include "gui/templates/TemplateLib.h"
#include "platform/files/GameFolderPath.h"
#include "progression/shop/ShopTank.h"

#include <algorithm>

namespace PS = PermanentStorage;

namespace {

// Per category: the XML element holding it, the element name of each of its items, and the
// functions giving a tank's spent-money and indicator keys.
struct CategoryNames {
    const char* element;
    const char* item;
    LocalKey<int> (*spent)(const std::string& tank);
    LocalKey<float> (*indicator)(const std::string& tank);
};
const CategoryNames CATEGORIES[ShopContent::CATEGORY_COUNT] = {
    {"Fish", "fish", &PlayerProgress::FishCost, &PlayerProgress::FishIndicator},
    {"Beauty", "item", &PlayerProgress::BeautyCost, &PlayerProgress::BeautyIndicator},
    {"Comfort", "comfort", &PlayerProgress::ComfortCost, &PlayerProgress::ComfortIndicator},
};
// Local storage name of the list handed to the tank scene for counting; it exists only during
// RecountFish.
const char* const FISH_COUNTS = "FishesTemporary";

}  // namespace

ShopContent::ShopContent() : _tank(TankVariableName::CurrentTank()) { BindTankVariables(); }

// Each binding is named for _tank, so _tank must be set first; the defaults given are 0 spent, 0
// indicator and a "None" cup.
void ShopContent::BindTankVariables() {
    for (int c = 0; c < CATEGORY_COUNT; ++c) {
        _spent[c] = ObjectSmartPointer<PermanentVariableOrDef<Local, int>>(
            new PermanentVariableOrDef<Local, int>(CATEGORIES[c].spent(_tank).Name(), 0));
        _indicator[c] = ObjectSmartPointer<PermanentVariableOrDef<Local, float>>(
            new PermanentVariableOrDef<Local, float>(CATEGORIES[c].indicator(_tank).Name(), 0.0f));
    }
    _cup = ObjectSmartPointer<PermanentVariableOrDef<Local, std::string>>(
        new PermanentVariableOrDef<Local, std::string>(PlayerProgress::Cup(_tank).Name(), "None"));
}

void ShopContent::Reload(const std::string& filePattern) {
    _tank = TankVariableName::CurrentTank();
    // No pattern: the screen's was refused where it was read, and reported there.
    if (filePattern.empty()) return Clear();
    std::string fileName = filePattern;
    const size_t star = fileName.find('*');
    // Only the first '*' is replaced: a pattern "shop_*.xml" for tank "Reef" names
    // "shop_Reef.xml".
    if (star != std::string::npos) fileName.replace(star, 1, _tank);
    // The tank's name comes from the save file, which may come from a download as well.
    std::string resolved;
    std::string refusal;
    if (!platform::ResolveInsideGameFolder(fileName, resolved, refusal)) {
        REPORT_ERROR("Shop content file " + fileName + " " + refusal + " and is not read");
        return Clear();
    }
    // A tank without a shop file sells nothing: one report, not the reader's on an empty text.
    if (!utils::FileExists(resolved)) {
        REPORT_ERROR("Shop content file " + fileName + " not found");
        return Clear();
    }
    const ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(resolved));
    Read(ElementReader(document->GetRoot()));
}

void ShopContent::Clear() {
    for (ShopCategory& category : _content) category = ShopCategory();
    BindTankVariables();
}

void ShopContent::Read(const ElementReader& root) {
    // An invalid root leaves the previous categories as they were; only the bindings are renewed.
    if (root) {
        for (int c = 0; c < CATEGORY_COUNT; ++c) ReadCategory(c, root.GetChild(CATEGORIES[c].element));
        RecountFish();
    }
    BindTankVariables();
}

void ShopContent::ReadCategory(int category, const ElementReader& reader) {
    ShopCategory content;
    const ElementReader stars = reader.GetChild("starsPrice");
    // A missing price takes the previous one. With only _1 10 and _2 50 given, stars 3 to 5 are
    // also priced 50, so StarCount, searching down from 5, gives a cost of 60 five stars.
    for (int k = 1; k <= 5; ++k)
        content.starPrices[k] = stars.GetIntOrDef("_" + std::to_string(k), content.starPrices[k - 1]);
    const ElementReader utility = reader.GetChild("utility");
    content.first = utility.GetInt("first");
    content.second = utility.GetInt("second");
    // A threshold of 0 or below would divide by 0 and store a NaN indicator in the save file.
    if (utility && content.first <= 0) utility.ReportFault("first", "first > 0");
    if (utility && content.second <= 0) utility.ReportFault("second", "second > 0");

    for (const ElementReader& itemReader : reader.GetChildren(CATEGORIES[category].item)) {
        ShopItem item;
        item.id = itemReader.GetString("id");
        item.cost = itemReader.GetInt("cost");
        // Comfort items name their icon directly; fish and decorations take it from the template
        // named id + "ControlTemplate".
        if (category == ShopContent::COMFORT) {
            item.iconTextureId = itemReader.GetString("icon");
        } else {
            // A missing template or icon is the item's fault in this file, said at its id.
            ReportContext where([&itemReader, &item] {
                return itemReader.DescribeLocation(
                    "attribute \"id\" = " + QuoteValue(item.id) + ": the item's template gives its icon");
            });
            const ElementReader itemTemplate(TemplateLib::GetTemplate(item.id + "ControlTemplate"));
            item.iconTextureId = itemTemplate.GetChild("icon").GetString("textureId");
        }
        // An item with no icon id gets no texture, rather than a lookup of an empty name.
        if (!item.iconTextureId.empty()) item.iconTexture = resourceManager.GetTexture(item.iconTextureId);
        item.starCount = content.StarCount(item.cost);
        item.ownedCount = ObjectSmartPointer<PermanentVariableOrDef<Local, int>>(
            new PermanentVariableOrDef<Local, int>(category == ShopContent::COMFORT ? item.id : item.id + "Amount", 0));
        content.items.push_back(item);
    }
    // The category is replaced whole, so items from an earlier file never mix with the new ones.
    _content[category] = content;
}

// The tank scene counts its fish into a list of the shop's fish, which becomes their owned counts.
void ShopContent::RecountFish() {
    const std::vector<ShopItem>& fish = _content[0].items;
    // One empty child per fish, in item order; the read-back below takes an "amount" attribute
    // from each.
    const ObjectSmartPointer<XmlElement> list(new XmlElement("Fishes"));
    for (const ShopItem& item : fish) list->AddChild(ObjectSmartPointer<XmlNode>(new XmlElement(item.id)));
    PS::SetLocalXml(FISH_COUNTS, list);
    ShopTank().Recount(FISH_COUNTS);
    const ElementReader counted(PS::GetLocalXml(FISH_COUNTS));
    const std::vector<ElementReader> children = counted.GetChildren();
    // Children are matched to fish by position, up to the shorter of the two lists, and CHECK_AS
    // verifies each name.
    for (size_t i = 0; i < children.size() && i < fish.size(); ++i) {
        CHECK_AS(children[i].GetName() == fish[i].id, "child->GetName() == _content[0][i].id");
        // Without a scene to count them, the counts stay as they were.
        if (children[i].Has("amount")) fish[i].ownedCount->SetValue(children[i].GetInt("amount"));
    }
    PS::UndefLocalName(FISH_COUNTS);
}

float ShopContent::IndicatorFromSpent(int category, int spent) const {
    const ShopCategory& content = _content[category];
    // A threshold that is no amount counts as reached: its stage is complete.
    if (content.first > 0 && spent < content.first)
        return static_cast<float>(spent) / static_cast<float>(content.first);
    // With no usable second threshold, the second stage counts as complete too, giving the maximum
    // of 2.
    if (content.second <= 0) return 2.0f;
    // With first 100 and second 200: spent 50 gives 0.5, spent 150 gives 1 + 50/200 = 1.25, and
    // spent 400 gives 1 + min(1.5, 1) = 2.
    const float over = static_cast<float>(spent - std::max(content.first, 0)) / static_cast<float>(content.second);
    return 1.0f + std::min(over, 1.0f);
}

float ShopContent::ItemUtility(int category, size_t index) const {
    const ShopItem& item = _content[category].items[index];
    const int owned = item.GetOwnedCount();
    if (category == ShopContent::COMFORT && owned > 0) return 0.0f;
    // Only a "None" cup uses the first threshold; any other cup uses the second.
    const int threshold = _cup->GetValue() == "None" ? _content[category].first : _content[category].second;
    if (threshold <= 0) return 0.0f;
    const float cost = static_cast<float>(item.cost);
    // Owning two or more halves the value: cost 30 against a threshold of 100 gives 0.3 while
    // fewer than two are owned, then 0.15.
    return owned < 2 ? cost / static_cast<float>(threshold) : cost / (2.0f * static_cast<float>(threshold));
}
