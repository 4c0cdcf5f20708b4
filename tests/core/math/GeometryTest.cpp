/*
 * Tests the float point types, the integer Rect, Vector3 and CyclicFloat. Range checks on FPoint
 * and FloatPoint are reported and never change the stored value, so tests check both the report
 * text and the kept number; the tests put plus or minus 16777216 inside the range and 3e7 outside
 * it. Rect reports a negative size, and CyclicFloat wraps its counter into one period, reporting a
 * non-positive period or a negative step.
 */
#include "core/math/CyclicFloat.h"
#include "core/math/FPoint.h"
#include "core/math/FloatPoint.h"
#include "core/math/Math.h"
#include "core/math/Rect.h"
#include "core/math/Vector3.h"
#include "support/CapturedReports.h"

#include <gtest/gtest.h>

TEST(FPoint, RangeIsCheckedOnEveryResultAndTheValueKept) {
    CapturedReports reports;
    // Both coordinates sit exactly on the range's ends, which still count as inside.
    FPoint edge(16777216.0f, -16777216.0f);
    EXPECT_EQ(reports.Count(), 0u);

    // 3e7 is past the range: exactly one report, and the value is stored unchanged.
    FPoint far(3.0e7f, 0.0f);
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_TRUE(reports.Contains("Assertion failed: -INT_FLOAT_RANGE <= _x && _x <= INT_FLOAT_RANGE"));
    EXPECT_EQ(far.GetX(), 3.0e7f);

    reports.Clear();
    // -16777216 + -16777216 = -33554432, so the sum's own check fires even though both operands
    // were in range.
    FPoint sum = edge + FPoint(0.0f, -16777216.0f);  // y leaves the range through arithmetic
    EXPECT_TRUE(reports.Contains("-INT_FLOAT_RANGE <= _y && _y <= INT_FLOAT_RANGE"));
    EXPECT_EQ(sum.GetY(), -33554432.0f);

    reports.Clear();
    FPoint p(1.0f, 2.0f);
    // Compound assignment runs the same check on its result.
    p += FPoint(3.0e7f, 0.0f);
    EXPECT_GE(reports.Count(), 1u);
}

TEST(FPoint, ArithmeticAndDivisionByZero) {
    CapturedReports reports;
    const FPoint a(3.0f, 4.0f);
    EXPECT_EQ(a - FPoint(1, 1), FPoint(2.0f, 3.0f));
    EXPECT_EQ(-a, FPoint(-3.0f, -4.0f));
    EXPECT_EQ(a * 2.0f, FPoint(6.0f, 8.0f));
    EXPECT_EQ(a * FPoint(2.0f, -1.0f), FPoint(6.0f, -4.0f));
    EXPECT_EQ(a / 2.0f, FPoint(1.5f, 2.0f));
    EXPECT_EQ(a + FloatPoint(0.5f, 0.5f), FPoint(3.5f, 4.5f));
    EXPECT_FLOAT_EQ(a.Length(), 5.0f);
    EXPECT_FLOAT_EQ(a.Distance(FPoint(0, 0)), 5.0f);
    // (1, 0) turned by pi/2 lands on (0, 1).
    const FPoint r = FPoint(1.0f, 0.0f).Rotated(Math::PI / 2);  // counter-clockwise, y up
    EXPECT_NEAR(r.GetX(), 0.0f, 1e-6f);
    EXPECT_NEAR(r.GetY(), 1.0f, 1e-6f);
    EXPECT_EQ(reports.Count(), 0u);

    // The quotient is discarded; only the report matters.
    a / 0.0f;
    EXPECT_TRUE(reports.Contains("Assertion failed: scale != 0"));
}

