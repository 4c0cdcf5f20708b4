// bench_particles: 40 particle systems of 300 particles stepped at 60 Hz: each frame's update and
// the writing of every system's quads, the work a frame of the game does for its particles
// before the draw calls. The reference is a plain loop over flat arrays doing the same arithmetic
// on the same random numbers (same generator, same seed, the same draws in the same order); the
// program checks that both give the same particles before it measures.
#include "animation/particles/ParticleSystem.h"
#include "common/BenchSupport.h"
#include "core/math/Hermite.h"
#include "core/math/Math.h"

#include <tinyxml.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The systems stand 20 apart along x (see the resets), so one frame steps 40 × 300 = 12000
// particles, the count each run reports as items.
constexpr int kSystems = 40;
constexpr int kParticles = 300;
// One step of a 60 Hz frame. SameParticles takes 300 of them, which is 5 seconds of particle time.
constexpr float kFrame = 1.0f / 60;

// Sparks thrown upward in a fan, falling back, growing and turning, fading in and out on a spline
// over their life.
const char* const kDefinition =
    "<ParticleSystem lifeInitial='2' lifeVariation='0.5' emitterAngle='90' emitterRange='60' numOfParticles='300'>"
    "<Param name='x' initial='0' d='0' dVariation='30'/>"
    "<Param name='y' initial='0' d='60' dVariation='20' d2='-30'/>"
    "<Param name='size' initial='6' variation='2' d='2'/>"
    "<Param name='angle' initial='0' variation='180' d='45'/>"
    "<Param name='red' initial='255'/>"
    "<Param name='green' initial='200' variation='40'/>"
    "<Param name='blue' initial='120' variation='40'/>"
    "<Param name='alpha'><spline><key initial='0'/><key initial='255'/><key initial='0'/></spline></Param>"
    "</ParticleSystem>";

// Both sides start from this one parsed definition. FlatSystem copies its numbers from the loaded
// ParticleSystem rather than reading the XML again.
ParticleSystem Definition() {
    TiXmlDocument document;
    document.Parse(kDefinition);
    ParticleSystem system;
    system.Load(*document.RootElement());
    return system;
}

// The seed is set before any system is reset, and the systems are reset in index order.
// FlatSystems does the same, so both sides read the shared generator from the same state in the
// same sequence.
std::vector<ParticleSystem> OurSystems() {
    Math::seedRandom(1234);
    const ParticleSystem definition = Definition();
    std::vector<ParticleSystem> systems(kSystems, definition);
    for (int s = 0; s < kSystems; ++s) {
        systems[s]._x = 20.0f * s;
        systems[s]._y = 100;
        systems[s].Reset();
    }
    return systems;
}

// ---------------------------------------------------------------- the reference

// The numbers a curve draws from, taken from the same definition.
struct FlatCurve {
    // The fields copied from one ParticleCurve: the start value, its first and second derivatives,
    // each with a variation, and the scale applied to every draw.
    float initial, variation, dInitial, dVariation, d2Initial, d2Variation, scale;
};

// A variation under 0.001 in size takes no random number and returns the scaled mean. For example,
// red (255, no variation) costs no draw, while green (200 ± 40) draws from 160 to 240 before
// scaling. This keeps the draw count equal to the particle system's.
float Draw(float mean, float variation, float scale) {
    if (std::fabs(variation) < 0.001f) return mean * scale;
    return Math::randomRange((mean - variation) * scale, (mean + variation) * scale);
}

// Curves stepped by their derivatives (x, y, size, angle, red, green, blue, ySize) and the alpha
// spline, each particle in its own slot of every array.
class FlatSystem {
public:
    // X through YSIZE index the eight curves stepped by derivatives. LINEAR is their count and the
    // length of every per-curve array.
    enum { X, Y, SIZE, ANGLE, RED, GREEN, BLUE, YSIZE, LINEAR };
    // Matches the three keys of the alpha spline in kDefinition.
    static constexpr int kKeys = 3;

