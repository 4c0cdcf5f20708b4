#pragma once
#include <cmath>
#include <cstdint>

// Numeric helpers of the whole game. `Math` holds rounding, signs, clamping and the one random
// generator every caller shares (scripts included); `math` holds interpolation and easing.
namespace Math {

constexpr float PI = 3.14159265358979f;
constexpr float TWO_PI = 6.283185f;

// Half away from zero, then truncated toward zero.
int round(float x);
// -1, 0 or 1; a value that is none of below, above or equal to 0 (not a number) is reported and gives 0.
int sign(float value);
int sign(int value);
// The most negative int has no positive counterpart: it is reported and returned as it is.
int abs(int value);
float clamp(float low, float high, float value);

// Radians in (-pi, pi], computed in double precision.
float atan2(float y, float x);
template <class Point>
float atan2(const Point& p) {
    return atan2(p.y, p.x);
}

// Float forms of the C library's functions: argument widened to double, result narrowed.
inline float sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
inline float cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
inline float tan(float x) { return static_cast<float>(std::tan(static_cast<double>(x))); }
inline float sqrt(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }
inline float fabs(float x) { return static_cast<float>(std::fabs(static_cast<double>(x))); }
inline float atan(float x) { return static_cast<float>(std::atan(static_cast<double>(x))); }
inline int min(int a, int b) { return a < b ? a : b; }
inline int max(int a, int b) { return a > b ? a : b; }

// The generator: state = state * 214013 + 2531011 (mod 2^32), each draw (state >> 16) & 0x7FFF.
// Seeded with 1 until seedRandom is called, so the first draws are 41, 18467, ...
constexpr int RANDOM_MAX = 32767;
void seedRandom(uint32_t seed);
int nextRandom();

// [0, max - 0.001]; both ends can occur, max itself never. Each call takes exactly one draw.
float random(float max);
// min + random(max - min).
float randomRange(float min, float max);
// The same draws from a state of the caller's own, which a sequence apart from the shared one
// (a look ahead that must leave the game's draws alone) seeds as it likes.
int nextRandom(uint32_t& state);
float random(uint32_t& state, float max);
float randomRange(uint32_t& state, float min, float max);
// 0..max-1 for max >= 1; 0 for max 0 and 1.
int randomInt(int max);
// min..max-1.
int randomIntRange(int min, int max);

}  // namespace Math

namespace math {

// a + (b - a) * t, t not clamped.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
template <class T>
T lerp(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}

// Maps [0, 1] onto [0, 1] with an accelerating share a, a constant-speed middle and a
// decelerating share b; the pieces meet with equal value and slope.
float ease(float t, float a, float b);

}  // namespace math

// Interpolates two unsigned values; the truncation always starts from the smaller one, so
// (a, b, t) and (b, a, 1 - t) agree.
uint32_t LerpUnsigned(uint32_t a, uint32_t b, float t);

// a - b * trunc(a / b): what is left of a after whole periods b, with the sign of a.
float getPeriod(float a, float b);
