/*
 * Advances the shown frame on a timer and gives the cross-fade weight.
 */
#include "aquarium/decorations/FrameStepper.h"

void FrameStepper::Update(float dt, int count) {
    _timer += dt;
    if (_timer > _frameTime) {
        _timer = 0.0f;
        ++_frame;
        if (_frame >= count) _frame = 0;
    }
}

float FrameStepper::GetProgress() const {
    // A frame time of 0, below 0 or NaN yields 0 instead of dividing.
    if (!(_frameTime > 0)) return 0.0f;
    const float t = _timer / _frameTime;
    return t > 1.0f ? 1.0f : t;
}
