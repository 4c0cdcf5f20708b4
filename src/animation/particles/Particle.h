#pragma once
#include "animation/particles/ParticleCurve.h"

#include <array>

using ParticleCurves = std::array<ParticleCurve, PARTICLE_PARAMETERS>;

// One particle of a system's pool. Waiting while age < 0, living while age >= 0 and alive,
// retired once alive is false (after its system stopped emitting). Positions are logical screen
// units with y up; sizes are half the quad's sides; angles are radians. The parameter
// definitions and the particle's spline points are its system's (ParticleSystem), handed in.
struct Particle {
    float life = 0;
    float age = 0;
    float offsetX = 0, offsetY = 0;              // emitter-shape offset drawn at emission
    float originX = 0, originY = 0;              // the emitter position it belongs to
    float displacementX = 0, displacementY = 0;  // travelled in velocity mode
    float direction = 0;                         // heading chosen at emission
    bool alive = true;
    int frame = 0;
    int firstFrame = 0;
    int lastFrame = 0;
    float fpsPrevious = 0;
    float framePhase = 0;
    std::array<CurveValue, PARTICLE_PARAMETERS> curves;

    // Fresh values at emission, in the order the random draws are taken: x, y, size, angle,
    // red, green, blue, alpha, the frame start, ySize, v, spin. Displacement and direction 0.
    void Init(const ParticleCurves& definition, SplinePoint* points);

    // The age fraction the curves follow; 0 for a life of 0 or below, which never ends.
    float AgeFraction() const { return life > 0 ? age / life : 0.0f; }

    // Position mode: x, y, size, angle, the colours and alpha, the frame, then ySize.
    void Update(float dt, const ParticleCurves& definition, const SplinePoint* points);
    // Velocity mode: size, angle, the colours and alpha, the frame and ySize; then the move along
    // direction + spin at the speed v, both as they were before this frame; then v and spin.
    void UpdateVelocity(float dt, const ParticleCurves& definition, const SplinePoint* points);
    // Advances the animation-sheet frame by the mean of this and the last frame's fps; frames
    // wrap within firstFrame .. lastFrame both ways. Still when the two are equal.
    void UpdateFrame(float dt, float t, const ParticleCurve& fps, const SplinePoint* points);

private:
    void StepCurve(int which, float dt, float t, const ParticleCurves& definition, const SplinePoint* points) {
        definition[which].Update(curves[which], points + definition[which].splineBase, dt, t);
    }
    void MoveFrames(double frames);
};