    explicit FlatSystem(const ParticleSystem& definition) {
        // Picks each flat curve's counterpart among the particle system's curves. Index c here
        // must name the same curve as index c in _curves.
        const int map[LINEAR] = {PARTICLE_X, PARTICLE_Y, PARTICLE_SIZE, PARTICLE_ANGLE, PARTICLE_RED, PARTICLE_GREEN,
            PARTICLE_BLUE, PARTICLE_YSIZE};
        for (int c = 0; c < LINEAR; ++c) {
            const ParticleCurve& curve = definition._curves[map[c]];
            _curves[c] = {curve.initial, curve.variation, curve.dInitial, curve.dVariation, curve.d2Initial,
                curve.d2Variation, curve.scale};
        }
        const ParticleCurve& alpha = definition._curves[PARTICLE_ALPHA];
        for (int k = 0; k < kKeys; ++k) {
            _keyTime[k] = alpha.keys[k].time;
            _keyInitial[k] = alpha.keys[k].initial;
            _keyVariation[k] = alpha.keys[k].variation;
        }
        _lifeInitial = definition._lifeInitial;
        _lifeVariation = definition._lifeVariation;
        _angle = definition._emitterAngle;
        _range = definition._emitterRange;
        // Every per-particle column gets one slot for each of the kParticles particles. Update and
        // WriteVertices index them without bounds checks.
        for (auto* column : {&_life, &_age, &_originX, &_originY, &_direction, &_alpha}) column->resize(kParticles);
        for (int c = 0; c < LINEAR; ++c)
            for (auto* column : {&_value[c], &_d[c], &_d2[c]}) column->resize(kParticles);
        for (int k = 0; k < kKeys; ++k)
            for (auto* column : {&_point[k], &_in[k], &_out[k]}) column->resize(kParticles);
    }

    void Reset(float x, float y) {
        _x = x;
        _y = y;
        for (int i = 0; i < kParticles; ++i) {
            // The negated draw of an empty range yields zero, which is not below zero, so every
            // particle is live from the first frame. The call still takes its place in the reset's
            // draw sequence.
            _age[i] = -Math::randomRange(0, 0);
            _life[i] = Math::randomRange(_lifeInitial - _lifeVariation, _lifeInitial + _lifeVariation);
            Emit(i);
        }
    }

    // A negative age marks a particle not yet started. It follows the emitter and is skipped.
    // Values step before their derivatives: with scale 1, y moves by 60/60 = 1 on the first frame
    // while dy falls from 60 to 59.5.
    void Update(float dt) {
        for (int i = 0; i < kParticles; ++i) {
            if (_age[i] < 0) {
                _originX[i] = _x;
                _originY[i] = _y;
            }
            _age[i] += dt;
            // A life of zero or less never expires. Here lives fall between 1.5 and 2.5, so each
            // particle re-emits, and draws again, within that span.
            if (_age[i] >= _life[i] && _life[i] > 0) {
                _age[i] = 0;
                _life[i] = Math::randomRange(_lifeInitial - _lifeVariation, _lifeInitial + _lifeVariation);
                Emit(i);
            }
            if (_age[i] < 0) continue;
            // t is the fraction of life spent, the spline's input. A life that is not positive
            // pins it to zero.
            const float t = _life[i] > 0 ? _age[i] / _life[i] : 0.0f;
            for (int c = 0; c < LINEAR; ++c) {
                _value[c][i] += dt * _d[c][i];
                _d[c][i] += dt * _d2[c][i];
            }
            _alpha[i] = Spline(i, t);
        }
    }

    // Every live particle writes two triangles, six vertices, starting at out. The caller's buffer
    // must hold kParticles × 6. The return counts vertices, not quads, and each side is 2 × size
    // across.
    int WriteVertices(gpu::Vertex* out, float red, float green, float blue, float alpha) {
        int quads = 0;
        for (int i = 0; i < kParticles; ++i) {
            if (_age[i] < 0) continue;
            // Packs the colour as ARGB, alpha in the top byte. For example, alpha 255 with full
            // red and no green or blue gives 0xFFFF0000.
            const uint32_t color = ToByte(_alpha[i] * alpha) << 24 | ToByte(red * _value[RED][i]) << 16 |
                                   ToByte(green * _value[GREEN][i]) << 8 | ToByte(blue * _value[BLUE][i]);
            const float centreX = _originX[i] + _value[X][i], centreY = _originY[i] + _value[Y][i];
            const float half = _value[SIZE][i];
            const float c = std::cos(_value[ANGLE][i]), s = std::sin(_value[ANGLE][i]);
            const float ax = half * c, ay = half * s, bx = -half * s, by = half * c;
            gpu::Vertex* quad = out + size_t(quads) * 6;
            quad[0] = {centreX - ax - bx, centreY - ay - by, 0, color, 0, 0};
            quad[1] = {centreX + ax - bx, centreY + ay - by, 0, color, 1, 0};
            quad[2] = {centreX - ax + bx, centreY - ay + by, 0, color, 0, 1};
            quad[3] = quad[1];
            quad[4] = quad[2];
            quad[5] = {centreX + ax + bx, centreY + ay + by, 0, color, 1, 1};
            ++quads;
        }
        return quads * 6;
    }

