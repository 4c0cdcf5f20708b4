#include "core/convert/CodePage.h"

#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"

#include <iconv.h>

#include <cerrno>
#include <set>

namespace {

constexpr int UTF8_CODE_PAGE = 65001;

std::string CharsetName(int codePage) { return codePage == UTF8_CODE_PAGE ? "UTF-8" : "CP" + std::to_string(codePage); }

// One conversion through iconv; false when the descriptor cannot be made or the input does not
// convert whole.
bool Convert(const std::string& to, const std::string& from, const char* in, size_t inSize, std::string* out,
             int codePage) {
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

}  // namespace

int GetCodePage() { return PermanentStorage::GetGlobalIntOrDef("temp:codepage", 1252); }

namespace utils {

std::string ToUtf8(const std::string& text, int codePage) {
    if (text.empty()) return text;
    std::string utf8;
    if (!Convert("UTF-8", CharsetName(codePage), text.data(), text.size(), &utf8, codePage)) return std::string();
    return utf8;
}

int CodePointToCodePage(int codePoint, int codePage) {
    if (codePoint < 0 || codePoint > 0x10FFFF) return -1;
    const unsigned char utf32[4] = {static_cast<unsigned char>(codePoint & 0xFF),
                                    static_cast<unsigned char>((codePoint >> 8) & 0xFF),
                                    static_cast<unsigned char>((codePoint >> 16) & 0xFF), 0};
    std::string bytes;
    if (!Convert(CharsetName(codePage), "UTF-32LE", reinterpret_cast<const char*>(utf32), sizeof(utf32), &bytes,
                 codePage))
        return -1;
    if (bytes.size() != 1) return -1;
    return static_cast<unsigned char>(bytes[0]);
}

}  // namespace utils
