/*
 * Parses the exact text form of a float and checks the printed image against the bits.
 */
#include "hiddenobject/clock/ExactFloatText.h"

#include "core/convert/Float.h"

#include <cmath>
#include <cstdint>

namespace {

int HexDigit(char c) {
    if ('0' <= c && c <= '9') return c - '0';
    if ('a' <= c && c <= 'f') return c - 'a' + 10;
    if ('A' <= c && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool ParseExactFloatText(const std::string& text, float& value) {
    const size_t bitsPos = text.find("/0x");
    // Exactly eight characters must follow the first "/0x"; more or fewer fail.
    if (bitsPos == std::string::npos || text.size() - (bitsPos + 3) != 8) return false;
    uint32_t bits = 0;
    for (size_t i = bitsPos + 3; i < text.size(); ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0) return false;
        bits = bits * 16 + static_cast<uint32_t>(digit);
    }
    const float parsed = Float::FromBits(static_cast<int>(bits));
    // The bits of nan or an infinity are no time: every conversion of one to whole seconds fails.
    if (!std::isfinite(parsed)) return false;
    // The text before "/0x" must equal the image printed from the parsed bits, so a text whose two
    // halves disagree fails.
    if (text.substr(0, bitsPos) != Float::ToStringE(parsed)) return false;
    value = parsed;
    return true;
}