    // The x offset from the particle's origin, not the quad's centre: the value SameParticles
    // compares.
    float X0(int i) const { return _value[X][i]; }
    float Alpha(int i) const { return _alpha[i]; }

private:
    static uint32_t ToByte(float value) {
        // The negated test also sends NaN to zero. Values in range are truncated, so 127.9 becomes
        // 127.
        if (!(value > 0)) return 0;
        if (value >= 255) return 255;
        return static_cast<uint32_t>(value);
    }

    // The draws in the order the particle system takes them: x, y, size, angle, red, green,
    // blue, alpha (its keys), the frame, ySize, then the direction.
    void Emit(int i) {
        // A new particle starts at the emitter's current position. The draws follow in the order
        // the comment above lists.
        _originX[i] = _x;
        _originY[i] = _y;
        for (int c = 0; c <= BLUE; ++c) DrawCurve(c, i);
        for (int k = 0; k < kKeys; ++k) _point[k][i] = Draw(_keyInitial[k], _keyVariation[k], 1);
        // The end keys take half the neighbouring difference, times the span. The middle key's
        // average slope g is split by span length: equal spans give in = out = g.
        _out[0][i] = (_point[1][i] - _point[0][i]) / 2 * (_keyTime[1] - _keyTime[0]);
        _in[2][i] = (_point[2][i] - _point[1][i]) / 2 * (_keyTime[2] - _keyTime[1]);
        const float g = ((_point[2][i] - _point[1][i]) + (_point[1][i] - _point[0][i])) / 2;
        const float before = _keyTime[1] - _keyTime[0], after = _keyTime[2] - _keyTime[1];
        _in[1][i] = g * 2 * before / (before + after);
        _out[1][i] = g * 2 * after / (before + after);
        _alpha[i] = _point[0][i];
        Math::randomIntRange(0, 0);  // the frame of a sheet of one frame
        DrawCurve(YSIZE, i);
        _direction[i] = Math::randomRange(_angle - _range / 2, _angle + _range / 2);
    }

    // Three draws per curve: value, first derivative, second derivative, in that order.
    void DrawCurve(int c, int i) {
        const FlatCurve& curve = _curves[c];
        _value[c][i] = Draw(curve.initial, curve.variation, curve.scale);
        _d[c][i] = Draw(curve.dInitial, curve.dVariation, curve.scale);
        _d2[c][i] = Draw(curve.d2Initial, curve.d2Variation, curve.scale);
    }

    float Spline(int i, float t) const {
        // Only a t in (key 1, key 2] selects the second segment. Any other t, including one
        // outside the keys, is taken on the first segment.
        const int k = _keyTime[0] < t && t <= _keyTime[1] ? 0 : (_keyTime[1] < t && t <= _keyTime[2] ? 1 : 0);
        // The position within the segment, from 0 to 1. A t halfway between the segment's keys
        // gives 0.5.
        const float local = (t - _keyTime[k]) / (_keyTime[k + 1] - _keyTime[k]);
        return math::hermite(_point[k][i], _point[k + 1][i], _out[k][i], _in[k + 1][i], local);
    }

    // One entry per linear curve, holding the drawn-from numbers shared by all particles.
    std::array<FlatCurve, LINEAR> _curves;
    float _keyTime[kKeys], _keyInitial[kKeys], _keyVariation[kKeys];
    float _lifeInitial, _lifeVariation, _angle, _range;
    float _x = 0, _y = 0;
    // One column per quantity, one slot per particle.
    std::vector<float> _life, _age, _originX, _originY, _direction, _alpha;
    std::array<std::vector<float>, LINEAR> _value, _d, _d2;
    // Per key and particle. Only out of keys 0 and 1 and in of keys 1 and 2 are set and read.
    std::array<std::vector<float>, kKeys> _point, _in, _out;
};

