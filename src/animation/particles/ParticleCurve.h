#pragma once
#include <vector>

// The twelve animated parameters of a particle, in the order systems and particles keep them.
enum ParticleParameter {
    PARTICLE_X,
    PARTICLE_Y,
    PARTICLE_SIZE,
    PARTICLE_ANGLE,
    PARTICLE_V,
    PARTICLE_SPIN,
    PARTICLE_RED,
    PARTICLE_GREEN,
    PARTICLE_BLUE,
    PARTICLE_ALPHA,
    PARTICLE_FPS,
    PARTICLE_YSIZE,
    PARTICLE_PARAMETERS
};

// Degrees to radians, the unit factor of the angle and spin curves and of the emitter angles.
constexpr float PARTICLE_DEGREES = 0.017453292f;

// One key of a parameter spline as the file gives it, with the value last drawn for it.
struct ParticleSplineKey {
    float value = 0;
    float time = 0;  // normalised particle age, 0 at birth, 1 at the end of its life
    float initial = 0;
    float variation = 0;
    bool offset = false;  // the previous key's drawn value is added to this one's
};

// A key of one particle's own spline: the value drawn for it at emission and its tangents. The
// times are the definition's, shared by every particle of the system.
struct SplinePoint {
    float value;
    float inTangent;
    float outTangent;
};

// The running numbers of one parameter in one particle.
struct CurveValue {
    float value = 0;
    float d = 0;   // first derivative, per second
    float d2 = 0;  // second derivative
};

// One animated parameter as a particle-system definition holds it: the file's attributes, the
// spline keys, and the values drawn from them. Particles keep only the drawn numbers
// (CurveValue) and their spline points; the definition draws and advances them, so emitting
// copies no keys and allocates nothing.
class ParticleCurve {
public:
    // What a curve the file does not give holds: zeros and the unit factor, no spline.
    void Clear();

    // Draws value, d and d2 from the attributes (the load-time draw of the definition itself).
    void DrawValues();
    // Draws the definition's own key values (step 3 of a draw).
    void DrawKeys();
    // A particle's fresh values: value, d and d2, then its spline points, and then the value of
    // a splined curve starts at the first key.
    void DrawInto(CurveValue& curve, SplinePoint* points) const;

    // Advances a particle's curve to the age fraction t (age / life): along the spline when it
    // has one, else value += dt * d, then d += dt * d2.
    void Update(CurveValue& curve, const SplinePoint* points, float dt, float t) const {
        if (hasSpline) {
            curve.value = SplineValue(points, t);
            return;
        }
        curve.value += dt * curve.d;
        curve.d += dt * curve.d2;
    }
    // The rate of change at t: the spline's gradient (by its sector's own parameter) or d.
    float Gradient(const CurveValue& curve, const SplinePoint* points, float t) const;

    float SplineValue(const SplinePoint* points, float t) const;

    float value = 0;
    float initial = 0;
    float variation = 0;
    float scale = 1.0f;  // unit factor applied to every drawn value
    float d = 0;
    float dInitial = 0;
    float dVariation = 0;
    float d2 = 0;
    float d2Initial = 0;
    float d2Variation = 0;
    bool hasSpline = false;
    std::vector<ParticleSplineKey> keys;  // in ascending time once read
    int splineBase = 0;                   // index of this curve's first key among a particle's spline points

private:
    // Which sector of the keys holds t, as a Hermite key spline searches: the first i with
    // time[i] < t <= time[i + 1], sector 0 when none does.
    int Sector(float t) const;
    // t's parameter within the sector; 0 in a sector of no length.
    float SectorParameter(int sector, float t) const;
    // The tangents of the key values, as TimedSpline computes them (not cyclic) for keys already
    // in time order; equal times give flat tangents.
    void ComputeTangents(SplinePoint* points) const;
};
