#pragma once
#include "core/convert/Int.h"
#include "core/report/QuotedValue.h"
#include "core/report/ReportError.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Float texts. The exact form "%e image/0x bits" keeps a float bit for bit through files and
// message texts while staying readable; readers that want only the decimal part stop at the "/".
class Float {
public:
    // Leading white space, then a decimal number; the rest is ignored. A text without a number
    // gives 0. So does one whose number is not finite ("nan", "inf", "-Infinity", or "1e999",
    // beyond a float's range), which is reported: no position, time or scale can be such a
    // number, and a sum, a comparison or a conversion to int made of it would be none either.
    static float Parse(const std::string& image) {
        const float value = std::strtof(image.c_str(), nullptr);
        if (std::isfinite(value)) return value;
        REPORT_ERROR(QuoteValue(image, '\'') + " is not a number");
        return 0.0f;
    }

    // Parse without the report, for a reader that has reported the text itself.
    static float ParseQuietly(const std::string& image) {
        const float value = std::strtof(image.c_str(), nullptr);
        return std::isfinite(value) ? value : 0.0f;
    }

    // "%e" of the value widened to double, with at least three exponent digits
    // (1.000000e+000, 5.000000e-001), the form the game's files have always held.
    static std::string ToStringE(float value) {
        char buffer[32];
        int length = std::snprintf(buffer, sizeof buffer, "%e", static_cast<double>(value));
        if (!CHECK(0 <= length && length < static_cast<int>(sizeof buffer))) {
            if (length < 0) return std::string();
            length = sizeof buffer - 1;
        }
        std::string text(buffer, static_cast<size_t>(length));
        size_t e = text.find('e');
        if (e != std::string::npos && e + 2 <= text.size()) {
            size_t digits = text.size() - (e + 2);
            if (digits < 3) text.insert(e + 2, 3 - digits, '0');
        }
        return text;
    }

    static std::string ToStringExact(float value) { return ToStringE(value) + "/0x" + Int::ToHexString(Bits(value)); }

    // Takes the value from the bits after "/0x"; the decimal image before it must agree with them,
    // but the bits decide even when it does not. Bits that are not a finite number (a nan, an
    // infinity) are refused as Parse refuses their text: reported, and 0.
    static float ParseExact(const std::string& text) {
        size_t bitsPos = text.find("/0x");
        if (!CHECK(bitsPos != std::string::npos)) return Parse(text);
        std::string floatImage = text.substr(0, bitsPos);
        float value = FromBits(Int::ParseHex(text.substr(bitsPos + 3)));
        if (!CHECK(std::isfinite(value))) return 0.0f;
        ASSERT(floatImage == ToStringE(value));
        return value;
    }

    // General form with six significant digits, like a text stream's default.
    static std::string ToString(float value) {
        char buffer[32];
        int length = std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
        if (length < 0) return std::string();
        return std::string(
            buffer, static_cast<size_t>(length) < sizeof buffer ? static_cast<size_t>(length) : sizeof buffer - 1);
    }

    static int Bits(float value) {
        int bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }

    static float FromBits(int bits) {
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
};
