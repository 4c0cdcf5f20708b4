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
    // Initialises the record (Init) with no level time.
    ISpyStat();

    // The counters and times start over for a level of this time (the mode's, which the play
    // field asks of the mode's rules); the script function "Clicks_Init" is called; the hints the
    // player has are read ("nHints", first set to the constant "StartHints"); no play log until
    // the play log names one (StartPlayLog).
    void Init(float levelTime);

    // --- the level timer: the play field drives it every frame and at every hit and miss ---
    // Per frame while the level is not paused: the start delay, then the clock, the hint flash,
    // the time-out (a timed level only: relaxed levels run on, gold rush is always timed) and the
    // play time; the clock display is told the remaining time every frame, the delay included.
    void Update(float dt);
    // The clock runs; the hint flash countdown is the script's first answer.
    void StartGameTimer();
    // A won level stops the clock and keeps its time; a time-out stops it without this.
    void FinishGameTimer();
    float GetFinishTime() const;
    // A new diver cycle of this time: the clock runs again from 0.
    void StartDiverCycle(float cycleTime);
    void AddHit();
    void AddMiss();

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

private:
    // The remaining time to the receiver "ISpyClockControl".
    static void TellClock(float timeLeft);
};
