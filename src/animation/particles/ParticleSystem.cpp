/*
 * Runs one emitter's pool. PreparePool lays out each particle's slice of the shared spline-point
 * buffer. Reset gives every particle its start delay, life and first emission. Update ages the
 * particles, emitting again or retiring those whose life ends. Emit places a particle on the
 * emitter shape, rotated by the orientation, and picks its heading from the emitter angle and
 * range. Emission reads the system's _x and _y, so these must be set before Reset or Update.
 */
#include "animation/particles/ParticleSystem.h"

#include "core/math/Math.h"

#include <algorithm>
#include <cmath>

namespace {

// A line or rectangle emits perpendicular to its long side, a quarter turn from its orientation.
constexpr float QUARTER_TURN = 1.5707964f;

void Rotate(float& x, float& y, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const float rotatedX = x * c - y * s;
    y = x * s + y * c;
    x = rotatedX;
}

}  // namespace

ParticleSystem::ParticleSystem() {
    // Angle and spin attributes are in degrees; this scale survives ParticleCurve::Clear.
    _curves[PARTICLE_ANGLE].scale = PARTICLE_DEGREES;
    _curves[PARTICLE_SPIN].scale = PARTICLE_DEGREES;
}

void ParticleSystem::ClearEffectFields() {
    _bornTime = 0;
    _needStartDeadCounter = false;
    _deadCountTime = 0;
    _waiting = true;
    _finished = false;
}

int ParticleSystem::LastFrame() const {
    const int width = _tex.image.width, height = _tex.image.height;
    // Frames fill the sheet in whole cells: a 256 by 128 picture of 64 by 64 frames gives 2 * 4 -
    // 1 = 7 as the last frame, and a frame wider than the picture gives 0.
    const int last = (height / std::max(1, _frameHeight)) * (width / std::max(1, _frameWidth)) - 1;
    return std::max(0, last);
}

void ParticleSystem::PreparePool(int count) {
    int points = 0;
    // A curve without a spline takes no points; a splined curve's keys are numbered from its
    // splineBase within each particle's slice.
    for (ParticleCurve& curve : _curves) {
        curve.splineBase = points;
        if (curve.hasSpline) points += static_cast<int>(curve.keys.size());
    }
    _splinePointsPerParticle = points;
    _particles.assign(size_t(count), Particle());
    // The points must be sized before the Init calls below, which write through PointsOf.
    _splinePoints.assign(size_t(count) * size_t(points), SplinePoint{0, 0, 0});
    for (int i = 0; i < count; ++i) {
        Particle& particle = _particles[size_t(i)];
        // A start delay of up to _startTime; the negative age keeps the particle waiting.
        particle.age = -Math::randomRange(0, _startTime);
        particle.life = Math::randomRange(_lifeInitial - _lifeVariation, _lifeInitial + _lifeVariation);
        particle.Init(_curves, PointsOf(i));
    }
}

void ParticleSystem::Reset() {
    _elapsed = 0;
    _emitting = true;
    _stopped = false;
    _deadCount = 0;
    const int count = GetParticleCount();
    const int lastFrame = LastFrame();
    for (int i = 0; i < count; ++i) {
        Particle& particle = _particles[size_t(i)];
        // Equal create times spread the delays evenly from 0 to -_startTime: 5 particles over 2
        // seconds wait 0, 0.5, 1, 1.5 and 2 seconds.
        if (!_isEqualCreateTime)
            particle.age = -Math::randomRange(0, _startTime);
        else
            particle.age = count == 1 ? 0.0f : -(_startTime * float(i)) / float(count - 1);
        particle.life = Math::randomRange(_lifeInitial - _lifeVariation, _lifeInitial + _lifeVariation);
        particle.alive = true;
        particle.firstFrame = 0;
        // The frame range is set before Emit, because Init picks the start frame from it.
        particle.lastFrame = lastFrame;
        // The particle's curves are drawn afresh by the emission, all twelve of them.
        Emit(particle, i);
    }
}

void ParticleSystem::Emit(Particle& particle, int index) {
    particle.originX = _x;
    particle.originY = _y;
    float offsetX = 0, offsetY = 0, baseAngle = 0;
    switch (_emitterType) {
        case EMITTER_ELLIPSE: {
            // The ring is drawn by angle, with each radius anywhere within the thickness, and the
            // heading starts from that same angle.
            const float a = Math::randomRange(0, FULL_TURN);
            const float radiusH =
                Math::randomRange(_shapeWidth - _shapeThickness / 2, _shapeWidth + _shapeThickness / 2);
            const float radiusV =
                Math::randomRange(_shapeHeight - _shapeThickness / 2, _shapeHeight + _shapeThickness / 2);
            offsetX = std::cos(a) * radiusH;
            offsetY = std::sin(a) * radiusV;
            Rotate(offsetX, offsetY, _emitterOrientation);
            baseAngle = a + _emitterOrientation;
            break;
        }
        case EMITTER_LINE:
            offsetX = Math::randomRange(-_shapeWidth / 2, _shapeWidth / 2);
            // With offsetY at 0, the rotation places the point along the turned line.
            Rotate(offsetX, offsetY, _emitterOrientation);
            baseAngle = _emitterOrientation + QUARTER_TURN;
            break;
        case EMITTER_RECT:
            offsetX = Math::randomRange(-_shapeWidth / 2, _shapeWidth / 2);
            offsetY = Math::randomRange(-_shapeHeight / 2, _shapeHeight / 2);
            Rotate(offsetX, offsetY, _emitterOrientation);
            baseAngle = _emitterOrientation + QUARTER_TURN;
            break;
        default:  // a point: its orientation turns nothing
            break;
    }
    particle.offsetX = offsetX;
    particle.offsetY = offsetY;
    particle.Init(_curves, PointsOf(index));
    // i / n, not i / (n - 1): the last particle of an even spread stops short of the far edge.
    const float spread =
        _isEqual ? _emitterAngle - _emitterRange / 2 + _emitterRange * float(index) / float(GetParticleCount())
                 : Math::randomRange(_emitterAngle - _emitterRange / 2, _emitterAngle + _emitterRange / 2);
    // The heading is the shape's base angle plus the spread around _emitterAngle; UpdateVelocity
    // adds the spin to it.
    particle.direction = baseAngle + spread;
}

void ParticleSystem::Update(float dt) {
    _elapsed += dt;
    const int count = GetParticleCount();
    for (int i = 0; i < count; ++i) {
        Particle& particle = _particles[size_t(i)];
        if (particle.age < 0) {  // a waiting particle follows the emitter
            particle.originX = _x;
            particle.originY = _y;
        }
        particle.age += dt;
        // A life of 0 or below never ends: such a particle is never emitted again nor counted.
        if (particle.age >= particle.life && particle.life > 0) {
            // A retired particle is no longer alive, so each particle is counted once; with
            // _stopped set, _emitting is off too.
            if (_stopped && particle.alive) ++_deadCount;
            // Age restarts at 0 rather than at the overshoot, and the new life is stepped by dt
            // below in the same frame.
            particle.age = 0;
            if (_emitting) {
                particle.life = Math::randomRange(_lifeInitial - _lifeVariation, _lifeInitial + _lifeVariation);
                Emit(particle, i);
            } else {
                // A retired particle stays in the pool but is skipped by the updates and by
                // drawing.
                particle.alive = false;
            }
        }
        if (particle.age >= 0 && particle.alive) {
            if (_isVelocity)
                particle.UpdateVelocity(dt, _curves, PointsOf(i));
            else
                particle.Update(dt, _curves, PointsOf(i));
        }
    }
}
