/*
 * Converts between code-page bytes and UTF-8 through iconv, naming a code page "CP" plus its
 * number, except 65001, which is UTF-8. Convert does every conversion in 64-byte output chunks,
 * and ToUtf8 and CodePointToCodePage wrap it. MixedToUtf8 keeps well-formed UTF-8 sequences and
 * sends the runs between them through ToUtf8. A static set shared by all calls reports each
 * unknown code page once.
 */
#include "core/convert/CodePage.h"

#include "core/report/ReportError.h"

#include <iconv.h>

#include <cerrno>
#include <set>

namespace {

constexpr int UTF8_CODE_PAGE = 65001;

std::string CharsetName(int codePage) { return codePage == UTF8_CODE_PAGE ? "UTF-8" : "CP" + std::to_string(codePage); }

// One conversion through iconv; false when the descriptor cannot be made or the input does not
// convert whole.
bool Convert(
    const std::string& to, const std::string& from, const char* in, size_t inSize, std::string* out, int codePage) {
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        static std::set<int> reported;
        if (reported.insert(codePage).second) REPORT_ERROR("Unknown code page " + std::to_string(codePage));
        return false;
    }
    out->clear();
    char buffer[64];
    char* inPtr = const_cast<char*>(in);
    bool ok = true;
    while (inSize > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof(buffer);
        const size_t result = iconv(cd, &inPtr, &inSize, &outPtr, &outLeft);
        out->append(buffer, size_t(outPtr - buffer));
        // E2BIG only means the 64-byte buffer filled: its bytes are appended and the loop goes on
        // from the advanced inPtr and inSize. Any other error, such as invalid or incomplete
        // input, fails the conversion.
        if (result == size_t(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
    }
    if (ok) {
        // Stateful encodings may have a shift back to write.
        char* outPtr = buffer;
        size_t outLeft = sizeof(buffer);
        if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == size_t(-1)) ok = false;
        out->append(buffer, size_t(outPtr - buffer));
    }
    iconv_close(cd);
    return ok;
}

// The length of the well-formed UTF-8 sequence at text[i] (no overlong forms, surrogates or
// code points past U+10FFFF), or 0 when none starts there.
size_t Utf8SequenceLength(const std::string& text, size_t i) {
    // A position past the end reads as 0, which fails every continuation check, so a truncated
    // sequence gives 0.
    auto at = [&](size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    const unsigned lead = at(i);
    if (lead < 0x80) return 1;
    size_t length;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    // Leads 0x80 to 0xC1 and 0xF5 up start nothing. The bounds on the second byte exclude overlong
    // forms after 0xE0 and 0xF0, surrogates after 0xED, and code points past U+10FFFF after 0xF4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    const unsigned second = at(i + 1);
    if (second < low || second > high) return 0;
    for (size_t k = 2; k < length; ++k) {
        const unsigned next = at(i + k);
        if (next < 0x80 || next > 0xBF) return 0;
    }
    return length;
}

}  // namespace

namespace utils {

std::string ToUtf8(const std::string& text, int codePage) {
    if (text.empty()) return text;
    std::string utf8;
    if (!Convert("UTF-8", CharsetName(codePage), text.data(), text.size(), &utf8, codePage)) return std::string();
    return utf8;
}

std::string MixedToUtf8(const std::string& text, int codePage) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    size_t i = 0;
    while (i < text.size()) {
        // For "\xC3\xA9\xE9", C3 A9 is kept as é. E9 is a lead with nothing after it, so it
        // becomes a run of one byte for the code page.
        const size_t length = Utf8SequenceLength(text, i);
        if (length > 0) {
            out.append(text, i, length);
            i += length;
            continue;
        }
        // A run of code-page bytes converts in one go; a byte the code page leaves undefined
        // spoils the run, which then goes byte by byte.
        size_t end = i + 1;
        while (end < text.size() && Utf8SequenceLength(text, end) == 0) ++end;
        const std::string run = text.substr(i, end - i);
        std::string converted = ToUtf8(run, codePage);
        // The run is never empty, so "" from ToUtf8 can only mean the conversion failed.
        if (converted.empty()) {
            for (char byte : run) {
                const std::string one = ToUtf8(std::string(1, byte), codePage);
                converted += one.empty() ? "\xEF\xBF\xBD" : one;
            }
        }
        out += converted;
        i = end;
    }
    return out;
}

int CodePointToCodePage(int codePoint, int codePage) {
    if (codePoint < 0 || codePoint > 0x10FFFF) return -1;
    // The code point as four little-endian bytes, one UTF-32LE unit; for 0x20AC that is AC 20 00
    // 00.
    const unsigned char utf32[4] = {static_cast<unsigned char>(codePoint & 0xFF),
        static_cast<unsigned char>((codePoint >> 8) & 0xFF), static_cast<unsigned char>((codePoint >> 16) & 0xFF), 0};
    std::string bytes;
    if (!Convert(
            CharsetName(codePage), "UTF-32LE", reinterpret_cast<const char*>(utf32), sizeof(utf32), &bytes, codePage))
        return -1;
    // A multibyte result is refused like a failure.
    if (bytes.size() != 1) return -1;
    return static_cast<unsigned char>(bytes[0]);
}

}  // namespace utils
