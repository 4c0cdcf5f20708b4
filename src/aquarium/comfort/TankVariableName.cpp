/*
 * Turns equipment variable templates into per-tank names by splicing a tank number in place of the
 * marker, and reads the current tank from the active player's progress. HasMarker tells whether a
 * template needs binding at all.
 */
#include "aquarium/comfort/TankVariableName.h"

#include "aquarium/progress/PlayerProgress.h"

namespace TankVariableName {

const char* const kTankIdMarker = ".tankId.";

std::string CurrentTank() { return PlayerProgress::CurrentTank().GetOrStore("1"); }

std::string Bind(const std::string& nameTemplate, const std::string& tank) {
    const std::string marker = kTankIdMarker;
    const std::string::size_type at = nameTemplate.find(marker);
    if (at == std::string::npos) return nameTemplate;
    return nameTemplate.substr(0, at) + tank + nameTemplate.substr(at + marker.size());
}

bool HasMarker(const std::string& nameTemplate) { return nameTemplate.find(kTankIdMarker) != std::string::npos; }

}  // namespace TankVariableName
