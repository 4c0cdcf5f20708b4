#pragma once
#include "core/math/TimedSpline.h"

namespace Stat {

// The pop of a bubble the mega bonus passes: over 0.2 s it swells, rises and fades. It starts
// once; a second pass does nothing.
class MegaBubble {
public:
    static constexpr float DURATION = 0.2f;

    MegaBubble();

    // False when the pop had started before.
    bool Start();
    void Update(float dt);

    bool IsActive() const { return _isActive; }
    float GetProgress() const { return _progress; }
    float GetAlpha() const;
    float GetScale() const;
    float GetRise() const;

private:
    bool _isActive = false;
    float _progress = 0.0f;
    float _duration = DURATION;
    TimedSpline _alpha;
    TimedSpline _scale;
    TimedSpline _rise;
};

}  // namespace Stat
