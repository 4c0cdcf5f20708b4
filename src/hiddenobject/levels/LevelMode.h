#pragma once
#include <string>

// The four kinds of hidden-object level. Each part of the mode keeps the mode in a form of its
// own (a stored text, a target-panel number, a slot of the play counts, an attribute of the saved
// counts, a word on the panel); every form is mapped here explicitly, so no part converts by
// arithmetic on the enumeration's order. What the parts below the mode rules (`ModeRules`) must
// know of a mode is here too; everything else a mode decides is asked of its rules.
enum class LevelMode { Submersion, Diver, Collector, GoldRush };

namespace levelmode {

constexpr int kCount = 4;
// Every mode, in the order of the enumeration.
constexpr LevelMode kAll[kCount] = {LevelMode::Submersion, LevelMode::Diver, LevelMode::Collector, LevelMode::GoldRush};

// The per-player string "CurrentMode" and the locations file's stage `mode`: "submersion",
// "diver", "collector", "goldrush".
const char* ToName(LevelMode mode);
// False (and the mode untouched) for any other text.
bool FromName(const std::string& name, LevelMode& mode);

// The target list's and the target panel's mode: 1 submersion, 2 diver, 3 collector, 4 gold
// rush (0 stands for none there).
int ToTargetsMode(LevelMode mode);
constexpr int kNoTargetsMode = 0;
// A location's play-count slot: 0 submersion, 1 diver, 2 gold rush, 3 collector.
int ToPlayCountSlot(LevelMode mode);
// The attribute of a location's saved play counts ("PlaysCount"): "classic", "diver",
// "collector", "gold".
const char* ToPlaysCountAttribute(LevelMode mode);
// The mode's word on the target panel: "submersion", "diver", "collector", "gold rush".
const char* ToPanelName(LevelMode mode);
// The targets are chosen by how visible the items are (submersion and diver), so the items read
// their visibility.
bool ChoosesByVisibility(LevelMode mode);
// The clock counts down even on a relaxed level (gold rush).
bool IsAlwaysTimed(LevelMode mode);

}  // namespace levelmode

// The mode of the active player's current level, read from "CurrentMode". False when the
// variable is missing or holds no mode's name (not reported: the callers report in their terms).
bool ReadCurrentMode(LevelMode& mode);
// The two questions above of "CurrentMode"; false when it names no mode.
bool CurrentModeChoosesByVisibility();
bool CurrentModeIsAlwaysTimed();
