#pragma once
#include "core/report/ReportError.h"

#include <cmath>

// A phase counter that wraps at its period: the counter stays in [0, period) however large a step is.
class CyclicFloat {
public:
    explicit CyclicFloat(float lifeTime = 1.0f, float counter = 0.0f) : _lifeTime(lifeTime), _lifeCounter(0.0f) {
        SetCounter(counter);
    }

    void Update(float dt) {
        const float f = dt;
        _lifeCounter += dt;
        ASSERT(f >= 0);
        ASSERT(_lifeTime > 0);
        Wrap();
    }

    // A negative value is kept as it is; only values at or past the period wrap.
    void SetCounter(float v) {
        ASSERT(_lifeTime > 0);
        _lifeCounter = v;
        Wrap();
    }

    // In [0, 1).
    float GetPhase() const {
        ASSERT(_lifeCounter < _lifeTime);
        if (!(_lifeTime > 0)) return 0.0f;
        return _lifeCounter / _lifeTime;
    }
    float GetPhase(float scale) const { return GetPhase() * scale; }
    float GetPhase(int scale) const { return GetPhase() * static_cast<float>(scale); }

    float GetCounter() const { return _lifeCounter; }
    float GetLifeTime() const { return _lifeTime; }

private:
    void Wrap() {
        // A period of 0 or below (already reported) would never end the subtraction.
        if (!(_lifeTime > 0)) return;
        // Whole periods are taken off one by one, which keeps the remainder the same as a
        // running counter would have. Far beyond the period the subtraction stops changing a
        // float at all (counter - period == counter), so there the exact remainder is taken.
        if (_lifeCounter >= _lifeTime * 1024.0f) _lifeCounter = std::fmod(_lifeCounter, _lifeTime);
        while (_lifeCounter >= _lifeTime) _lifeCounter -= _lifeTime;
    }

    float _lifeTime;
    float _lifeCounter;
};
