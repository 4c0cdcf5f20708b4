#pragma once
#include "core/math/FloatPoint.h"
#include "core/math/Math.h"
#include "core/math/Point.h"
#include "core/report/ReportError.h"
#include "core/math/Vector3.h"

// A position or offset on the logical screen (origin bottom left, y up). Every constructor stores
// the coordinates and then checks their range; every arithmetic result goes through it, so an
// out-of-range result is reported where it is made. A failed check keeps the value as computed.
class FPoint {
public:
    FPoint() : _x(0.0f), _y(0.0f) {}
    FPoint(float x, float y) : _x(x), _y(y) { CheckRange(); }
    FPoint(int x, int y) : _x(static_cast<float>(x)), _y(static_cast<float>(y)) { CheckRange(); }

    float GetX() const { return _x; }
    float GetY() const { return _y; }

    FPoint operator+(const FPoint& p) const { return FPoint(_x + p._x, _y + p._y); }
    FPoint operator+(const FloatPoint& p) const { return FPoint(_x + p.x, _y + p.y); }
    FPoint operator-(const FPoint& p) const { return FPoint(_x - p._x, _y - p._y); }
    FPoint operator-() const { return FPoint(-_x, -_y); }
    FPoint operator*(float s) const { return FPoint(_x * s, _y * s); }
    // Scales each coordinate by its own factor.
    FPoint operator*(const FPoint& scale) const { return FPoint(_x * scale._x, _y * scale._y); }
    FPoint operator/(float scale) const {
        ASSERT(scale != 0);
        const float k = 1.0f / scale;
        return FPoint(_x * k, _y * k);
    }
    FPoint& operator+=(const FPoint& p) { return *this = FPoint(_x + p._x, _y + p._y); }
    FPoint& operator-=(const FPoint& p) { return *this = FPoint(_x - p._x, _y - p._y); }
    bool operator==(const FPoint& p) const { return _x == p._x && _y == p._y; }
    bool operator!=(const FPoint& p) const { return !(*this == p); }

    float Length() const { return Math::sqrt(_x * _x + _y * _y); }
    float Distance(const FPoint& p) const {
        const float dx = _x - p._x;
        const float dy = _y - p._y;
        return Math::sqrt(dx * dx + dy * dy);
    }

    // Counter-clockwise on the y-up screen.
    FPoint Rotated(float angle) const {
        const float c = Math::cos(angle);
        const float s = Math::sin(angle);
        return FPoint(_x * c - _y * s, _x * s + _y * c);
    }

    // In (-pi, pi]. The zero vector has no angle and is reported.
    float GetAngle() const {
        ASSERT(_x != 0.0f || _y != 0.0f);
        return Math::atan2(_y, _x);
    }

    // The counter-clockwise turn from this vector to other, in [0, 2 pi).
    float GetAngleTo(const FPoint& other) const {
        float ans = other.GetAngle() - GetAngle();
        while (ans < 0) ans += Math::TWO_PI;
        while (ans >= Math::TWO_PI) ans -= Math::TWO_PI;
        ASSERT(0 <= ans && ans < Math::PI * 2);
        return ans;
    }

    // Rounded half away from zero.
    Point ToPoint() const {
        CheckRange();
        return Point(Math::round(_x), Math::round(_y));
    }

    operator Vector3() const { return Vector3(_x, _y, 0.0f); }

private:
    void CheckRange() const {
        ASSERT(-INT_FLOAT_RANGE <= _x && _x <= INT_FLOAT_RANGE);
        ASSERT(-INT_FLOAT_RANGE <= _y && _y <= INT_FLOAT_RANGE);
    }

    float _x;
    float _y;
};
