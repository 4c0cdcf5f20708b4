#pragma once

namespace Stat {

// The counter of a money row: from its start value up to its target, one unit a step, the step
// shortening with the rest still to count (every halving of the rest takes about a quarter of a
// second), with the "counter" sample every 2.5 s while it counts.
class Increaser {
public:
    static constexpr float MIN_STEP = 0.01f;
    static constexpr float STEP_BASE = 0.5f;
    static constexpr float SOUND_PERIOD = 2.5f;

    Increaser(int startValue, int targetValue) : _startValue(startValue), _targetValue(targetValue) {}

    void Start();
    // Only once started. A frame of a second or more (a skip) counts without the sample.
    void Update(float dt);
    // Straight to the target (a skip of the whole screen).
    void Finish();

    bool IsStarted() const { return _isStarted; }
    int GetValue() const { return _currentValue; }
    int GetTarget() const { return _targetValue; }
    // The step while rest units are left: min(0.5 / n, 0.01), n the smallest power of two not
    // below the rest (at least 1).
    static float GetStep(int rest);

private:
    int _startValue;
    int _targetValue;
    bool _isStarted = false;
    float _elapsed = 0.0f;
    int _currentValue = 0;
    float _nextStepTime = 0.0f;
    float _lastSoundTime = -3.0f;
};

}  // namespace Stat
