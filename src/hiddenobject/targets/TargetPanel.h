#pragma once
#include "hiddenobject/levels/LevelMode.h"

#include <string>

// The panel that shows the level's targets, as the target list drives it. The target panel of
// the play screen (`ISpyTargetsControl`, above the target list) implements it; the target list
// reaches it through `TargetPanelCalls`. A target is numbered by the order it was added in
// since the last SetMode.
class TargetPanel {
public:
    virtual ~TargetPanel() = default;

    // A new set-up of the mode: no targets (a diver's bubbles stay while the mode stays diver).
    virtual void SetMode(LevelMode mode) = 0;
    virtual void AddTarget(const std::string& name) = 0;
    // The target's name cross-fades to the new one; an empty one strikes the old one through.
    virtual void ChangeTarget(int index, const std::string& name) = 0;
    // The targets appear; the panel tells the play field when they all have.
    virtual void ShowTargets() = 0;
    // The submersion's names into their columns.
    virtual void SortTargets() = 0;
    virtual void FlashTarget(int index) = 0;
    virtual void StopAllFlashes() = 0;
    // The diver's round and its bubbles.
    virtual void SetDiverCycle(int cycle) = 0;
    virtual void SetDiverDone() = 0;
    virtual void ZeroDiverCounter() = 0;
    // The gold rush's pieces: all of them, and those still to collect.
    virtual void SetOverallMoney(int pieces) = 0;
    virtual void SetRestMoney(int pieces) = 0;
};
