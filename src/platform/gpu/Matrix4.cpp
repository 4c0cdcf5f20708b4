/*
 * Builds and combines matrices in the header's row-vector convention. The factories start from
 * Zero or Identity and set only the cells their transform needs. Multiply and TransformPoint
 * compute row-by-column products over the same cell layout, and At reaches a cell through a table
 * of member pointers.
 */
#include "platform/gpu/Matrix4.h"

#include <cmath>
#include <cstring>

namespace {
using Cell = float Matrix4::*;
// Entry [r][c] points at the member in row r+1, column c+1, so At(1, 3) reaches _24; r and c must
// lie in 0..3.
constexpr Cell kCells[4][4] = {
    {&Matrix4::_11, &Matrix4::_12, &Matrix4::_13, &Matrix4::_14},
    {&Matrix4::_21, &Matrix4::_22, &Matrix4::_23, &Matrix4::_24},
    {&Matrix4::_31, &Matrix4::_32, &Matrix4::_33, &Matrix4::_34},
    {&Matrix4::_41, &Matrix4::_42, &Matrix4::_43, &Matrix4::_44},
};

void Normalize(float v[3]) {
    float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero-length vector is left as it is instead of being divided by zero.
    if (length > 0) {
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    }
}

// Right-handed: Cross((1,0,0), (0,1,0)) gives (0,0,1).
void Cross(const float a[3], const float b[3], float out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

float Dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
}  // namespace

float Matrix4::At(int r, int c) const { return this->*kCells[r][c]; }
float& Matrix4::At(int r, int c) { return this->*kCells[r][c]; }

Matrix4 Matrix4::Zero() { return Matrix4{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}; }

Matrix4 Matrix4::Identity() {
    Matrix4 m = Zero();
    m._11 = m._22 = m._33 = m._44 = 1;
    return m;
}

Matrix4 Matrix4::Translation(float x, float y, float z) {
    Matrix4 m = Identity();
    m._41 = x;
    m._42 = y;
    m._43 = z;
    return m;
}

Matrix4 Matrix4::Scaling(float x, float y, float z) {
    Matrix4 m = Identity();
    m._11 = x;
    m._22 = y;
    m._33 = z;
    return m;
}

Matrix4 Matrix4::RotationAxis(float x, float y, float z, float radians) {
    float axis[3] = {x, y, z};
    Normalize(axis);
    // About the axis (0,0,1) by a quarter turn, s is 1 and c is 0, so _12 becomes 1 and _21
    // becomes -1, and TransformPoint takes (1,0,0) to (0,1,0).
    float s = std::sin(radians), c = std::cos(radians), t = 1 - c;
    float ax = axis[0], ay = axis[1], az = axis[2];
    Matrix4 m = Identity();
    m._11 = t * ax * ax + c;
    m._12 = t * ax * ay + s * az;
    m._13 = t * ax * az - s * ay;
    m._21 = t * ax * ay - s * az;
    m._22 = t * ay * ay + c;
    m._23 = t * ay * az + s * ax;
    m._31 = t * ax * az + s * ay;
    m._32 = t * ay * az - s * ax;
    m._33 = t * az * az + c;
    return m;
}

Matrix4 Matrix4::Multiply(const Matrix4& a, const Matrix4& b) {
    // The cells as arrays, row after row (the struct holds sixteen floats in that order).
    static_assert(sizeof(Matrix4) == 16 * sizeof(float), "sixteen floats, row after row");
    float x[16], y[16], out[16];
    std::memcpy(x, &a, sizeof x);
    std::memcpy(y, &b, sizeof y);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            // Row r of a dotted with column c of b: Translation(1,0,0) times Scaling(2,2,2) gives
            // _41 = 2, so the translation is scaled too.
            for (int k = 0; k < 4; ++k) sum += x[r * 4 + k] * y[k * 4 + c];
            out[r * 4 + c] = sum;
        }
    Matrix4 m;
    std::memcpy(&m, out, sizeof out);
    return m;
}

Matrix4 Matrix4::PerspectiveOffCenterRH(float l, float r, float b, float t, float zn, float zf) {
    Matrix4 m = Zero();
    m._11 = 2 * zn / (r - l);
    m._22 = 2 * zn / (t - b);
    m._31 = (l + r) / (r - l);
    m._32 = (t + b) / (t - b);
    // With zNear 1 and zFar 10, a view z of -1 gives clip z 0 with w 1, and a view z of -10 gives
    // 10 with w 10, so depth runs 0..1; _34 = -1 makes w the distance in front of the eye.
    m._33 = zf / (zn - zf);
    m._34 = -1;
    m._43 = zn * zf / (zn - zf);
    return m;
}

Matrix4 Matrix4::LookAtRH(const float eye[3], const float at[3], const float up[3]) {
    // The camera looks down its negative z axis.
    float zaxis[3] = {eye[0] - at[0], eye[1] - at[1], eye[2] - at[2]};
    Normalize(zaxis);
    float xaxis[3];
    Cross(up, zaxis, xaxis);
    Normalize(xaxis);
    float yaxis[3];
    Cross(zaxis, xaxis, yaxis);
    Matrix4 m = Identity();
    m._11 = xaxis[0], m._21 = xaxis[1], m._31 = xaxis[2];
    m._12 = yaxis[0], m._22 = yaxis[1], m._32 = yaxis[2];
    m._13 = zaxis[0], m._23 = zaxis[1], m._33 = zaxis[2];
    // The translation is minus the eye in the camera's axes, so the eye itself maps to the origin.
    m._41 = -Dot(xaxis, eye);
    m._42 = -Dot(yaxis, eye);
    m._43 = -Dot(zaxis, eye);
    return m;
}

void Matrix4::TransformPoint(float x, float y, float z, float out[3], float* w) const {
    out[0] = x * _11 + y * _21 + z * _31 + _41;
    out[1] = x * _12 + y * _22 + z * _32 + _42;
    out[2] = x * _13 + y * _23 + z * _33 + _43;
    if (w) *w = x * _14 + y * _24 + z * _34 + _44;
}
