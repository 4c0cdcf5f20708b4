/*
 * Counts and cuts UTF-8 text by code points, counting a character at each byte that is not
 * 10xxxxxx. ByteOffset turns a character offset into a byte offset by skipping a lead and its
 * continuations. Substr, Erase and Insert check the offset against the length, then work on the
 * byte range between two offsets.
 */
#include "core/convert/Utf8String.h"

#include "core/report/ReportError.h"

namespace utils {

namespace {

// Continuation bytes are 10xxxxxx; every other byte starts a character.
bool IsLead(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// The byte where the off-th character starts (the text's size for off == length).
size_t ByteOffset(const std::string& s, int off) {
    size_t i = 0;
    // Stopping at the size cuts an off + count past the end at the end; for "aé" (61 C3 A9), off 2
    // and off 5 both give byte 3.
    for (int k = 0; k < off && i < s.size(); ++k) {
        ++i;
        while (i < s.size() && !IsLead(s[i])) ++i;
    }
    return i;
}

}  // namespace

int Utf8_StringLength(const std::string& s) {
    int length = 0;
    for (char c : s)
        if (IsLead(c)) ++length;
    return length;
}

std::string Utf8_Substr(const std::string& s, int off, int count) {
    if (count == 0) return std::string();
    const int strLen = Utf8_StringLength(s);
    if (!CHECK(0 <= off && off < strLen) || !CHECK(count > 0)) return std::string();
    const size_t begin = ByteOffset(s, off);
    return s.substr(begin, ByteOffset(s, off + count) - begin);
}

std::string Utf8_Erase(const std::string& s, int off, int count) {
    if (count == 0) return s;
    const int strLen = Utf8_StringLength(s);
    if (!CHECK(0 <= off && off < strLen) || !CHECK(count > 0)) return s;
    const size_t begin = ByteOffset(s, off);
    std::string erased = s;
    erased.erase(begin, ByteOffset(s, off + count) - begin);
    return erased;
}

std::string Utf8_Insert(const std::string& s, int off, const std::string& text) {
    const int strLen = Utf8_StringLength(s);
    if (!CHECK(0 <= off && off <= strLen)) return s;
    std::string inserted = s;
    inserted.insert(ByteOffset(s, off), text);
    return inserted;
}

}  // namespace utils
