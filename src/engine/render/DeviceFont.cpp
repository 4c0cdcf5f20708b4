/*
 * Finds and makes a font's glyphs by code point through charOffsets, which holds for each code
 * point an index into chars, or -1.
 */
#include "engine/render/DeviceFont.h"

#include "core/report/ReportError.h"

bool DeviceFont::IsCharSet(int code) const {
    return code >= 0 && code < int(charOffsets.size()) && charOffsets[size_t(code)] >= 0;
}

CharInfo& DeviceFont::GetChar(int code) {
    static CharInfo none;  // what a refused code point answers; never part of a font
    if (!CHECK(code >= 0)) return none = CharInfo();
    if (code >= int(charOffsets.size())) {
        if (!CHECK(code + 1 > 0)) return none = CharInfo();
        // New slots are filled with -1, so the code points between the old end and code stay
        // without a glyph: size 10 and code 65 give 66 slots.
        charOffsets.resize(size_t(code) + 1, -1);
    }
    ASSERT(code < (int)charOffsets.size());
    if (charOffsets[size_t(code)] == -1) {
        chars.push_back(CharInfo());
        charOffsets[size_t(code)] = int(chars.size()) - 1;
    }
    ASSERT(0 <= charOffsets[code] && charOffsets[code] < (int)chars.size());
    return chars[size_t(charOffsets[size_t(code)])];
}
