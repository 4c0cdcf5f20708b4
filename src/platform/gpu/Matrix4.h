#pragma once
#include <cstring>

// A 4x4 float matrix in the row-vector convention: a point is the row (x, y, z, 1) multiplied on
// the left, so Multiply(a, b) applies a first and then b, and a translation sits in _41, _42, _43.
// The cells keep the row/column names (_11 .. _44) because the drawing code reasons in them.
struct Matrix4 {
    float _11, _12, _13, _14;
    float _21, _22, _23, _24;
    float _31, _32, _33, _34;
    float _41, _42, _43, _44;

    // Cell of row r and column c, both counted from 0.
    float At(int r, int c) const;
    float& At(int r, int c);

    static Matrix4 Identity();
    static Matrix4 Zero();
    static Matrix4 Translation(float x, float y, float z);
    static Matrix4 Scaling(float x, float y, float z);
    // Rotation by angle radians about the axis (x, y, z), which need not be of unit length;
    // counter-clockwise when looking from the axis' tip towards the origin.
    static Matrix4 RotationAxis(float x, float y, float z, float radians);
    // a, then b.
    static Matrix4 Multiply(const Matrix4& a, const Matrix4& b);
    // Right-handed perspective onto depth 0 (near) .. 1 (far) for the view volume whose near
    // plane spans left..right and bottom..top.
    static Matrix4 PerspectiveOffCenterRH(float left, float right, float bottom, float top, float zNear, float zFar);
    // Right-handed view from eye towards at with the given up direction.
    static Matrix4 LookAtRH(const float eye[3], const float at[3], const float up[3]);

    // (x, y, z, 1) times this matrix; w receives the fourth component.
    void TransformPoint(float x, float y, float z, float out[3], float* w = nullptr) const;

    // Cell by cell as floats (0 equals -0, a NaN equals nothing). Defined here: the devices
    // compare matrices for every batch and state they send, and a call costs more than the
    // sixteen comparisons, which the compiler does four at a time when it sees them.
    bool operator==(const Matrix4& other) const {
        float x[16], y[16];
        std::memcpy(x, this, sizeof x);
        std::memcpy(y, &other, sizeof y);
        bool same = true;
        for (int i = 0; i < 16; ++i) same &= x[i] == y[i];
        return same;
    }
    bool operator!=(const Matrix4& other) const { return !(*this == other); }
};
