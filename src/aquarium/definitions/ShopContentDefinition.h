#pragma once
#include "core/messages/MessageReceiver.h"
#include "core/xml/Definition.h"

#include <map>
#include <string>
#include <utility>

// The fish a tank's shop offers, with how many of each a random tank may hold: a receiver (its
// "messageReceiver", "1 Fish Database" to "3 Fish Database" for the three tanks) that lives as
// long as its screen, so that the background definitions built after it find it by name.
//
//   <ShopContentDefinition>
//     <messageReceiver name="1 Fish Database"/>
//     <fish kind="Goldfish" least="1" greatest="3"/>
//   </ShopContentDefinition>
//
// A kind is a fish name (its template is the name followed by "ControlTemplate"). A greatest
// count below the least is reported at its attribute and taken as the least; a kind listed twice
// is reported and the first entry kept.
class ShopContentDefinition : public Definition, public MessageReceiver {
public:
    // (least count, greatest count), both ends included.
    using Counts = std::pair<int, int>;
    using FishCounts = std::map<std::string, Counts>;

    explicit ShopContentDefinition(const ObjectWeakPointer<XmlElement>& xe);

    const FishCounts& GetFishCounts() const { return _fishCounts; }

private:
    FishCounts _fishCounts;
};
