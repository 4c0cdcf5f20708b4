#pragma once
#include "core/math/Point.h"

#include <string>

class ElementReader;

// What every comfort item's element says: the install variable's name template, the samples and
// the hearts point.
struct ComfortData {
    std::string variable;    // must hold ".tankId."
    std::string buySample;   // sounds/buy: played when the item switches on
    std::string workSample;  // sounds/work, "" when absent; kept with the item
    Point heartsPoint;       // hartsAround; kept with the item

    // A variable without ".tankId." is reported at its attribute; the item then binds the name
    // as it is written (it cannot be completed, and the player's other tanks are left alone).
    static ComfortData Read(const ElementReader& reader);
};
