/*
 * Draws and evaluates one animated parameter. A definition's mean ± variation attributes become
 * numbers either for the definition itself (DrawValues, DrawKeys) or for one particle (DrawInto).
 * A splined curve is read back through Hermite segments between its keys. Particles own only
 * CurveValue and SplinePoint arrays, while the curve supplies the key times, tangents and sector
 * lookup. DrawInto must therefore fill a particle's points before SplineValue or Gradient reads
 * them.
 */
#include "animation/particles/ParticleCurve.h"

#include "core/math/Hermite.h"
#include "core/math/Math.h"

#include <cmath>

namespace {

// mean ± variation, scaled; a variation below 0.001 takes no random draw.
float Draw(float mean, float variation, float scale) {
    if (std::fabs(variation) < 0.001f) return mean * scale;
    // The bounds are scaled before the draw, so a scale of PARTICLE_DEGREES turns degree
    // attributes into radians.
    return Math::randomRange((mean - variation) * scale, (mean + variation) * scale);
}

}  // namespace

// The unit factor is kept across the reset, so the angle and spin curves stay in degrees after
// their Param is reread.
void ParticleCurve::Clear() {
    const float unit = scale;
    *this = ParticleCurve();
    scale = unit;
}

void ParticleCurve::DrawValues() {
    value = Draw(initial, variation, scale);
    d = Draw(dInitial, dVariation, scale);
    d2 = Draw(d2Initial, d2Variation, scale);
}

void ParticleCurve::DrawKeys() {
    for (size_t k = 0; k < keys.size(); ++k) {
        keys[k].value = Draw(keys[k].initial, keys[k].variation, scale);
        // An offset key builds on the value just drawn for the key before it: keys drawn as 5 and
        // 3, with the second offset, end as 5 and 8.
        if (keys[k].offset && k > 0) keys[k].value += keys[k - 1].value;
    }
}

void ParticleCurve::DrawInto(CurveValue& curve, SplinePoint* points) const {
    curve.value = Draw(initial, variation, scale);
    curve.d = Draw(dInitial, dVariation, scale);
    curve.d2 = Draw(d2Initial, d2Variation, scale);
    // Without a spline, the drawn value and its derivatives are all a particle gets, and its
    // points are left untouched.
    if (!hasSpline) return;
    for (size_t k = 0; k < keys.size(); ++k) {
        float drawn = Draw(keys[k].initial, keys[k].variation, scale);
        if (keys[k].offset && k > 0) drawn += points[k - 1].value;
        points[k] = SplinePoint{drawn, 0.0f, 0.0f};
    }
    ComputeTangents(points);
    // A splined particle starts at its first key's value, whatever value was drawn above.
    curve.value = points[0].value;
}

void ParticleCurve::ComputeTangents(SplinePoint* points) const {
    const size_t n = keys.size();
    if (n < 2) return;
    // End tangents come from the single neighbouring difference. With fewer than two keys the
    // points keep zero tangents.
    points[0].outTangent = (points[1].value - points[0].value) / 2 * (keys[1].time - keys[0].time);
    points[n - 1].inTangent = (points[n - 1].value - points[n - 2].value) / 2 * (keys[n - 1].time - keys[n - 2].time);
    for (size_t j = 1; j + 1 < n; ++j) {
        const float g = ((points[j + 1].value - points[j].value) + (points[j].value - points[j - 1].value)) / 2;
        const float dtPrev = keys[j].time - keys[j - 1].time;
        const float dtNext = keys[j + 1].time - keys[j].time;
        const float span = dtPrev + dtNext;
        // Interior keys share the mean of both differences, weighted by each side's interval:
        // values 0, 2, 6 at times 0, 0.25, 1 give g = 3, an in-tangent of 3 * 2 * 0.25 / 1 = 1.5
        // and an out-tangent of 4.5.
        points[j].inTangent = span > 0 ? g * 2 * dtPrev / span : 0.0f;
        points[j].outTangent = span > 0 ? g * 2 * dtNext / span : 0.0f;
    }
}

int ParticleCurve::Sector(float t) const {
    const int last = static_cast<int>(keys.size()) - 1;
    for (int k = 0; k < last; ++k)
        if (keys[k].time < t && t <= keys[k + 1].time) return k;
    // A t at or before the first key's time, or past the last key, lands in sector 0.
    return 0;
}

float ParticleCurve::SectorParameter(int sector, float t) const {
    const float length = keys[sector + 1].time - keys[sector].time;
    return length > 0 ? (t - keys[sector].time) / length : 0.0f;
}

float ParticleCurve::SplineValue(const SplinePoint* points, float t) const {
    // A single key is a constant; no keys at all read as 0 and touch no points.
    if (keys.size() < 2) return keys.empty() ? 0.0f : points[0].value;
    const int i = Sector(t);
    return math::hermite(
        points[i].value, points[i + 1].value, points[i].outTangent, points[i + 1].inTangent, SectorParameter(i, t));
}

float ParticleCurve::Gradient(const CurveValue& curve, const SplinePoint* points, float t) const {
    if (!hasSpline) return curve.d;
    // A splined curve of a single key is flat.
    if (keys.size() < 2) return 0.0f;
    const int i = Sector(t);
    return math::hermiteGradient(
        points[i].value, points[i + 1].value, points[i].outTangent, points[i + 1].inTangent, SectorParameter(i, t));
}
