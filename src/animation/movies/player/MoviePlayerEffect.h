#pragma once
#include "animation/movies/player/MoviePlayerObject.h"
#include "animation/particles/ParticleEffect.h"

#include <memory>

// A particle effect of the movie's resources, its own running copy:
//   <effect id="sparks" resId="sparkle">, the tracks, "emitterPosX" and "emitterPosY" (the
//   point of the screen the emitter is drawn at), and triggers ("start" restarts it, "stop" ends
//   its emission and lets its particles live out).
// It runs from the movie's start without a trigger. The object's tracks turn and scale the
// particles; the emitter stays on its own point whatever they do.
class MoviePlayerEffect : public MoviePlayerDynamicObject {
public:
    MoviePlayerEffect(const ElementReader& element, int frameCount);

    void DrawContent() override;
    void UpdateObject(float dt) override;
    void Start() override;
    void Stop() override;

    const ParticleEffect* GetEffect() const { return _effect.get(); }

private:
    // Puts the effect where, after the object's transform, its emitter lands on the emitter point.
    void Place();

    std::unique_ptr<ParticleEffect> _effect;
};