TEST(FPoint, ToPointRoundsHalfAwayFromZero) {
    struct Case {
        float x, y;
        int px, py;
    };
    // 2.5 and -2.5 go away from zero to 3 and -3, -0.5 goes to -1, and 2.4999 stays at 2.
    const Case cases[] = {{2.5f, -2.5f, 3, -3}, {0.49f, -0.49f, 0, 0}, {2.4999f, -0.5f, 2, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(FPoint(c.x, c.y).ToPoint(), Point(c.px, c.py)) << c.x << ", " << c.y;
    }
}

TEST(FPoint, AnglesAndTurnsBetweenVectors) {
    CapturedReports reports;
    EXPECT_FLOAT_EQ(FPoint(0, 1).GetAngle(), Math::PI / 2);
    EXPECT_FLOAT_EQ(FPoint(-1, 0).GetAngle(), Math::PI);
    // GetAngleTo is the turn from this vector's angle to the other's, kept in [0, 2 pi): 0 to
    // -pi/2 is 3 pi/2, and the reverse turn is pi/2.
    EXPECT_FLOAT_EQ(FPoint(1, 0).GetAngleTo(FPoint(0, -1)), 3 * Math::PI / 2);
    EXPECT_FLOAT_EQ(FPoint(0, -1).GetAngleTo(FPoint(1, 0)), Math::PI / 2);
    // Turning from pi to just below -pi must land in [0, 2 pi), not at or past it.
    const float turn = FPoint(-1, 0).GetAngleTo(FPoint(-1.0f, -1e-7f));
    EXPECT_GE(turn, 0.0f);
    EXPECT_LT(turn, Math::PI * 2);
    EXPECT_EQ(reports.Count(), 0u);

    // A zero vector has no angle, which is reported.
    FPoint(0, 0).GetAngle();
    EXPECT_TRUE(reports.Contains("Assertion failed: _x != 0.0f || _y != 0.0f"));
}

TEST(FloatPoint, DifferenceChecksOperandsAndResult) {
    CapturedReports reports;
    // Both operands are in range, but 16777216 - (-16777216) = 33554432 is not; the check is on
    // the difference and the value is kept.
    const FloatPoint d = FloatPoint(16777216.0f, 0.0f) - FloatPoint(-16777216.0f, 0.0f);
    EXPECT_TRUE(reports.Contains("-INT_FLOAT_RANGE <= x - a.x && x - a.x <= INT_FLOAT_RANGE"));
    EXPECT_EQ(d.x, 33554432.0f);
}

TEST(Rect, ContainsExcludesRightAndTopEdges) {
    // Rect(x, y, width, height) covers x..x+width-1 and y..y+height-1, so 15 and 25 are already
    // outside.
    const Rect r(10, 20, 5, 5);
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {
        {10, 20, true}, {14, 24, true}, {15, 20, false}, {10, 25, false}, {9, 20, false}, {10, 19, false}};
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.x, c.y), c.inside) << c.x << ", " << c.y;
    // A zero width contains no point at all.
    EXPECT_FALSE(Rect(0, 0, 0, 5).Contains(0, 0));
    // x + width would be 2147483650, past INT_MAX, yet 2147483647 must still count as inside.
    EXPECT_TRUE(Rect(2147483640, 0, 10, 1).Contains(2147483647, 0));  // no overflow near INT_MAX
    // IsEqualToHW compares only width and height; the position is ignored.
    EXPECT_TRUE(r.IsEqualToHW(Rect(0, 0, 5, 5)));
    EXPECT_FALSE(r.IsEqualToHW(Rect(10, 20, 5, 6)));
    // MovedTo changes the position and keeps the size.
    const Rect moved = r.MovedTo(1, 2);
    EXPECT_EQ(moved.x, 1);
    EXPECT_EQ(moved.height, 5);
}

TEST(Rect, NegativeSizeIsReported) {
    CapturedReports reports;
    Rect(0, 0, -1, 3);
    EXPECT_TRUE(reports.Contains("Assertion failed: width >= 0"));
}

TEST(Vector3, CrossLengthAndNormalizedZero) {
    // The x axis crossed with the y axis gives the z axis.
    const Vector3 c = Vector3::Cross(Vector3(1, 0, 0), Vector3(0, 1, 0));
    EXPECT_EQ(c, Vector3(0, 0, 1));
    // sqrt(4 + 9 + 36) = 7.
    EXPECT_FLOAT_EQ(Vector3(2, 3, 6).Length(), 7.0f);
    EXPECT_FLOAT_EQ(Vector3(0, 0, 4).Normalized().z, 1.0f);
    EXPECT_EQ(Vector3().Normalized(), Vector3());  // no NaNs from a zero vector
    // An FPoint converts to a Vector3 with z = 0.
    const Vector3 fromPoint = FPoint(1.0f, 2.0f);
    EXPECT_EQ(fromPoint, Vector3(1, 2, 0));
}

TEST(CyclicFloat, WrapsSeveralPeriodsInOneStep) {
    // Period 1 and counter 0.25: one Update of 2.5 reaches 2.75, and two whole periods come off to
    // leave 0.75. GetPhase(s) scales the fraction of the period by s: 0.75 * 4 = 3.
    CyclicFloat c(1.0f, 0.25f);
    c.Update(2.5f);
    EXPECT_FLOAT_EQ(c.GetCounter(), 0.75f);
    EXPECT_FLOAT_EQ(c.GetPhase(), 0.75f);
    EXPECT_FLOAT_EQ(c.GetPhase(4.0f), 3.0f);
    // SetCounter wraps 3.0 down to 0.0 but leaves a negative value as it is.
    c.SetCounter(3.0f);
    EXPECT_FLOAT_EQ(c.GetCounter(), 0.0f);
    c.SetCounter(-0.5f);  // kept as it is
    EXPECT_FLOAT_EQ(c.GetCounter(), -0.5f);
}

TEST(CyclicFloat, HugeStepStillEndsInsideThePeriod) {
    // Beyond 2^24 subtracting 1 no longer changes a float; the wrap must still end.
    CyclicFloat c(1.0f);
    // The counter must still end up in [0, 1) after a step far past 2^24.
    c.Update(1.0e9f);
    EXPECT_GE(c.GetCounter(), 0.0f);
    EXPECT_LT(c.GetCounter(), 1.0f);
}

TEST(CyclicFloat, NonPositivePeriodIsReportedAndDoesNotHang) {
    // Both a zero and a negative period are reported, the calls return, and the phase reads 0.
    for (float period : {0.0f, -2.0f}) {
        CapturedReports reports;
        CyclicFloat c(period);
        c.Update(0.5f);
        c.SetCounter(3.0f);
        EXPECT_TRUE(reports.Contains("Assertion failed: _lifeTime > 0")) << period;
        EXPECT_EQ(c.GetPhase(), 0.0f);
    }
}

TEST(CyclicFloat, NegativeStepIsReported) {
    CapturedReports reports;
    CyclicFloat c(1.0f, 0.5f);
    // The negative step is reported yet still applied: 0.5 - 0.25 = 0.25.
    c.Update(-0.25f);
    EXPECT_TRUE(reports.Contains("Assertion failed: f >= 0"));
    EXPECT_FLOAT_EQ(c.GetCounter(), 0.25f);
}
