/*
 * Sets up and advances one particle. Init draws fresh values for every parameter from its system's
 * definitions into the particle's curves and spline points. Update or UpdateVelocity then steps
 * them each frame by the age fraction. The spline points are the particle's slice of its system's
 * buffer, addressed per curve by splineBase. Frame animation runs through UpdateFrame, which
 * integrates the fps curve and wraps the frame index with MoveFrames.
 */
#include "animation/particles/Particle.h"

#include "core/math/Math.h"

#include <cmath>

// The curves are drawn in this fixed order, with the fps curve and the start frame between alpha
// and ySize; reordering them changes which random draw feeds which parameter.
void Particle::Init(const ParticleCurves& definition, SplinePoint* points) {
    displacementX = 0;
    displacementY = 0;
    direction = 0;
    for (int which : {PARTICLE_X, PARTICLE_Y, PARTICLE_SIZE, PARTICLE_ANGLE, PARTICLE_RED, PARTICLE_GREEN,
             PARTICLE_BLUE, PARTICLE_ALPHA})
        definition[which].DrawInto(curves[which], points + definition[which].splineBase);
    framePhase = 0;
    definition[PARTICLE_FPS].DrawInto(curves[PARTICLE_FPS], points + definition[PARTICLE_FPS].splineBase);
    // Starting fpsPrevious at the drawn rate makes the first UpdateFrame average the rate with
    // itself.
    fpsPrevious = curves[PARTICLE_FPS].value;
    // The last frame is never the starting one unless it is the only one.
    frame = Math::randomIntRange(firstFrame, lastFrame);
    for (int which : {PARTICLE_YSIZE, PARTICLE_V, PARTICLE_SPIN})
        definition[which].DrawInto(curves[which], points + definition[which].splineBase);
}

void Particle::Update(float dt, const ParticleCurves& definition, const SplinePoint* points) {
    // Every curve of this step reads the same age fraction, taken before any of them moves.
    const float t = AgeFraction();
    for (int which : {PARTICLE_X, PARTICLE_Y, PARTICLE_SIZE, PARTICLE_ANGLE, PARTICLE_RED, PARTICLE_GREEN,
             PARTICLE_BLUE, PARTICLE_ALPHA})
        StepCurve(which, dt, t, definition, points);
    // V and spin are not stepped in position mode; only UpdateVelocity reads them.
    UpdateFrame(dt, t, definition[PARTICLE_FPS], points + definition[PARTICLE_FPS].splineBase);
    StepCurve(PARTICLE_YSIZE, dt, t, definition, points);
}

void Particle::UpdateVelocity(float dt, const ParticleCurves& definition, const SplinePoint* points) {
    const float t = AgeFraction();
    // X and y are not stepped here: in velocity mode the position comes from displacement instead.
    for (int which : {PARTICLE_SIZE, PARTICLE_ANGLE, PARTICLE_RED, PARTICLE_GREEN, PARTICLE_BLUE, PARTICLE_ALPHA})
        StepCurve(which, dt, t, definition, points);
    UpdateFrame(dt, t, definition[PARTICLE_FPS], points + definition[PARTICLE_FPS].splineBase);
    StepCurve(PARTICLE_YSIZE, dt, t, definition, points);
    // The move uses the speed and spin of the frame before; they step after it.
    const float heading = direction + curves[PARTICLE_SPIN].value;
    const float speed = curves[PARTICLE_V].value;
    displacementX += dt * (speed * std::cos(heading));
    displacementY += dt * (speed * std::sin(heading));
    StepCurve(PARTICLE_V, dt, t, definition, points);
    StepCurve(PARTICLE_SPIN, dt, t, definition, points);
}

void Particle::UpdateFrame(float dt, float t, const ParticleCurve& fps, const SplinePoint* points) {
    if (firstFrame == lastFrame) return;
    CurveValue& rate = curves[PARTICLE_FPS];
    fps.Update(rate, points, dt, t);
    // The trapezoid rule over the frame: with a last rate of 10 and a current rate of 14 at dt
    // 0.1, the phase moves by 0.1 * 24 / 2 = 1.2 frames.
    const float step = dt * (rate.value + fpsPrevious) / 2;
    framePhase += step;
    fpsPrevious = rate.value;
    // An infinite or not-a-number phase, from a runaway fps curve, is dropped rather than handed
    // to MoveFrames.
    if (!std::isfinite(framePhase)) {
        framePhase = 0;
        return;
    }
    // Whole frames are taken at once: subtracting them one at a time gives the same phase but
    // never ends for a phase too large for a step of 1 to change it.
    if ((step > 0 && framePhase >= 1) || (step <= 0 && framePhase < 0)) {
        // For a negative phase, floor gives the whole frames to go back: -1.3 floors to -2,
        // leaving 0.7 and moving two frames backwards.
        const float whole = std::floor(framePhase);
        framePhase -= whole;
        MoveFrames(whole);
    }
}

void Particle::MoveFrames(double frames) {
    const double count = double(lastFrame) - double(firstFrame) + 1;
    if (count <= 1) return;
    // The inner fmod keeps a huge move from swamping the frame offset. With frames 0..3 (count 4),
    // frame 1 moved by -6 gives fmod(-6, 4) = -2, then fmod(1 - 2, 4) = -1, and adding 4 lands on
    // frame 3.
    double position = std::fmod(double(frame) - firstFrame + std::fmod(frames, count), count);
    if (position < 0) position += count;
    frame = firstFrame + static_cast<int>(position);
}
