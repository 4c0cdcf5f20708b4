#pragma once
#include "core/report/ReportError.h"

#include <cstddef>
#include <string>

namespace utils {

// Decodes the UTF-8 sequence starting at byte i of s and moves i past it. A lead byte that starts
// no sequence is reported and gives 0 with only that byte consumed. Overlong forms and surrogates
// pass. A sequence cut off by the end of the text is reported and gives 0 with i at the end:
// decoding never reads beyond the text.
inline int DecodeUtf8Char(const std::string& s, size_t& i) {
    if (!CHECK(i < s.length())) return 0;
    unsigned char c = static_cast<unsigned char>(s[i++]);
    int value;
    int continuation;
    if (c < 0x80) {
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        value = c & 0x1F;
        continuation = 1;
    } else if ((c & 0xF0) == 0xE0) {
        value = c & 0x0F;
        continuation = 2;
    } else if ((c & 0xF8) == 0xF0) {
        value = c & 0x07;
        continuation = 3;
    } else {
        REPORT_ERROR("unknown UTF8 prefix");
        return 0;
    }
    const unsigned char _1100_0000 = 0xC0, _1000_0000 = 0x80;
    for (int k = 0; k < continuation; ++k) {
        if (!CHECK(i < s.length())) return 0;
        unsigned char ch = static_cast<unsigned char>(s[i++]);
        ASSERT((ch & _1100_0000) == _1000_0000);
        value = value * 64 + (ch & 0x3F);
    }
    return value;
}

}  // namespace utils
