#include "hiddenobject/modes/DiverMode.h"

#include "hiddenobject/targets/ISpyTargets.h"

ModeLook DiverMode::GetLook() const { return {"DiverTitle", "icon_diver", "icon_diver_small", "TimeIsOutDiver"}; }

void DiverMode::ChooseTargets(ISpyTargets& targets, ISpyItems& items) const {
    targets.ZeroDiverCounter();
    targets.SetModeDiver(items);
}

void DiverMode::ShowTargets(ISpyTargets& targets) const { targets.ShowDiverCycle(); }
