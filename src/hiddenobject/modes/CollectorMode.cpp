/*
 * Collector mode's answers to the mode rules: its look, the location's collect level file, a
 * per-location description and one fixed time constant; the target panel's collect setup chooses
 * the targets.
 */
#include "hiddenobject/modes/CollectorMode.h"

#include "core/storage/GameplayConst.h"
#include "engine/resources/ResourceManager.h"
#include "hiddenobject/locations/Location.h"
#include "hiddenobject/targets/ISpyTargets.h"

ModeLook CollectorMode::GetLook() const {
    return {"CollectorTitle", "icon_collector", "icon_collector_small", "TimeIsOutCollector"};
}

void CollectorMode::ChooseTargets(ISpyTargets& targets, ISpyItems& items) const { targets.SetModeCollect(items); }

const std::string& CollectorMode::GetLevelFile(const Location& location) const { return location.GetLevelCollect(); }

// The text id carries the location name: for "Reef" the string "CollectorDescReef" is looked up.
std::string CollectorMode::GetDescription(const std::string& location) const {
    return resourceManager.GetString("CollectorDesc" + location);
}

float CollectorMode::GetLevelTime(int) const { return GameplayConst::GetFloat("TimeToLevelCollector"); }