// One FlatSystem is built and copied forty times. Each copy is then reset in index order after
// reseeding, mirroring OurSystems draw for draw.
std::vector<FlatSystem> FlatSystems() {
    Math::seedRandom(1234);
    const ParticleSystem definition = Definition();
    std::vector<FlatSystem> systems(kSystems, FlatSystem(definition));
    for (int s = 0; s < kSystems; ++s) systems[s].Reset(20.0f * s, 100);
    return systems;
}

// ---------------------------------------------------------------- the runs

gpu::Vertex vertices[kParticles * 6];

// Each iteration is one frame of all systems. Every system writes over the same buffer, since only
// the work is measured. ClobberMemory keeps the writes from being dropped.
void Particles(benchmark::State& state) {
    std::vector<ParticleSystem> systems = OurSystems();
    int written = 0;
    for (auto _ : state) {
        for (ParticleSystem& system : systems) {
            system.Update(kFrame);
            written += system.WriteVertices(vertices, kParticles * 6, 1, 1, 1, 1);
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(written);
    state.SetItemsProcessed(state.iterations() * kSystems * kParticles);
}

// The same frame on the flat arrays, with the same buffer and the same item count.
void FlatArrays(benchmark::State& state) {
    std::vector<FlatSystem> systems = FlatSystems();
    int written = 0;
    for (auto _ : state) {
        for (FlatSystem& system : systems) {
            system.Update(kFrame);
            written += system.WriteVertices(vertices, 1, 1, 1, 1);
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(written);
    state.SetItemsProcessed(state.iterations() * kSystems * kParticles);
}

// Five repetitions of at least half a second each, interleaved with the other side's. The fastest
// one counts.
#define PARTICLE_BENCHMARK(name)                                                                                       \
    BENCHMARK(name)                                                                                                    \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->MinTime(0.5)                                                                                                 \
        ->Repetitions(5)                                                                                               \
        ->ComputeStatistics("min", benchsupport::Fastest)
PARTICLE_BENCHMARK(Particles);
PARTICLE_BENCHMARK(FlatArrays);

// Both sides must compute the same particles, or the ratio compares different work. Each side
// runs on its own from the seed: they share the one generator.
bool SameParticles() {
    // Each side reseeds and runs alone for 300 frames, 5 seconds. That is past the longest life of
    // 2.5 s, so every particle has been re-emitted at least once before the check.
    std::vector<ParticleSystem> ours = OurSystems();
    for (int frame = 0; frame < 300; ++frame)
        for (ParticleSystem& system : ours) system.Update(kFrame);
    std::vector<FlatSystem> flat = FlatSystems();
    for (int frame = 0; frame < 300; ++frame)
        for (FlatSystem& system : flat) system.Update(kFrame);
    for (int s = 0; s < kSystems; ++s)
        for (int i = 0; i < kParticles; ++i) {
            const Particle& p = ours[s]._particles[i];
            // The comparison is exact, not within a tolerance. It holds only while both sides do
            // the same arithmetic on the same draws in the same order.
            if (p.curves[PARTICLE_X].value != flat[s].X0(i) || p.curves[PARTICLE_ALPHA].value != flat[s].Alpha(i)) {
                std::fprintf(stderr, "bench_particles: system %d particle %d differs (x %g / %g, alpha %g / %g)\n", s,
                    i, p.curves[PARTICLE_X].value, flat[s].X0(i), p.curves[PARTICLE_ALPHA].value, flat[s].Alpha(i));
                return false;
            }
        }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // A mismatch ends the run before anything is timed.
    if (!SameParticles()) return 1;
    benchsupport::RatioReporter reporter;
    benchsupport::RunInterleaved(argc, argv, reporter);
    const double ours = reporter.Seconds("Particles");
    // Reference time over ours, so above 1 means the particle systems beat the flat loop.
    std::printf("ratio particles: %.2f\n", reporter.Ratio("FlatArrays", "Particles"));
    std::printf(
        "value particles-per-ms: %.0f particles/ms\n", ours > 0 ? kSystems * kParticles / (ours * 1000.0) : 0.0);
    return 0;
}
