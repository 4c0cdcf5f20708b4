#pragma once
#include <string>

// What a hidden-object mode shows of itself on the clock and the welcome panel: the text id of
// its title, its big and small icon textures and the constant that holds its low-time warning
// threshold.
struct ModeLook {
    std::string titleText;
    std::string bigIcon;
    std::string smallIcon;
    std::string thresholdConst;

    // The look of the active player's "CurrentMode"; false (and the look empty) when it names no
    // mode, which the caller reports in its own words.
    static bool OfCurrentMode(ModeLook& look);
};

// A level whose clock counts: every gold rush, and the other modes unless the player's bool
// "IsRelaxedMode" is on.
bool IsTimedLevel();
