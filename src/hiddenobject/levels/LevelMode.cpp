/*
 * Keeps each level mode's forms in one table row and answers every conversion by finding that
 * mode's row. The functions after the namespace read the current mode from the player's stored
 * "CurrentMode" and ask the table about it.
 */
#include "hiddenobject/levels/LevelMode.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/storage/PermanentStorage.h"

namespace levelmode {

namespace {

// One mode's row. The slot column does not follow the enumeration's order: gold rush has slot 2
// and collector slot 3.
struct Forms {
    LevelMode mode;
    const char* name;
    int targetsMode;
    int playCountSlot;
    const char* playsCountAttribute;
    const char* panelName;
    bool choosesByVisibility;
    bool alwaysTimed;
};

// One row per mode; the columns are the forms the parts keep.
constexpr Forms kForms[kCount] = {
    {LevelMode::Submersion, "submersion", 1, 0, "classic", "submersion", true, false},
    {LevelMode::Diver, "diver", 2, 1, "diver", "diver", true, false},
    {LevelMode::Collector, "collector", 3, 3, "collector", "collector", false, false},
    {LevelMode::GoldRush, "goldrush", 4, 2, "gold", "gold rush", false, true},
};

const Forms& FormsOf(LevelMode mode) {
    for (const Forms& forms : kForms)
        if (forms.mode == mode) return forms;
    // Only a value outside the enumeration reaches here, and it gets the submersion row.
    return kForms[0];
}

}  // namespace

const char* ToName(LevelMode mode) { return FormsOf(mode).name; }

bool FromName(const std::string& name, LevelMode& mode) {
    for (const Forms& forms : kForms) {
        // Names must match exactly, so "Diver" or "gold rush" give false.
        if (name != forms.name) continue;
        mode = forms.mode;
        return true;
    }
    return false;
}

int ToTargetsMode(LevelMode mode) { return FormsOf(mode).targetsMode; }
int ToPlayCountSlot(LevelMode mode) { return FormsOf(mode).playCountSlot; }
const char* ToPlaysCountAttribute(LevelMode mode) { return FormsOf(mode).playsCountAttribute; }
const char* ToPanelName(LevelMode mode) { return FormsOf(mode).panelName; }
bool ChoosesByVisibility(LevelMode mode) { return FormsOf(mode).choosesByVisibility; }
bool IsAlwaysTimed(LevelMode mode) { return FormsOf(mode).alwaysTimed; }

}  // namespace levelmode

bool ReadCurrentMode(LevelMode& mode) {
    // Storage is checked first, so nothing is read before the player's data is loaded.
    if (!PermanentStorage::IsLoaded() || !PlayerProgress::CurrentMode().IsDefined()) return false;
    return levelmode::FromName(PlayerProgress::CurrentMode().Get(), mode);
}

bool CurrentModeChoosesByVisibility() {
    LevelMode mode = LevelMode::Submersion;
    return ReadCurrentMode(mode) && levelmode::ChoosesByVisibility(mode);
}

bool CurrentModeIsAlwaysTimed() {
    LevelMode mode = LevelMode::Submersion;
    return ReadCurrentMode(mode) && levelmode::IsAlwaysTimed(mode);
}
