#include "core/math/Math.h"

#include "core/convert/Int.h"
#include "core/report/ReportError.h"

namespace Math {

namespace {
uint32_t randomState = 1;
// 1 / 32767 as the nearest float.
const float RANDOM_SCALE = 1.0f / 32767.0f;
}  // namespace

int round(float x) { return static_cast<int>(x >= 0 ? x + 0.5f : x - 0.5f); }

int sign(float value) {
    if (value < 0) return -1;
    if (value > 0) return 1;
    ASSERT(value == 0);
    return 0;
}

int sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

int abs(int value) {
    if (!CHECK(value != Int::MIN_VALUE)) return value;
    return value < 0 ? -value : value;
}

float clamp(float low, float high, float value) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

float atan2(float y, float x) { return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))); }

void seedRandom(uint32_t seed) { randomState = seed; }

int nextRandom(uint32_t& state) {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

int nextRandom() { return nextRandom(randomState); }

// The width below max is taken in double precision: in float, max - 0.001 rounds back to max for
// large values and the draw 32767 would then return max itself.
float random(uint32_t& state, float max) {
    return static_cast<float>(nextRandom(state) * (static_cast<double>(max) - 0.001) * RANDOM_SCALE);
}

float random(float max) { return random(randomState, max); }

float randomRange(uint32_t& state, float min, float max) { return min + random(state, max - min); }

float randomRange(float min, float max) { return randomRange(randomState, min, max); }

int randomInt(int max) {
    float unit = static_cast<float>(nextRandom()) * RANDOM_SCALE;
    return static_cast<int>(unit * (static_cast<double>(max) - 0.001));
}

int randomIntRange(int min, int max) { return min + randomInt(max - min); }

}  // namespace Math

namespace math {

float ease(float t, float a, float b) {
    ASSERT(0.0f <= t && t <= 1.0f);
    ASSERT(0.0f <= a && a <= 1.0f);
    ASSERT(0.0f <= b && b <= 1.0f);
    ASSERT(a + b <= 1.0f);
    float v = 1.0f / (2.0f - (a + b));
    if (t < a) return v / a * t * t;
    if (t > 1.0f - b) return 1.0f - v / b * (1.0f - t) * (1.0f - t);
    return v * (2.0f * t - a);
}

}  // namespace math

uint32_t LerpUnsigned(uint32_t a, uint32_t b, float t) {
    if (a > b) {
        uint32_t swap = a;
        a = b;
        b = swap;
        t = 1.0f - t;
    }
    // Double precision keeps the full 32-bit span exact; going through a 64-bit int keeps a t
    // outside [0, 1] defined (it wraps like unsigned arithmetic) instead of overflowing the cast.
    double step = std::trunc(static_cast<double>(t) * static_cast<double>(b - a));
    if (!(step > -1e18 && step < 1e18)) step = 0;  // not a number or far outside any span
    return a + static_cast<uint32_t>(static_cast<int64_t>(step));
}

float getPeriod(float a, float b) { return a - b * std::trunc(a / b); }
