#include "aquarium/definitions/ShopContentDefinition.h"

#include "core/xml/ElementReader.h"

namespace {

// A tank of more fish than this of one kind would not be a tank to look at (nor to draw).
const int kMostFish = 50;

}  // namespace

ShopContentDefinition::ShopContentDefinition(const ObjectWeakPointer<XmlElement>& xe)
    : Definition(xe), MessageReceiver(xe) {
    const ElementReader reader(xe);
    for (const ElementReader& fish : reader.GetChildren("fish")) {
        const std::string kind = fish.GetString("kind");
        const int least = fish.GetIntInRange("least", 0, kMostFish);
        int greatest = fish.GetIntInRange("greatest", 0, kMostFish);
        if (greatest < least) {
            // A random count between them would run backwards.
            fish.ReportFault("greatest", "least <= greatest");
            greatest = least;
        }
        if (!_fishCounts.emplace(kind, Counts(least, greatest)).second) fish.ReportFault("kind", "a kind listed once");
    }
}
