#pragma once
#include "core/object/Interface.h"

// A one-shot countdown: Update answers true in the one call in which it runs out.
class Delay : public Interface {
public:
    explicit Delay(float duration) : _remaining(duration), _duration(duration) {}

    bool Update(float dt);

    bool IsFired() const { return _isFired; }
    float GetRemaining() const { return _remaining; }
    float GetDuration() const { return _duration; }
    // 0 at the start, 1 once fired; a zero duration counts as done.
    float GetProgress() const { return _duration > 0.0f ? 1.0f - _remaining / _duration : 1.0f; }

private:
    float _remaining;
    bool _isFired = false;
    float _duration;
};
