#include "hiddenobject/modes/SubmersionMode.h"

#include "core/storage/GameplayConst.h"
#include "engine/resources/ResourceManager.h"
#include "hiddenobject/locations/Location.h"
#include "hiddenobject/targets/ISpyTargets.h"

ModeLook SubmersionMode::GetLook() const {
    return {"DeepDivingTitle", "icon_deep_diving", "icon_deep_diving_small", "TimeIsOutSubmersion"};
}

void SubmersionMode::ChooseTargets(ISpyTargets& targets, ISpyItems& items) const { targets.SetModeSubmersion(items); }

const std::string& SubmersionMode::GetLevelFile(const Location& location) const { return location.GetLevelDive(); }

std::string SubmersionMode::GetDescription(const std::string&) const {
    return resourceManager.GetString("DeepDivingDesc");
}

float SubmersionMode::GetLevelTime(int) const { return GameplayConst::GetFloat("TimeToLevelSubmersion"); }
