#include "core/math/Color.h"

#include "core/convert/Int.h"
#include "core/report/ReportError.h"

namespace {

uint8_t HexByte(const std::string& value, size_t position) {
    return static_cast<uint8_t>(Int::ParseHex(value.substr(position, 2)));
}

}  // namespace

Color Color::Parse(const std::string& value) {
    if (value.length() == 7 || value.length() == 9) {
        // The '#' is only checked: a colour without it still reads its digits.
        ASSERT(value[0] == '#');
        const uint8_t alpha = value.length() == 9 ? HexByte(value, 7) : 255;
        return Color(HexByte(value, 1), HexByte(value, 3), HexByte(value, 5), alpha);
    }
    ASSERT(false);
    return Color();
}
