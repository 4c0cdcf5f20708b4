#pragma once
#include "core/report/ReportError.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

// Conversions between ints and the texts of data files, the storage file and the texture archive.
class Int {
public:
    static constexpr int MIN_VALUE = INT_MIN;
    static constexpr int MAX_VALUE = INT_MAX;

    // Leading white space, an optional sign and decimal digits; anything after the number is
    // ignored. A number beyond the int range gives the nearest int; a text without one gives 0.
    static int Parse(const std::string& image) {
        const char* begin = image.c_str();
        char* end = nullptr;
        long long value = std::strtoll(begin, &end, 10);
        if (end == begin) return 0;
        if (value < MIN_VALUE) return MIN_VALUE;
        if (value > MAX_VALUE) return MAX_VALUE;
        return static_cast<int>(value);
    }

    // Hexadecimal digits only, at most eight significant ones; FFFFFFFF gives -1.
    static int ParseHex(const std::string& image) {
        auto i = image.begin();
        ASSERT(i != image.end());
        uint32_t value = 0;
        for (; i != image.end(); ++i) {
            ASSERT((value & 0xF0000000) == 0);
            int digit = HexDigitValue(*i);
            if (digit < 0) {
                ASSERT(false);
                digit = 0;
            }
            value = value * 16 + static_cast<uint32_t>(digit);
        }
        return static_cast<int>(value);
    }

    // The texture archive's octal fields: blanks count as 0, an optional leading '-', and a value
    // that would leave the int range is refused digit by digit.
    static int ParseOctal(const std::string& image) {
        auto i = image.begin();
        if (i == image.end()) return 0;
        bool negative = false;
        if (*i == '-') {
            negative = true;
            ++i;
            ASSERT(i != image.end());
        }
        int value = 0;
        for (; i != image.end(); ++i) {
            ASSERT(('0' <= *i && *i <= '7') || ' ' == *i);
            int d = ('0' <= *i && *i <= '7') ? *i - '0' : 0;
            if (!negative) {
                if (!CHECK(value <= (MAX_VALUE - d) / 8)) return value;  // the next step would overflow
                value = value * 8 + d;
            } else {
                if (!CHECK(value >= (MIN_VALUE + d) / 8)) return value;
                value = value * 8 - d;
            }
        }
        return value;
    }

    static std::string ToString(int value) {
        char buffer[16];
        char* end = buffer + sizeof buffer;
        char* p = end;
        // Works on the unsigned magnitude so that the most negative int has a text too.
        uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
        do {
            *--p = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0) *--p = '-';
        return std::string(p, end);
    }

    // Exactly eight upper-case hexadecimal digits of the value's bits.
    static std::string ToHexString(int value) {
        std::string text(8, '0');
        uint32_t bits = static_cast<uint32_t>(value);
        for (int k = 7; k >= 0; --k, bits >>= 4) text[k] = HexDigit(static_cast<int>(bits & 0xF));
        return text;
    }

    // '0'..'9', 'A'..'F'; anything else is reported and gives the character 0.
    static char HexDigit(int value) {
        if (0 <= value && value <= 9) return static_cast<char>('0' + value);
        if (10 <= value && value <= 15) return static_cast<char>('A' + value - 10);
        ASSERT(false);
        return 0;
    }

    // The number of characters ToString writes.
    static int GetTextLength(int value) {
        if (0 <= value && value <= 9) return 1;
        if (-9 <= value && value <= -1) return 2;
        return 1 + GetTextLength(value / 10);
    }

private:
    static int HexDigitValue(char c) {
        if ('0' <= c && c <= '9') return c - '0';
        if ('a' <= c && c <= 'f') return c - 'a' + 10;
        if ('A' <= c && c <= 'F') return c - 'A' + 10;
        return -1;
    }
};
