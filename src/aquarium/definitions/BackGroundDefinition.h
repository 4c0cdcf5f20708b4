#pragma once
#include "aquarium/definitions/ShopContentDefinition.h"
#include "core/xml/Definition.h"

#include <string>
#include <vector>

class ElementReader;
class XmlElement;

// Fills a tank with a fresh random population and background decoration when its screen is
// built: the player's XML variable "zOrder" of "variables" gets one "FishControl" element per
// fish (and the children of the template "BackGround<n>Template", n running through 1 ..
// "amount" in the player's string variable "order", when it is not "null"), so that the tank
// scene built after it loads a ready tank.
//
// The kinds: "only" of "options" alone; else the kinds the player owns in any tank (the int
// "<tank> <kind> amount" above 0 for the kinds of the tank's fish database, tanks 1 to 3), filled
// up to "fishKindMin" from the "minimum" list ("fish1", "fish2", ...), cut at random to
// "fishKindMax", then to a random count from half of them (at least 2) to one less than all. Each
// kind then gets a random count between the least and the greatest its first fish database
// gives. The databases are the receivers "1 Fish Database" to "3 Fish Database"
// (ShopContentDefinition).
class BackGroundDefinition : public Definition {
public:
    explicit BackGroundDefinition(const ObjectWeakPointer<XmlElement>& xe);

private:
    // The kinds of the population, before their counts.
    std::vector<std::string> ChoosePopulation(const ElementReader& reader) const;
    // The first database's counts of the kind; false (reported) when none lists it.
    bool FindCounts(const std::string& kind, ShopContentDefinition::Counts& counts) const;
    // The next background's children, and the number after it stored for the next time.
    void AddBackground(XmlElement& state, const std::string& order, int amount) const;

    ShopContentDefinition::FishCounts _databases[3];
};
