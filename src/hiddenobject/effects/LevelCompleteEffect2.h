#pragma once
#include "animation/effects/ParticleEffectWrapper.h"
#include "hiddenobject/effects/Delay.h"
#include "hiddenobject/effects/ISpyProcess.h"

// What a won or timed-out level shows before its statistics: a second's pause, then the music
// ducks, "level_complete" plays and the particle effect "LevelComplete" runs in the middle of
// the screen until it ends.
class LevelCompleteEffect2 : public ISpyProcess {
public:
    LevelCompleteEffect2();

    bool IsFinished() override;
    void Draw() override;
    void Update(float dt) override;

private:
    Delay _delay;
    ParticleEffectWrapper _effect;
};
