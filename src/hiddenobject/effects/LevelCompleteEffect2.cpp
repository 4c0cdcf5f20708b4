/*
 * Holds a one-second Delay and a particle effect. The effect is updated and drawn only after the
 * delay fires, and only until the effect reports itself finished.
 */
#include "hiddenobject/effects/LevelCompleteEffect2.h"

#include "engine/sound/SoundSystemImpl.h"

LevelCompleteEffect2::LevelCompleteEffect2() : _delay(1.0f), _effect("LevelComplete", 400.0f, 300.0f) {}

bool LevelCompleteEffect2::IsFinished() { return _delay.IsFired() && _effect._effect._finished; }

void LevelCompleteEffect2::Draw() {
    if (_delay.IsFired() && !_effect._effect._finished) _effect._effect.Draw();
}

void LevelCompleteEffect2::Update(float dt) {
    // Delay::Update answers true in one frame only, so the ducking and the sample start once.
    if (_delay.Update(dt)) {
        Sound::soundSystem.SetLowVolumeTime(10.0f, 0.2f);
        Sound::soundSystem.PlaySample("level_complete");
    }
    if (_delay.IsFired() && !_effect._effect._finished) _effect._effect.Update(dt);
}
