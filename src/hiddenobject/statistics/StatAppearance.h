#pragma once
#include "hiddenobject/effects/Delay.h"

namespace Stat {

// A row's two countdowns: it waits for its appear time, then runs its animation. The update in
// which it appears gives the animation what is left of its dt, so a skip of the whole screen
// (one update of many seconds) ends both.
class Appearance {
public:
    Appearance(float appearTime, float duration) : _wait(appearTime), _run(duration) {}

    // True in the one update in which the row appears.
    bool Update(float dt) {
        if (_wait.IsFired()) {
            _run.Update(dt);
            return false;
        }
        const float before = _wait.GetRemaining();
        if (!_wait.Update(dt)) return false;
        _run.Update(dt - before);
        return true;
    }

    bool IsShown() const { return _wait.IsFired(); }
    bool IsRunning() const { return _wait.IsFired() && !_run.IsFired(); }
    // The animation's progress, 0 to 1.
    float GetProgress() const { return _run.GetProgress(); }

private:
    Delay _wait;
    Delay _run;
};

}  // namespace Stat
