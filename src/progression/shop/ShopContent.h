#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/PermanentVariableOrDef.h"
#include "progression/shop/ShopCategory.h"

#include <string>

class ElementReader;

// A tank's shop content, read from its file, and the rules that turn money into progress: the
// indicator a category reaches with the money spent on it, the gain one more item would bring,
// and the stars an item shows. It keeps the current tank's spent, indicator and cup variables.
//
//   <Shop>
//     <Fish>
//       <starsPrice _1="100" _2="300"/>
//       <utility first="1000" second="2000"/>
//       <fish id="guppy" cost="120"/>          icon: the template guppyControlTemplate's <icon>
//     </Fish>
//     <Beauty> ... <item id="shell" cost="80"/> </Beauty>
//     <Comfort> ... <comfort id="1 Sunlight" cost="250" icon="icon_sunlight"/> </Comfort>
//   </Shop>
class ShopContent {
public:
    static constexpr int CATEGORY_COUNT = 3;
    // The categories' indices, in the order the shop's files and tabs list them.
    static constexpr int FISH = 0;
    static constexpr int BEAUTY = 1;
    static constexpr int COMFORT = 2;

    ShopContent();

    // Reads the file the pattern names once its first "*" is the current tank ("Current Tank"),
    // then learns from the tank scene how many of each fish swim in it. No pattern, a file outside
    // the game's folder or a missing one leave the shop empty.
    void Reload(const std::string& filePattern);
    // The same from a root element already read.
    void Read(const ElementReader& root);

    // 0 to 1 up to the category's first threshold, then to 2 over its second.
    float IndicatorFromSpent(int category, int spent) const;
    // The indicator gain of one more of the item: its cost over the threshold of the stage the
    // tank works on, half that from the third copy on, nothing for comfort equipment owned.
    float ItemUtility(int category, size_t item) const;

    const ShopCategory& GetCategory(int category) const { return _content[category]; }
    const std::string& GetTank() const { return _tank; }

    // The current tank's variables: money spent and indicator per category, and the cup.
    PermanentVariableOrDef<Local, int>& GetSpent(int category) { return *_spent[category].operator->(); }
    PermanentVariableOrDef<Local, float>& GetIndicator(int category) { return *_indicator[category].operator->(); }
    PermanentVariableOrDef<Local, std::string>& GetCup() { return *_cup.operator->(); }

private:
    void Clear();
    void ReadCategory(int category, const ElementReader& reader);
    void RecountFish();
    void BindTankVariables();

    std::string _tank;
    ShopCategory _content[CATEGORY_COUNT];
    ObjectSmartPointer<PermanentVariableOrDef<Local, int>> _spent[CATEGORY_COUNT];
    ObjectSmartPointer<PermanentVariableOrDef<Local, float>> _indicator[CATEGORY_COUNT];
    ObjectSmartPointer<PermanentVariableOrDef<Local, std::string>> _cup;
};
