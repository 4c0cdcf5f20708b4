#pragma once
#include "animation/particles/Particle.h"
#include "engine/render/OldTexture.h"
#include "platform/gpu/GpuTypes.h"

#include <cstddef>
#include <vector>

class TiXmlElement;

// One emitter with its fixed pool of particles: a definition read from a particle file (or inline
// from an effect file), and every running copy of it inside an effect. The pool never grows or
// shrinks while the system runs: a particle at the end of its life is emitted again at once while
// the system emits, and retired after it was told to stop. A copy is deep (pool, curves, spline
// points); the texture's description is copied and its device texture shared.
class ParticleSystem {
public:
    static constexpr int MAX_PARTICLES = 300;
    // A whole turn in radians, as the emitter and the drawing both wrap angles by it.
    static constexpr float FULL_TURN = 6.2831855f;
    enum EmitterType { EMITTER_POINT, EMITTER_LINE, EMITTER_RECT, EMITTER_ELLIPSE };

    // A default record: no particles, every curve zero, the angle and spin curves in degrees.
    ParticleSystem();

    // Reads a "ParticleSystem" definition element over the record: attributes it lacks keep
    // their values (but for "additive", "emitterType" and "numOfParticles", which fall back to
    // their defaults), each "Param" it gives resets and rereads its curve, and the pool is
    // prepared again. Faulty values are reported with the file and line and brought into range.
    void Load(const TiXmlElement& element);

    // Puts every particle back to its first emission at the system's position.
    void Reset();
    // Ages every particle by dt, emitting again at the position of the last reset or draw
    // those whose life ended (or retiring them after a stop), and advances the living ones.
    void Update(float dt);
    // Draws the living particles as one triangle list through the shared particle buffer.
    void Draw();

    // The quads of the living particles, 6 vertices each, in pool order, coloured by the device
    // colour (red, green, blue 0..1) and alpha given; writes at most capacity / 6 quads and
    // returns the number of vertices written.
    int WriteVertices(gpu::Vertex* out, int capacity, float red, float green, float blue, float alpha);

    // The effect-level state back to that of a new system: not started, not finished, no stop
    // rule, born at 0.
    void ClearEffectFields();

    int GetParticleCount() const { return static_cast<int>(_particles.size()); }

    std::vector<Particle> _particles;
    float _lifeInitial = 0;
    float _lifeVariation = 0;
    float _elapsed = 0;
    float _startTime = 0;
    OldTexture _tex;
    bool _isAnimation = false;
    int _frameWidth = 1;
    int _frameHeight = 1;
    bool _isScaledNonproportional = false;
    bool _isEqualCreateTime = false;
    bool _emitting = true;
    bool _stopped = false;
    int _deadCount = 0;
    bool _additive = true;
    int _emitterType = EMITTER_POINT;
    float _emitterAngle = 0;  // radians
    float _emitterRange = 0;
    float _emitterOrientation = 0;
    // The emitter shape: the ellipse's radii and ring thickness, the line's length, or the
    // rectangle's sides.
    float _shapeWidth = 0;      // ellipseRHor, lineLength or rectWidth
    float _shapeHeight = 0;     // ellipseRVert or rectHeight
    float _shapeThickness = 0;  // ellipseThickness
    ParticleCurves _curves;
    float _x = 0;
    float _y = 0;
    bool _linkedParticles = false;
    bool _orientParticles = false;
    bool _isVelocity = false;
    bool _isEqual = false;
    float _bornTime = 0;
    bool _needStartDeadCounter = false;
    float _deadCountTime = 0;
    bool _waiting = true;
    bool _finished = false;

    // Every particle's spline points, particle after particle, _splinePointsPerParticle each.
    std::vector<SplinePoint> _splinePoints;
    int _splinePointsPerParticle = 0;

private:
    void Emit(Particle& particle, int index);
    SplinePoint* PointsOf(int index) { return _splinePoints.data() + size_t(index) * _splinePointsPerParticle; }
    void ReadCurves(const TiXmlElement& element, const char* name);
    void ReadTexture(const TiXmlElement& element);
    void ReadEmitter(const TiXmlElement& element);
    void ReadFrames(const TiXmlElement& element);
    void ReadPoolSize(const TiXmlElement& element);
    // Lays out the spline points and sizes the pool; each particle gets its first age, its life
    // and fresh curve values. Nothing is emitted.
    void PreparePool(int count);
    // firstFrame .. lastFrame of the texture's sheet, never below frame 0.
    int LastFrame() const;
};
