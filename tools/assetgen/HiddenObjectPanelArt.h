#pragma once
#include "TankArt.h"

namespace assetgen {

// The statistics panel and the target panel of a hidden-object level: the glass of the panel and
// its rule, the target panel's rule and bubbles (done and waiting), the hint mask and its
// inverse; the fonts "stat_white", "welcome", "panel_text", "white_text_14", "task_yellow",
// "ispy_hints" and "ispy_items"; the samples "stat_total", "counter" and the bonus trains'.
void MakeHiddenObjectPanelArt(const GamePath& out);

}  // namespace assetgen
