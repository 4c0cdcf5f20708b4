#pragma once
#include "core/storage/Variable.h"

// Adds frame steps to a stored float count of seconds without losing them to rounding. A float
// grows too coarse for a frame's step after days of play: beyond about 73 hours a 16 ms step
// rounds up to 31 ms, beyond about 146 hours down to nothing, and the count would stop. The part
// of each step the sum could not hold is carried into the next one. The carry belongs to the
// value this accumulator wrote last; when anyone else changed the variable (a script, a player
// switch) it starts again from zero.
class TimeAccumulator {
public:
    void Add(Variable<float>& variable, float dt) {
        const float before = variable.GetValue();
        if (!_hasWritten || before != _written) _carry = 0.0f;
        const float step = dt + _carry;
        const float after = before + step;
        variable.SetValue(after);
        _carry = step - (after - before);
        _written = after;
        _hasWritten = true;
    }

private:
    float _carry = 0.0f;
    float _written = 0.0f;
    bool _hasWritten = false;
};
