#pragma once
#include <cstdint>

// Interpolates two bytes by t (not clamped). The truncation always starts from the smaller byte,
// so (p, q, t) and (q, p, 1 - t) give the same result.
inline uint8_t LerpByte(uint8_t p, uint8_t q, float t) {
    if (p > q) {
        const uint8_t swap = p;
        p = q;
        q = swap;
        t = 1.0f - t;
    }
    return static_cast<uint8_t>(p + static_cast<int>(t * static_cast<float>(q - p)));
}
