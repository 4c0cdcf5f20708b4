/*
 * Diver mode's answers: it plays the location's dive level file, as submersion does, and its clock
 * time depends on how many finds came before the round. Choosing targets restarts the diver
 * counter before the first cycle is set, and showing targets shows only the current cycle.
 */
#include "hiddenobject/modes/DiverMode.h"

#include "core/storage/GameplayConst.h"
#include "engine/resources/ResourceManager.h"
#include "hiddenobject/locations/Location.h"
#include "hiddenobject/targets/ISpyTargets.h"

#include <string>

ModeLook DiverMode::GetLook() const { return {"DiverTitle", "icon_diver", "icon_diver_small", "TimeIsOutDiver"}; }

void DiverMode::ChooseTargets(ISpyTargets& targets, ISpyItems& items) const {
    // Zeroed before SetModeDiver, so the first cycle counts from zero.
    targets.ZeroDiverCounter();
    targets.SetModeDiver(items);
}

void DiverMode::ShowTargets(ISpyTargets& targets) const { targets.ShowDiverCycle(); }

const std::string& DiverMode::GetLevelFile(const Location& location) const { return location.GetLevelDive(); }

std::string DiverMode::GetDescription(const std::string&) const { return resourceManager.GetString("DiverDesc"); }

// The constant's name carries the count: after 2 finds the time is read from "TimeToLevelDiver2",
// so each count reads a constant of its own.
float DiverMode::GetLevelTime(int found) const {
    return GameplayConst::GetFloat("TimeToLevelDiver" + std::to_string(found));
}
