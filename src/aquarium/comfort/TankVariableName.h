#pragma once
#include <string>

// The per-tank variables of a tank's equipment are named by templates that hold ".tankId." where
// the tank number goes ("thermo.tankId. installed" is "thermo3 installed" in tank 3).
namespace TankVariableName {

// The marker the tank number replaces.
extern const char* const kTankIdMarker;

// The active player's current tank ("1" when the player has none, which is stored then).
std::string CurrentTank();

// The template with its first ".tankId." replaced by the tank; a second one stays as it is. A
// template without the marker comes back unchanged.
std::string Bind(const std::string& nameTemplate, const std::string& tank);

bool HasMarker(const std::string& nameTemplate);

}  // namespace TankVariableName
