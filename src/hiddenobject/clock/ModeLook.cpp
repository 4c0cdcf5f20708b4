/*
 * Chooses the four resource names a level's mode is shown with: a title, a big icon, a small icon
 * and a time-out text. It also tells whether the level runs against the clock. OfCurrentMode reads
 * the stored mode through ReadCurrentMode and fills the look from a fixed table. If the read
 * fails, it resets the look to its defaults and answers false.
 */
#include "hiddenobject/clock/ModeLook.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/storage/PermanentStorage.h"
#include "hiddenobject/model/LevelMode.h"

bool ModeLook::OfCurrentMode(ModeLook& look) {
    LevelMode mode = LevelMode::Submersion;
    if (!ReadCurrentMode(mode)) {
        look = ModeLook();
        return false;
    }
    switch (mode) {
        case LevelMode::Collector:
            look = {"CollectorTitle", "icon_collector", "icon_collector_small", "TimeIsOutCollector"};
            break;
        case LevelMode::Diver:
            look = {"DiverTitle", "icon_diver", "icon_diver_small", "TimeIsOutDiver"};
            break;
        case LevelMode::GoldRush:
            look = {"GoldRushTitle", "icon_gold", "icon_gold_small", "TimeIsOutGoldRush"};
            break;
        case LevelMode::Submersion:
            look = {"DeepDivingTitle", "icon_deep_diving", "icon_deep_diving_small", "TimeIsOutSubmersion"};
            break;
    }
    return true;
}

// IsGoldRush makes a level timed even in relaxed mode; every other level is timed only outside
// relaxed mode.
bool IsTimedLevel() { return !PlayerProgress::IsRelaxedMode().GetOrStore(false) || IsGoldRush(); }
