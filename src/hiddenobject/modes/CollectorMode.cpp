#include "hiddenobject/modes/CollectorMode.h"

#include "hiddenobject/targets/ISpyTargets.h"

ModeLook CollectorMode::GetLook() const {
    return {"CollectorTitle", "icon_collector", "icon_collector_small", "TimeIsOutCollector"};
}

void CollectorMode::ChooseTargets(ISpyTargets& targets, ISpyItems& items) const { targets.SetModeCollect(items); }
