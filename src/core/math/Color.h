#pragma once
#include "core/math/LerpByte.h"

#include <cstdint>
#include <string>

// A four-byte colour laid out as one device colour word: blue in the low byte, alpha in the top.
struct Color {
    uint8_t blue = 255;
    uint8_t green = 255;
    uint8_t red = 255;
    uint8_t alpha = 255;

    // Opaque white.
    Color() = default;
    Color(uint8_t red_, uint8_t green_, uint8_t blue_) : blue(blue_), green(green_), red(red_), alpha(255) {}
    Color(uint8_t red_, uint8_t green_, uint8_t blue_, uint8_t alpha_)
        : blue(blue_), green(green_), red(red_), alpha(alpha_) {}

    // "#RRGGBB" (opaque) or "#RRGGBBAA"; any other length is reported and gives opaque white.
    static Color Parse(const std::string& value);

    // The device colour word: alpha << 24 | red << 16 | green << 8 | blue.
    uint32_t ToArgb() const {
        return static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(red) << 16 |
               static_cast<uint32_t>(green) << 8 | blue;
    }

    bool operator==(const Color& c) const {
        return blue == c.blue && green == c.green && red == c.red && alpha == c.alpha;
    }
    bool operator!=(const Color& c) const { return !(*this == c); }
};

static_assert(sizeof(Color) == 4, "a Color is exactly one device colour word");

// Each byte interpolated separately with the same t.
inline Color LerpColor(const Color& a, const Color& b, float t) {
    return Color(LerpByte(a.red, b.red, t), LerpByte(a.green, b.green, t), LerpByte(a.blue, b.blue, t),
        LerpByte(a.alpha, b.alpha, t));
}
