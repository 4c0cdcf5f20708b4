/*
 * Tests SplinePath, with evenly spaced keys and gradients taken from neighbouring keys;
 * TimedSpline, with keys at times that are sorted and given tangents; and ExactPositionSpline,
 * which evaluates several TimedSplines at one time. Keys are added first, then CalculateGradient
 * runs, which returns the sector count (-1 when there are no keys); evaluation follows. Guards
 * keep empty and one-key splines, and positions or sector indices outside their range, on the
 * first or the last key, reporting where shown.
 */
#include "core/math/ExactPositionSpline.h"
#include "core/math/SplinePath.h"
#include "core/math/TimedSpline.h"
#include "support/CapturedReports.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A cyclic path also closes back to its first key.
SplinePath<float> Path(std::initializer_list<float> values, bool cyclic) {
    SplinePath<float> path;
    for (float v : values) path.addKey(v);
    path.CalculateGradient(cyclic);
    return path;
}

}  // namespace

TEST(SplinePath, EvenKeysWithGradientsFromNeighbours) {
    // The inner gradient is half of next minus previous, (0 - 0) / 2 = 0, and the ends use
    // one-sided differences, 10 and -10. At 0.25, sector 0 at 0.5 is the Hermite blend 0.5 * 0 +
    // 0.125 * 10 + 0.5 * 10 - 0.125 * 0 = 6.25.
    const SplinePath<float> path = Path({0, 10, 0}, false);
    ASSERT_EQ(path.keys.size(), 3u);
    EXPECT_FLOAT_EQ(path.keys[0].gradient, 10.0f);
    EXPECT_FLOAT_EQ(path.keys[1].gradient, 0.0f);
    EXPECT_FLOAT_EQ(path.keys[2].gradient, -10.0f);
    EXPECT_FLOAT_EQ(path.getGlobalFrame(0.5f), 10.0f);
    EXPECT_FLOAT_EQ(path.getGlobalFrame(0.25f), 6.25f);
    EXPECT_FLOAT_EQ(path.getGlobalFrame(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(path.getGlobalGradient(0.0f), 10.0f);
}

TEST(SplinePath, CyclicClosesTheCurve) {
    // The first key's value is appended as a fourth key, and gradients use wrap-around neighbours:
    // key 0 gets (10 - 0) / 2 = 5 and key 2 gets (0 - 10) / 2 = -5.
    const SplinePath<float> path = Path({0, 10, 0}, true);
    ASSERT_EQ(path.keys.size(), 4u);
    const float values[] = {0, 10, 0, 0};
    const float gradients[] = {5, 0, -5, 5};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(path.keys[i].value, values[i]) << i;
        EXPECT_FLOAT_EQ(path.keys[i].gradient, gradients[i]) << i;
    }
    EXPECT_EQ(path.getSectors(), 3);
}

TEST(SplinePath, KeyGradientIsItsValueUntilCalculated) {
    SplinePath<float> path;
    path.addKey(5);
    // CalculateGradient is never called, so the gradients stay as addKey set them.
    path.addKey(0);
    // hermite(5, 0, 5, 0, 0.5) = 0.5 * 5 + 0.125 * 5
    EXPECT_FLOAT_EQ(path.getFrame(0, 0.5f), 3.125f);
}

TEST(SplinePath, PointForm) {
    SplinePath<FPoint> path;
    path.addKey(FPoint(0, 0));
    path.addKey(FPoint(10, 20));
    path.addKey(FPoint(0, 0));
    // Three keys give two sectors.
    EXPECT_EQ(path.CalculateGradient(false), 2);
    EXPECT_EQ(path.getGlobalFrame(0.5f), FPoint(10, 20));
    // The y values run 0, 20, 0, which doubles the 6.25 of the float case.
    EXPECT_FLOAT_EQ(path.getGlobalFrame(0.25f).GetY(), 12.5f);
}

// Without the guards these read outside the key list (caught by the address sanitizer).
TEST(SplinePath, FewKeysAndPositionsOutsideStayInsideTheList) {
    CapturedReports reports;
    SplinePath<float> empty;
    // An empty path reports, gives -1 sectors, and evaluates to 0.
    EXPECT_EQ(empty.CalculateGradient(true), -1);
    EXPECT_EQ(empty.getGlobalFrame(0.5f), 0.0f);
    EXPECT_EQ(empty.getGlobalGradient(0.5f), 0.0f);
    EXPECT_TRUE(reports.Contains("Assertion failed: !keys.empty()"));

    const SplinePath<float> one = Path({7}, false);
    // With a single key, every position, even one outside [0, 1], gives that key's value.
    for (float x : {-1.0f, 0.0f, 0.5f, 2.0f}) EXPECT_EQ(one.getGlobalFrame(x), 7.0f) << x;

    const SplinePath<float> path = Path({1, 2, 3}, false);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float x;
        float expected;
    };
    // Positions are held to [0, 1]: anything below, NaN included, gives the first key, and
    // anything above gives the last.
    const Case cases[] = {{-0.5f, 1}, {-3.0f, 1}, {-inf, 1}, {nan, 1}, {1.5f, 3}, {inf, 3}};
    for (const Case& c : cases) EXPECT_EQ(path.getGlobalFrame(c.x), c.expected) << c.x;

    reports.Clear();
    // A sector index outside the list gives the nearest end key and one report for each call.
    EXPECT_EQ(path.getFrame(-1, 0.5f), 1.0f);
    EXPECT_EQ(path.getFrame(2, 0.5f), 3.0f);
    EXPECT_EQ(reports.Count(), 2u);
}

