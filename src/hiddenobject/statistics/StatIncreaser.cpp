#include "hiddenobject/statistics/StatIncreaser.h"

#include "core/report/ReportError.h"
#include "engine/sound/SoundSystemImpl.h"

#include <algorithm>
#include <cmath>

namespace Stat {

void Increaser::Start() {
    ASSERT(!_isStarted);
    _isStarted = true;
    _currentValue = _startValue;
}

float Increaser::GetStep(int rest) {
    long long n = 1;
    while (n < rest) n *= 2;
    return std::min(STEP_BASE / float(n), MIN_STEP);
}

void Increaser::Update(float dt) {
    if (!_isStarted) return;
    _elapsed += dt;
    if (_currentValue < _targetValue && _elapsed > _lastSoundTime + SOUND_PERIOD && dt < 1.0f) {
        Sound::soundSystem.PlaySample("counter");
        _lastSoundTime = _elapsed;
    }
    // The step stays the same while the rest lies in one band (n / 2, n] of its power of two, so
    // the steps of a band are counted at once: a skip over a huge amount takes a few rounds, not
    // one per unit.
    while (_currentValue < _targetValue) {
        const int rest = _targetValue - _currentValue;
        const float step = GetStep(rest);
        if (!(_nextStepTime + step < _elapsed)) break;
        long long n = 1;
        while (n < rest) n *= 2;
        // Units left in this band: the rest may fall to n / 2 (then the step halves), and to 0
        // in the last band, whose step (0.01) no longer changes.
        const long long band = step < MIN_STEP ? rest - n / 2 : rest;
        long long steps = std::max(1LL, std::min(band, (long long)((_elapsed - _nextStepTime) / step) - 1));
        // The float sum decides, as a step at a time would: take whole steps while they fit.
        while (steps > 1 && !(_nextStepTime + float(steps) * step < _elapsed)) steps /= 2;
        _nextStepTime += float(steps) * step;
        _currentValue += int(steps);
    }
}

void Increaser::Finish() {
    if (!_isStarted) Start();
    _currentValue = std::max(_currentValue, _targetValue);
}

}  // namespace Stat
