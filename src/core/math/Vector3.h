#pragma once
#include <cmath>

// A three-float vector: the form in which points reach the render device's transforms.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3() = default;
    Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    float Length() const { return std::sqrt(x * x + y * y + z * z); }

    Vector3 operator/(float s) const {
        const float k = 1.0f / s;
        return Vector3(x * k, y * k, z * k);
    }

    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    }

    // A zero vector has no direction; it stays zero instead of turning into NaNs.
    Vector3 Normalized() const {
        const float length = Length();
        return length == 0.0f ? *this : *this / length;
    }

    bool operator==(const Vector3& v) const { return x == v.x && y == v.y && z == v.z; }
};
