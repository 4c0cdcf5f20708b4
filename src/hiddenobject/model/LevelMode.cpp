/*
 * Translates each LevelMode into the forms other parts store or look up (its name, field index,
 * targets mode, play-count slot, plays-count attribute and panel name) from one table, and reads
 * the active player's current mode back from its stored name. Lookups by mode fall back to the
 * first, submersion, row when a mode has no row. FromName instead answers false for an unknown
 * name and leaves its out-parameter untouched. The Is* helpers read the stored mode afresh on
 * every call.
 */
#include "hiddenobject/model/LevelMode.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/storage/PermanentStorage.h"

namespace levelmode {

namespace {

struct Forms {
    LevelMode mode;
    const char* name;
    int fieldIndex;
    int targetsMode;
    int playCountSlot;
    const char* playsCountAttribute;
    const char* panelName;
};

// One row per mode; the columns are the forms the parts keep.
constexpr Forms kForms[kCount] = {
    {LevelMode::Submersion, "submersion", 0, 1, 0, "classic", "submersion"},
    {LevelMode::Diver, "diver", 1, 2, 1, "diver", "diver"},
    {LevelMode::Collector, "collector", 2, 3, 3, "collector", "collector"},
    {LevelMode::GoldRush, "goldrush", 3, 4, 2, "gold", "gold rush"},
};

// A linear scan over the rows; a mode value with no row gets the submersion forms rather than
// failing.
const Forms& FormsOf(LevelMode mode) {
    for (const Forms& forms : kForms)
        if (forms.mode == mode) return forms;
    return kForms[0];
}

}  // namespace

const char* ToName(LevelMode mode) { return FormsOf(mode).name; }

// Names compare exactly, case included, so "Diver" is not found and mode keeps whatever the caller
// put in it.
bool FromName(const std::string& name, LevelMode& mode) {
    for (const Forms& forms : kForms) {
        if (name != forms.name) continue;
        mode = forms.mode;
        return true;
    }
    return false;
}

int ToFieldIndex(LevelMode mode) { return FormsOf(mode).fieldIndex; }
int ToTargetsMode(LevelMode mode) { return FormsOf(mode).targetsMode; }
int ToPlayCountSlot(LevelMode mode) { return FormsOf(mode).playCountSlot; }
const char* ToPlaysCountAttribute(LevelMode mode) { return FormsOf(mode).playsCountAttribute; }
const char* ToPanelName(LevelMode mode) { return FormsOf(mode).panelName; }

}  // namespace levelmode

// False while the permanent storage is not loaded, when the player has no "CurrentMode", or when
// the stored name matches no row; mode is written only on success.
bool ReadCurrentMode(LevelMode& mode) {
    if (!PermanentStorage::IsLoaded() || !PlayerProgress::CurrentMode().IsDefined()) return false;
    return levelmode::FromName(PlayerProgress::CurrentMode().Get(), mode);
}

namespace {

// A failed read counts as not this mode, so all four Is* answers are false together when no mode
// is stored.
bool IsCurrentMode(LevelMode wanted) {
    LevelMode mode = LevelMode::Submersion;
    return ReadCurrentMode(mode) && mode == wanted;
}

}  // namespace

bool IsSubmersion() { return IsCurrentMode(LevelMode::Submersion); }
bool IsDiver() { return IsCurrentMode(LevelMode::Diver); }
bool IsCollector() { return IsCurrentMode(LevelMode::Collector); }
bool IsGoldRush() { return IsCurrentMode(LevelMode::GoldRush); }
