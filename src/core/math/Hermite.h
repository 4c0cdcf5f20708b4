#pragma once
#include "core/math/FPoint.h"

// Cubic Hermite curve through p0 (t = 0) and p1 (t = 1) with the gradients m0 and m1, and its
// derivative by t. Points are interpolated per coordinate.
namespace math {

inline float hermite(float p0, float p1, float m0, float m1, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * p0 + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * p1 + (t3 - t2) * m1;
}

inline float hermiteGradient(float p0, float p1, float m0, float m1, float t) {
    const float t2 = t * t;
    return 6 * (t2 - t) * p0 + 6 * (t - t2) * p1 + (3 * t2 - 4 * t + 1) * m0 + (3 * t2 - 2 * t) * m1;
}

inline FPoint hermite(const FPoint& p0, const FPoint& p1, const FPoint& m0, const FPoint& m1, float t) {
    return FPoint(
        hermite(p0.GetX(), p1.GetX(), m0.GetX(), m1.GetX(), t), hermite(p0.GetY(), p1.GetY(), m0.GetY(), m1.GetY(), t));
}

inline FPoint hermiteGradient(const FPoint& p0, const FPoint& p1, const FPoint& m0, const FPoint& m1, float t) {
    return FPoint(hermiteGradient(p0.GetX(), p1.GetX(), m0.GetX(), m1.GetX(), t),
        hermiteGradient(p0.GetY(), p1.GetY(), m0.GetY(), m1.GetY(), t));
}

}  // namespace math
