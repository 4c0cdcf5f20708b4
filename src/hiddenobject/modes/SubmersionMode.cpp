#include "hiddenobject/modes/SubmersionMode.h"

#include "hiddenobject/targets/ISpyTargets.h"

ModeLook SubmersionMode::GetLook() const {
    return {"DeepDivingTitle", "icon_deep_diving", "icon_deep_diving_small", "TimeIsOutSubmersion"};
}

void SubmersionMode::ChooseTargets(ISpyTargets& targets, ISpyItems& items) const { targets.SetModeSubmersion(items); }
