#pragma once
#include "gui/framework/factory/ControlFactory.h"

#include <string>

// The element names a stored tank may hold clients of (fish, swimmers, water plants): a tank's
// state comes from the player's save, which may come from anywhere, and the control factory
// builds any control of any layer, creation messages to any receiver included. So the tank
// builds a stored element only when its name is one of these, before anything is made of it;
// any other element stays inert, as it was stored.
namespace TankClientKinds {

// The root element of a stored tank (the player's "<tank> Aquarium bottom"); saves depend on it.
constexpr const char* kStateElementName = "ZOrderControlState";

// Registers the control with the factory and notes its name as a tank client's.
void Register(const std::string& elementName, ControlFactory::Creator creator);
bool Contains(const std::string& elementName);

}  // namespace TankClientKinds
