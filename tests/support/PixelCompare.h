#pragma once
// Comparing 0xAARRGGBB pixels read back from a real drawing device.
#include <cstdint>
#include <cstdio>
#include <string>

inline std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

// True when every channel is within tolerance (blending rounds a little differently per driver).
inline bool Near(uint32_t a, uint32_t b, int tolerance = 2) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}
