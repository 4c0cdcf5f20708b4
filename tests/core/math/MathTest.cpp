/*
 * Tests Math's rounding, sign, abs and clamp, its own random generator with the float and int
 * range forms built on it, the two-piece ease curve, and the lerp helpers. The generator steps its
 * state as state * 214013 + 2531011, and StateBefore runs that step backwards so that a test can
 * choose the next draw exactly, for instance 0 or 32767, to probe the ends of the ranges.
 */
#include "core/math/Math.h"
#include "support/CapturedReports.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// The generator state that makes the next draw give `draw`: the step run backwards.
uint32_t StateBefore(int draw) {
    // The Newton step x = x * (2 - a * x) doubles the count of correct low bits; for an odd a, 1
    // is right modulo 2, so five steps give 2, 4, 8, 16 and then 32 bits.
    uint32_t inverse = 1;  // 214013^-1 mod 2^32 by Newton's iteration
    for (int i = 0; i < 5; ++i) inverse *= 2u - 214013u * inverse;
    // A state just after a step that carries the draw in bits 16 and up, with the low bits zero.
    uint32_t after = static_cast<uint32_t>(draw) << 16;
    // The step is undone by subtracting the increment and multiplying by the inverse; unsigned
    // wrap-around keeps this exact modulo 2^32.
    return (after - 2531011u) * inverse;
}

}  // namespace

TEST(MathRounding, HalfAwayFromZeroThenTruncated) {
    struct Case {
        float x;
        int expected;
    } cases[] = {{2.5f, 3}, {-2.5f, -3}, {2.4999f, 2}, {-0.5f, -1}, {0.0f, 0}, {-0.49f, 0}, {7.0f, 7}};
    for (const Case& c : cases) EXPECT_EQ(Math::round(c.x), c.expected) << c.x;
}

