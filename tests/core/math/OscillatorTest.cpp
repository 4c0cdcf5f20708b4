#include "core/math/Oscillator.h"

#include "core/math/Math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float TWO_PI = 6.2831853f;

// The offset is the point of the circle at the phase, whatever the amplitude's sign.
void ExpectOnCircle(const Oscillator& o, float phase, float tolerance = 1e-4f) {
    EXPECT_NEAR(o.offsetX, -std::sin(phase) * o.amplitude, tolerance);
    EXPECT_NEAR(o.offsetY, std::cos(phase) * o.amplitude, tolerance);
    EXPECT_TRUE(o.GetOffset() == FPoint(o.offsetX, o.offsetY));
}

TEST(Oscillator, StartsAtRestAndCopiesByValue) {
    Oscillator o;
    EXPECT_EQ(o.amplitude, 0.0f);
    EXPECT_EQ(o.phase, 0.0f);
    EXPECT_EQ(o.speedMin, 0.0f);
    EXPECT_EQ(o.speedMax, 0.0f);
    EXPECT_TRUE(o.GetOffset() == FPoint(0.0f, 0.0f));
    Math::seedRandom(7);
    Oscillator copy = o.Init(3, 5, 1, 2);
    copy.Update(0.05f);
    EXPECT_NE(copy.phase, o.phase) << "a copy wobbles on its own";
}

// Init draws the phase first, then the amplitude: from [a, b) when a < b, otherwise a itself
// (the generator's width below a zero-wide range is at most 0.001).
TEST(Oscillator, InitDrawsThePhaseThenTheAmplitudeFromItsRange) {
    struct Case {
        float a, b, low, high;
    } cases[] = {
        {2, 6, 2, 6},             // an ordinary range
        {0.3f, 0, 0.299f, 0.3f},  // the light rays' bounds: the minimum is above the maximum
        {4, 4, 3.999f, 4},        // a zero-wide range
        {-2, 0, -2, 0},           // a negative minimum below the maximum
    };
    for (const Case& c : cases) {
        for (uint32_t seed : {1u, 99u, 12345u}) {
            Math::seedRandom(seed);
            const float phaseDraw = float(Math::nextRandom());
            Math::seedRandom(seed);
            Oscillator o;
            o.Init(c.a, c.b, 0.5f, 1.5f);
            SCOPED_TRACE(testing::Message() << c.a << ".." << c.b << " seed " << seed);
            EXPECT_NEAR(o.phase, phaseDraw * (TWO_PI - 0.001f) / 32767.0f, 1e-4f) << "the phase is the first draw";
            EXPECT_GE(o.phase, 0.0f);
            EXPECT_LT(o.phase, TWO_PI);
            EXPECT_GE(o.amplitude, c.low);
            EXPECT_LE(o.amplitude, c.high);
            EXPECT_EQ(o.speedMin, 0.5f);
            EXPECT_EQ(o.speedMax, 1.5f);
            ExpectOnCircle(o, o.phase);
        }
    }
}

TEST(Oscillator, AStepAboveATenthOfASecondMovesNothing) {
    Math::seedRandom(3);
    Oscillator o;
    o.Init(5, 5, 1, 2);
    const float start = o.phase;
    o.Update(0.2f);
    EXPECT_EQ(o.phase, start);
    o.Update(0.1f);
    EXPECT_GT(o.phase, start + 0.1f * 0.99f);
    EXPECT_LT(o.phase, start + 0.1f * 2.0f);
    ExpectOnCircle(o, o.phase);
}

// Each step draws its own speed from [speedMin, speedMax).
TEST(Oscillator, EveryStepDrawsAFreshSpeed) {
    Math::seedRandom(11);
    Oscillator o;
    o.Init(1, 1, 0.5f, 1.5f);
    float steps[40];
    for (float& step : steps) {
        const float before = o.phase;
        o.Update(0.05f);
        step = o.phase < before ? o.phase + TWO_PI - before : o.phase - before;
        EXPECT_GE(step, 0.5f * 0.05f - 1e-6f);
        EXPECT_LT(step, 1.5f * 0.05f);
    }
    float smallest = steps[0], largest = steps[0];
    for (float step : steps) smallest = std::min(smallest, step), largest = std::max(largest, step);
    EXPECT_GT(largest - smallest, 0.02f) << "the speed changes from step to step";
}

// The offset is taken at the phase before it wraps: 6.4 radians, which is the same point as the
// wrapped phase 6.4 - 2 pi.
TEST(Oscillator, APhasePastOneTurnWrapsAfterTheOffsetIsTaken) {
    Math::seedRandom(5);
    Oscillator o;
    o.Init(10, 10, 2, 2);
    o.phase = 6.2f;
    o.Update(0.1f);  // about 0.2 radians further
    EXPECT_NEAR(o.phase, 6.4f - TWO_PI, 2e-4f);
    // The speed drawn from [2, 2) is up to 0.001 short of 2: the offset is that far from 6.4's.
    ExpectOnCircle(o, 6.4f, 2e-3f);
    // Just short of a whole turn nothing wraps.
    o.phase = 6.0f;
    o.Update(0.1f);
    EXPECT_NEAR(o.phase, 6.2f, 2e-4f);
}

// A wobble whose offset nobody reads only advances: its phase, its wraps and the generator's
// draws stay those of Update, step for step (including a stalled step and a wrap), so that the
// game's other random draws come out the same; the offset keeps its last value.
TEST(Oscillator, AdvanceStepsThePhaseAndTheDrawsAsUpdateDoes) {
    Math::seedRandom(21);
    Oscillator updated;
    updated.Init(4, 6, 2, 9);
    updated.phase = 5.9f;
    Oscillator advanced = updated;
    const FPoint start = advanced.GetOffset();
    const float steps[] = {0.05f, 0.2f, 0.1f, 0.016f, 0.1f, 0.0f, 0.08f};
    for (float dt : steps) {
        Math::seedRandom(uint32_t(1000 * dt) + 3);
        updated.Update(dt);
        const int afterUpdate = Math::nextRandom();
        Math::seedRandom(uint32_t(1000 * dt) + 3);
        advanced.Advance(dt);
        EXPECT_EQ(Math::nextRandom(), afterUpdate) << "one draw a step, dt " << dt;
        EXPECT_EQ(advanced.phase, updated.phase) << "dt " << dt;
    }
    EXPECT_LT(updated.phase, 5.9f) << "the steps wrapped past a turn";
    EXPECT_TRUE(advanced.GetOffset() == start);
}

}  // namespace
