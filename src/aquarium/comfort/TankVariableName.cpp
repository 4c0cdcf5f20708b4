#include "aquarium/comfort/TankVariableName.h"

#include "core/storage/PermanentStorage.h"

namespace TankVariableName {

const char* const kTankIdMarker = ".tankId.";

std::string CurrentTank() { return PermanentStorage::GetLocalStringOrDef("Current Tank", "1"); }

std::string Bind(const std::string& nameTemplate, const std::string& tank) {
    const std::string marker = kTankIdMarker;
    const std::string::size_type at = nameTemplate.find(marker);
    if (at == std::string::npos) return nameTemplate;
    return nameTemplate.substr(0, at) + tank + nameTemplate.substr(at + marker.size());
}

bool HasMarker(const std::string& nameTemplate) { return nameTemplate.find(kTankIdMarker) != std::string::npos; }

}  // namespace TankVariableName