TEST(MathSignAbsClamp, ValuesAndTheReportedCases) {
    CapturedReports reports;
    EXPECT_EQ(Math::sign(-3.5f), -1);
    EXPECT_EQ(Math::sign(0.0f), 0);
    EXPECT_EQ(Math::sign(1e-30f), 1);
    EXPECT_EQ(Math::sign(-7), -1);
    EXPECT_EQ(Math::abs(-7), 7);
    // The value to clamp is the last argument, after the low and high bounds.
    EXPECT_EQ(Math::clamp(0, 1, -2), 0);
    EXPECT_EQ(Math::clamp(0, 1, 2), 1);
    EXPECT_EQ(Math::clamp(0, 1, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Math::atan2(0.0f, -1.0f), Math::PI);
    EXPECT_EQ(reports.Count(), 0u);

    // NaN is neither below nor above zero, so it gives 0 along with a report.
    EXPECT_EQ(Math::sign(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_TRUE(reports.Contains("value == 0"));
    // -INT_MIN has no int value, so INT_MIN comes back unchanged and is reported.
    EXPECT_EQ(Math::abs(INT_MIN), INT_MIN);
    EXPECT_TRUE(reports.Contains("value != Int::MIN_VALUE"));
}

TEST(MathRandom, TheGeneratorHasItsOwnFixedSequence) {
    std::srand(1);  // the C library's generator is a different one and must not matter
    Math::seedRandom(1);
    // The sequence that seed 1 produces.
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected) EXPECT_EQ(Math::nextRandom(), value);
}

TEST(MathRandom, EveryFormTakesExactlyOneDraw) {
    Math::seedRandom(7);
    int draws[4];
    for (int& d : draws) d = Math::nextRandom();
    // Each form scales a draw by 1 / 32767 and by the width minus 0.001, so even the top draw
    // stays below the high end.
    const float k = 1.0f / 32767.0f;
    // Reseeding replays the same four draws, one for each form in turn.
    Math::seedRandom(7);
    EXPECT_FLOAT_EQ(Math::random(10.0f), draws[0] * 9.999f * k);
    EXPECT_EQ(Math::randomInt(10), static_cast<int>(draws[1] * k * 9.999));
    EXPECT_FLOAT_EQ(Math::randomRange(5.0f, 7.0f), 5.0f + draws[2] * 1.999f * k);
    EXPECT_EQ(Math::randomIntRange(-3, 3), -3 + static_cast<int>(draws[3] * k * 5.999));
}

TEST(MathRandom, RangesIncludeTheLowEndAndNeverReachTheHighEnd) {
    struct Case {
        int draw;
    } ends[] = {{0}, {32767}};
    for (const Case& c : ends) {
        Math::seedRandom(StateBefore(c.draw));
        float one = Math::random(1.0f);
        EXPECT_GE(one, 0.0f);
        // The top draw gives max - 0.001, which is 0.999 for max 1.
        EXPECT_LE(one, 0.999f + 1e-6f);
        for (int max : {1, 3, 100000, 1 << 24}) {
            Math::seedRandom(StateBefore(c.draw));
            int value = Math::randomInt(max);
            // The top draw truncates to max - 1, for example 2.999 to 2 for max 3.
            EXPECT_EQ(value, c.draw == 0 ? 0 : max - 1) << "max " << max;
        }
        // Below 8192 a float still resolves max - 0.001.
        for (float max : {1.0f, 3.0f, 1000.0f}) {
            Math::seedRandom(StateBefore(c.draw));
            EXPECT_LT(Math::random(max), max) << "max " << max;
        }
    }
    Math::seedRandom(StateBefore(32767));
    // randomInt(0) gives 0 even for the top draw.
    EXPECT_EQ(Math::randomInt(0), 0);

    Math::seedRandom(3);
    // With seed 3, a thousand draws must hit each of 0, 1 and 2 and nothing else.
    bool seen[3] = {};
    for (int i = 0; i < 1000; ++i) {
        int v = Math::randomInt(3);
        ASSERT_TRUE(0 <= v && v < 3) << v;
        seen[v] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST(MathEase, PiecesMeetAndTheChecksReport) {
    struct Case {
        float t, a, b, expected;
    } cases[] = {
        {0.5f, 0.25f, 0.25f, 0.5f},
        {0.1f, 0.2f, 0.2f, 0.03125f},
        {0.0f, 0.3f, 0.2f, 0.0f},
        {1.0f, 0.3f, 0.2f, 1.0f},
        {0.37f, 0.0f, 0.0f, 0.37f},
        {0.9f, 0.2f, 0.2f, 1.0f - 0.03125f},
    };
    CapturedReports reports;
    // The ends map to 0 and 1, a = b = 0 is the identity (0.37 stays 0.37), and the curve is
    // symmetric: t = 0.9 gives 1 minus the value at 0.1.
    for (const Case& c : cases) EXPECT_NEAR(math::ease(c.t, c.a, c.b), c.expected, 1e-6f) << c.t;
    // Both pieces agree where they meet.
    EXPECT_NEAR(math::ease(0.2f, 0.2f, 0.3f), math::ease(std::nextafter(0.2f, 0.0f), 0.2f, 0.3f), 1e-5f);
    EXPECT_EQ(reports.Count(), 0u);
    // a + b = 1.4 is over 1, which is reported.
    math::ease(0.5f, 0.7f, 0.7f);
    EXPECT_TRUE(reports.Contains("a + b <= 1.0f"));
    math::ease(1.5f, 0.1f, 0.1f);
    EXPECT_TRUE(reports.Contains("0.0f <= t && t <= 1.0f"));
}

TEST(MathInterpolation, LerpPeriodAndUnsignedLerp) {
    // lerp does not clamp t: 2 + 1.5 * (4 - 2) = 5.
    EXPECT_FLOAT_EQ(math::lerp(2.0f, 4.0f, 1.5f), 5.0f);
    // The remainder keeps the sign of the first argument: 7.5 - 3 * 2 = 1.5, and -7.5 gives -1.5.
    EXPECT_FLOAT_EQ(getPeriod(7.5f, 2.0f), 1.5f);
    EXPECT_FLOAT_EQ(getPeriod(-7.5f, 2.0f), -1.5f);
    struct Case {
        uint32_t a, b;
        float t;
        uint32_t expected;
    } cases[] = {
        {100, 0, 0.25f, 75},
        {0, 100, 0.75f, 75},
        {10, 20, 0.0f, 10},
        {10, 20, 1.0f, 20},
        {0, 0xFFFFFFFFu, 1.0f, 0xFFFFFFFFu},
        {0xFFFFFFFFu, 0, 1.0f, 0},
    };
    // Both directions are covered, and t = 1 must give b exactly, even 0xFFFFFFFF, which a float
    // cannot hold.
    for (const Case& c : cases) EXPECT_EQ(LerpUnsigned(c.a, c.b, c.t), c.expected) << c.a << " " << c.b << " " << c.t;
}
