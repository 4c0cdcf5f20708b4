/*
 * Counts a Delay down, announcing each remaining time. It fires only once the time drops below
 * zero, then holds it at zero.
 */
#include "hiddenobject/effects/Delay.h"

#include "engine/window/ComingChanges.h"

bool Delay::Update(float dt) {
    if (_isFired) return false;
    _remaining -= dt;
    ComingChanges::Announce(_remaining);
    if (_remaining >= 0.0f) return false;
    _remaining = 0.0f;
    _isFired = true;
    return true;
}
