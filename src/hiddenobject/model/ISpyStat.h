#pragma once
#include "core/object/Interface.h"

#include <list>
#include <string>

// The statistics of one hidden-object level: what the player hit, missed and spent, and the level
// clock's times. One lives as long as the play field and is initialised again at every level
// start; the timer and the counting operations belong to the level timer. A plain record: every
// part of the level reads and counts in it.
class ISpyStat : public Interface {
public:
    // Initialises the record (Init).
    ISpyStat();

    // The counters and times start over for the level of the current mode: the level time is the
    // mode's constant ("TimeToLevelSubmersion", "TimeToLevelDiver0", "TimeToLevelCollector",
    // "TimeToLevelGoldRush"; unchanged, with a report, when "CurrentMode" names no mode); the
    // script function "Clicks_Init" is called; the hints the player has are read ("nHints", first
    // set to the constant "StartHints"); the play log is the save folder's file of the active
    // player while the global bool "betaLog" is true.
    void Init();

    int misses = 0;
    int hits = 0;      // items found, hint items aside
    int hintHits = 0;  // hidden hint items found
    float clockTime = 0.0f;
    bool _isGameTimerStopped = true;
    float startDelay = 0.0f;  // counted down before the clock runs
    float levelTime = 0.0f;   // allowed for the level, or for the first diver cycle
    bool _isFinishedGameTimer = false;
    float finishTime = 0.0f;  // clock time at which the level was won
    float lastHitTime = 0.0f;
    float lastHintTime = 0.0f;
    float playTime = 0.0f;  // across diver cycles
    int nHints = 0;         // hints the player had when the level started
    float hintFlashCountdown = 0.0f;
    std::list<std::string> hintedItems;     // object ids the hint button pointed at
    std::list<std::string> unfoundTargets;  // object ids of the targets left unfound
    std::string playLogFileName;            // empty: no play log
};
