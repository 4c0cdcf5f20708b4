/*
 * Checks the Matrix4 builders, the product and the cell names by sending points through each
 * matrix with Apply. Expected points come from the row-vector reading the tests pin down: a point
 * times the matrix, so in Multiply(A, B) A acts first, and the translation sits in the fourth row.
 * Perspective and look-at cases compare positions after the divide by w, so they check where a
 * point lands, not its raw homogeneous value.
 */
#include "platform/gpu/Matrix4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Point3 {
    float x, y, z;
};

// w goes in as 1 and the result is divided by w as the call leaves it, so projective matrices give
// their on-screen position.
Point3 Apply(const Matrix4& m, Point3 p) {
    float out[3];
    float w = 1;
    m.TransformPoint(p.x, p.y, p.z, out, &w);
    return {out[0] / w, out[1] / w, out[2] / w};
}

void ExpectNear(Point3 actual, Point3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A quarter turn in radians, pi / 2 rounded to a float, so the turned points match only within
// ExpectNear's tolerance.
const float kQuarterTurn = 1.5707964f;

TEST(Matrix4Test, BuildersMoveAPointAsNamed) {
    struct Case {
        const char* what;
        Matrix4 m;
        Point3 in, out;
    } cases[] = {
        {"translation", Matrix4::Translation(1, 2, 3), {1, 1, 1}, {2, 3, 4}},
        {"scaling", Matrix4::Scaling(2, -1, 0.5f), {1, 2, 4}, {2, -2, 2}},
        {"quarter turn about z turns x into y", Matrix4::RotationAxis(0, 0, 1, kQuarterTurn), {1, 0, 0}, {0, 1, 0}},
        {"quarter turn about x turns y into z", Matrix4::RotationAxis(1, 0, 0, kQuarterTurn), {0, 1, 0}, {0, 0, 1}},
        {"quarter turn about y turns z into x", Matrix4::RotationAxis(0, 1, 0, kQuarterTurn), {0, 0, 1}, {1, 0, 0}},
        {"an axis of any length", Matrix4::RotationAxis(0, 0, 5, kQuarterTurn), {1, 0, 0}, {0, 1, 0}},
        {"a point on the axis stays", Matrix4::RotationAxis(1, 1, 1, 2.0f), {2, 2, 2}, {2, 2, 2}},
    };
    for (const Case& c : cases) ExpectNear(Apply(c.m, c.in), c.out, c.what);
}

// Point (1, 0, 0): moved to 2 then doubled gives 4; doubled to 2 then moved gives 3. The results
// differ, so the test tells the order apart.
TEST(Matrix4Test, MultiplyAppliesTheFirstMatrixFirst) {
    Matrix4 translateThenScale = Matrix4::Multiply(Matrix4::Translation(1, 0, 0), Matrix4::Scaling(2, 2, 2));
    Matrix4 scaleThenTranslate = Matrix4::Multiply(Matrix4::Scaling(2, 2, 2), Matrix4::Translation(1, 0, 0));
    ExpectNear(Apply(translateThenScale, {1, 0, 0}), {4, 0, 0}, "translate, then scale");
    ExpectNear(Apply(scaleThenTranslate, {1, 0, 0}), {3, 0, 0}, "scale, then translate");
    EXPECT_EQ(Matrix4::Multiply(Matrix4::Identity(), translateThenScale), translateThenScale);
}

// At(row, column) counts from 0 while _RC counts from 1: At(3, 0) is _41, the fourth row holding
// Translation's x.
TEST(Matrix4Test, NamedCellsAreRowsAndColumns) {
    Matrix4 m = Matrix4::Translation(5, 6, 7);
    EXPECT_EQ(m.At(3, 0), 5);
    EXPECT_EQ(m._42, 6);
    m.At(2, 1) = 9;
    EXPECT_EQ(m._32, 9);
}

// Near plane x runs -20..40 and maps to -1..1; at distance 1000, ten times as far, the same edge
// is x 400, and depth runs 0 at near to 1 at far.
TEST(Matrix4Test, PerspectiveMapsTheViewVolumeOntoTheUnitBox) {
    // Right-handed: the camera looks down -z, near plane at distance 100.
    Matrix4 p = Matrix4::PerspectiveOffCenterRH(-20, 40, -10, 30, 100, 1000);
    ExpectNear(Apply(p, {-20, -10, -100}), {-1, -1, 0}, "near bottom left");
    ExpectNear(Apply(p, {40, 30, -100}), {1, 1, 0}, "near top right");
    ExpectNear(Apply(p, {400, 300, -1000}), {1, 1, 1}, "far top right");
}

TEST(Matrix4Test, LookAtPutsTheEyeAtTheOriginLookingDownMinusZ) {
    float eye[3] = {0, 0, 50}, at[3] = {0, 0, 0}, up[3] = {0, 1, 0};
    Matrix4 view = Matrix4::LookAtRH(eye, at, up);
    ExpectNear(Apply(view, {0, 0, 50}), {0, 0, 0}, "eye");
    ExpectNear(Apply(view, {0, 0, 0}), {0, 0, -50}, "target");
    ExpectNear(Apply(view, {0, 3, 0}), {0, 3, -50}, "up stays up");

    float sideEye[3] = {10, 0, 0};
    Matrix4 side = Matrix4::LookAtRH(sideEye, at, up);
    // From (10, 0, 0) toward the origin, a point 4 along -z lands 10 in front of the eye and 4 to
    // its right.
    ExpectNear(Apply(side, {0, 0, -4}), {4, 0, -10}, "seen from +x, -z lies to the right");
}

}  // namespace
