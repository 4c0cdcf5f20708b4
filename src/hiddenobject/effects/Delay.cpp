#include "hiddenobject/effects/Delay.h"

bool Delay::Update(float dt) {
    if (_isFired) return false;
    _remaining -= dt;
    if (_remaining >= 0.0f) return false;
    _remaining = 0.0f;
    _isFired = true;
    return true;
}