TEST(TimedSpline, TangentsScaleWithKeyTimes) {
    TimedSpline s;
    s.addKey(1.0f, 1.0f);  // added out of order: sorting puts it last
    s.addKey(0.0f, 0.0f);
    EXPECT_EQ(s.CalculateGradient(false), 1);
    EXPECT_FLOAT_EQ(s.keys[0].time, 0.0f);
    EXPECT_FLOAT_EQ(s.keys[0].outTangent, 0.5f);
    EXPECT_FLOAT_EQ(s.keys[1].inTangent, 0.5f);
    EXPECT_FLOAT_EQ(s.keys[0].inTangent, 0.0f);
    EXPECT_FLOAT_EQ(s.getGlobalFrame(0.5f), 0.5f);
    // On a time lookup, the first key's time falls at the start of sector 0.
    EXPECT_FLOAT_EQ(s.getGlobalFrame(0.0f), 0.0f);  // first key's time: sector 0 at its start
}

TEST(TimedSpline, UnevenKeys) {
    TimedSpline s;
    s.addKey(0.0f, 0.0f);
    s.addKey(0.25f, 1.0f);
    s.addKey(1.0f, 0.0f);
    s.CalculateGradient(false);
    // The middle key is a peak between two zeros, so both of its tangents are 0.
    EXPECT_FLOAT_EQ(s.keys[1].inTangent, 0.0f);
    EXPECT_FLOAT_EQ(s.keys[1].outTangent, 0.0f);
    // getGlobalFrame takes a time, not an even fraction: 0.25 is key 1's own time.
    EXPECT_FLOAT_EQ(s.getGlobalFrame(0.25f), 1.0f);
    // A later time is found in its own sector: halfway through the second one.
    EXPECT_FLOAT_EQ(s.getGlobalFrame(0.625f), s.getFrame(1, 0.5f));
}

TEST(TimedSpline, EqualTimesKeepTheirOrderAndCyclicAppendsTheFirst) {
    TimedSpline s;
    s.addKey(0.5f, 1.0f);
    s.addKey(0.0f, 2.0f);
    s.addKey(0.5f, 3.0f);
    // The sort keeps equal times in the order they were added (1 before 3); cyclic appends the
    // first key, giving 4 keys and 3 sectors.
    EXPECT_EQ(s.CalculateGradient(true), 3);
    const float values[] = {2, 1, 3, 2};
    for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(s.keys[i].value, values[i]) << i;
}

TEST(TimedSpline, FewerThanTwoKeysStayInsideTheList) {
    CapturedReports reports;
    TimedSpline empty;
    // With no keys: -1 sectors and a value of 0; with one key: 0 sectors and its value everywhere.
    EXPECT_EQ(empty.CalculateGradient(false), -1);
    EXPECT_EQ(empty.getGlobalFrame(0.5f), 0.0f);
    TimedSpline one;
    one.addKey(0.3f, 4.0f);
    EXPECT_EQ(one.CalculateGradient(false), 0);
    EXPECT_EQ(one.getGlobalFrame(0.9f), 4.0f);
    EXPECT_EQ(one.getGlobalGradient(0.9f), 4.0f);
    EXPECT_EQ(one.getFrame(0, 0.5f), 4.0f);
}

TEST(ExactPositionSpline, ChecksKeysAndTimeButStillEvaluates) {
    CapturedReports reports;
    ExactPositionSpline e;
    for (TimedSpline* s : {&e.xSpline, &e.ySpline, &e.depthSpline, &e.xAngleSpline, &e.yAngleSpline}) {
        s->addKey(0.0f, 0.0f);
        s->addKey(1.0f, 2.0f);
    }
    e.zAngleSpline.addKey(0.0f, 5.0f);
    // Every component spline needs at least two keys; only zAngleSpline falls short, so exactly
    // one report.
    e.CalculateGradient();
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_TRUE(reports.Contains("zAngleSpline.keys.size()>=2"));

    reports.Clear();
    // Inside [0, 1] nothing is reported; x is halfway from 0 to 2, and the one-key zAngle keeps
    // its value of 5.
    e.Evaluate(0.5f);
    EXPECT_EQ(reports.Count(), 0u);
    EXPECT_FLOAT_EQ(e.x, 1.0f);
    EXPECT_FLOAT_EQ(e.zAngle, 5.0f);

    // A time outside [0, 1] is reported, but the splines are still evaluated and stay finite.
    e.Evaluate(1.5f);
    EXPECT_TRUE(reports.Contains("time >=0.0f && time <= 1.0f"));
    EXPECT_TRUE(std::isfinite(e.depth));
}
