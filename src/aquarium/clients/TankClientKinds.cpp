#include "aquarium/clients/TankClientKinds.h"

#include <set>

namespace TankClientKinds {

namespace {

// Kept for the whole process, like the factory's own table.
std::set<std::string>& Names() {
    static std::set<std::string>& names = *new std::set<std::string>();
    return names;
}

}  // namespace

void Register(const std::string& elementName, ControlFactory::Creator creator) {
    ControlFactory::RegisterControl(elementName, creator);
    Names().insert(elementName);
}

bool Contains(const std::string& elementName) { return Names().count(elementName) > 0; }

}  // namespace TankClientKinds
