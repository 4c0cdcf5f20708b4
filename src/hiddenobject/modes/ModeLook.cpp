/*
 * Fills a ModeLook from the current mode's rules and decides whether the level's clock counts.
 */
#include "hiddenobject/modes/ModeLook.h"

#include "aquarium/progress/PlayerProgress.h"
#include "hiddenobject/levels/LevelMode.h"
#include "hiddenobject/modes/ModeRules.h"

bool ModeLook::OfCurrentMode(ModeLook& look) {
    const ModeRules* rules = ModeRules::OfCurrentMode();
    look = rules != nullptr ? rules->GetLook() : ModeLook();
    return rules != nullptr;
}

// With the flag unset the default false applies, so the level is timed; CurrentModeIsAlwaysTimed
// forces timing even in relaxed play.
bool IsTimedLevel() { return !PlayerProgress::IsRelaxedMode().GetOrStore(false) || CurrentModeIsAlwaysTimed(); }
