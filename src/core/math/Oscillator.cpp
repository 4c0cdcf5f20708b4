/*
 * Steps Oscillator objects with draws from the shared generator in a fixed order: two in Init and
 * one in each step. Adding, removing or reordering a draw shifts every later random value.
 */
#include "core/math/Oscillator.h"

#include "core/math/Math.h"

namespace {
// The longest step that still moves the wobble.
constexpr float MAX_STEP = 0.1f;
}  // namespace

Oscillator& Oscillator::Init(float a, float b, float minSpeed, float maxSpeed) {
    phase = Math::randomRange(0.0f, Math::TWO_PI);
    // When b <= a the amplitude is still drawn, from a zero-width range, which keeps the draw
    // count the same.
    amplitude = a < b ? Math::randomRange(a, b) : Math::randomRange(a, a);
    speedMin = minSpeed;
    speedMax = maxSpeed;
    ComputeOffset();
    return *this;
}

void Oscillator::Update(float dt) {
    if (dt > MAX_STEP) dt = 0.0f;
    phase += Math::randomRange(speedMin, speedMax) * dt;
    ComputeOffset();
    // Wrapping after ComputeOffset leaves the offset unchanged, since phase and phase - 2 pi have
    // the same sine and cosine.
    if (phase > Math::TWO_PI) phase -= Math::TWO_PI;
}

void Oscillator::Advance(float dt) {
    if (dt > MAX_STEP) dt = 0.0f;
    phase += Math::randomRange(speedMin, speedMax) * dt;
    if (phase > Math::TWO_PI) phase -= Math::TWO_PI;
}

void Oscillator::ComputeOffset() {
    offsetX = -Math::sin(phase) * amplitude;
    offsetY = Math::cos(phase) * amplitude;
}
