#include "core/xml/read/XmlInText.h"

#include "core/report/DataFileRead.h"
#include "core/xml/read/XmlFileReports.h"
#include "core/xml/model/XmlPointers.h"
#include "platform/files/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Copies size bytes from source to target with line ends normalised: CR LF and a lone CR become
// LF, LF CR is two line ends. Returns the length written. target must have room for size + 16
// bytes: sixteen bytes are stored at a time, past the end of what is finally kept.
size_t CopyNormalised(char* target, const char* source, size_t size) {
    size_t read = 0;
    size_t write = 0;
#ifdef __SSE2__
    // Files have a line end every few dozen bytes; finding each with a library call and copying
    // the line with another cost more than the copy itself.
    const __m128i cr = _mm_set1_epi8('\r');
    while (read + 16 <= size) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + read));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + write), block);
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, cr)));
        if (mask == 0) {
            read += 16;
            write += 16;
            continue;
        }
        // The bytes before the carriage return are in place; the line end replaces it.
        const unsigned before = static_cast<unsigned>(__builtin_ctz(mask));
        read += before + 1;
        write += before;
        target[write++] = '\n';
        if (read < size && source[read] == '\n') ++read;
    }
#endif
    while (read < size) {
        const char c = source[read++];
        if (c == '\r') {
            target[write++] = '\n';
            if (read < size && source[read] == '\n') ++read;
        } else {
            target[write++] = c;
        }
    }
    return write;
}

// Room the copy needs beyond the text (see CopyNormalised).
constexpr size_t kCopySlack = 16;

}  // namespace

XmlInText::XmlInText(const std::string& fileName) : _arena(new XmlReadArena()) {
    std::string bytes;
    const DataFileRead read = ReadDataFile(fileName, bytes);
    // An absent file reads as an empty text, which then fails the grammar with reports.
    if (read == DataFileRead::CannotOpen) XmlFileReports::CannotOpen(fileName, "rb");
    SetText(bytes.data(), bytes.size());
}

XmlInText::XmlInText(const std::string& fileName, size_t maxBytes) : _arena(new XmlReadArena()) {
    FILE* file = platform::OpenFile(fileName, "rb");
    if (file == nullptr) {
        // An absent file reads as an empty text, which then fails the grammar with reports.
        if (!ReportNotRegularFile(fileName, errno)) XmlFileReports::CannotOpen(fileName, "rb");
        SetText(nullptr, 0);
        return;
    }
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    XML_ASSERT(size >= 0);
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) size = 0;
    std::string bytes(std::min(static_cast<size_t>(size), maxBytes), '\0');
    size_t got = size > 0 ? std::fread(&bytes[0], 1, bytes.size(), file) : 0;
    if (got != bytes.size()) XmlFileReports::ShortRead(bytes.size(), got);
    std::fclose(file);
    SetText(bytes.data(), got);
}

XmlInText::XmlInText(const char* begin, const char* end) : _arena(new XmlReadArena()) {
    XML_ASSERT(begin <= end);
    const size_t size = begin != nullptr && begin < end ? static_cast<size_t>(end - begin) : 0;
    SetText(begin, size);
}

XmlInText::~XmlInText() { _arena->Release(); }

void XmlInText::SetText(const char* bytes, size_t size) {
    // A text editor may put a UTF-8 byte-order mark before the document (a Storage.xml or a
    // screen file saved by hand). It is no part of the text: read as one, it would hide the
    // declaration and fail the whole file.
    if (size >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0) {
        bytes += 3;
        size -= 3;
    }
    char* text = _arena->ReserveText(size + kCopySlack);
    const size_t length = size > 0 ? CopyNormalised(text, bytes, size) : 0;
    _arena->SetTextSize(length);
    _text = text;
    _size = length;
}

void XmlInText::Expect(unsigned char c) {
    XML_ASSERT(GetCurrent() == c);
    Advance();
}

void XmlInText::Expect(const char* text) {
    for (; *text != 0; ++text) Expect(static_cast<unsigned char>(*text));
}

int XmlInText::HexValue() const {
    unsigned char c = GetCurrent();
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    XML_ASSERT(false);
    return 0;
}

int XmlInText::DecValue() const {
    unsigned char c = GetCurrent();
    if (c >= '0' && c <= '9') return c - '0';
    XML_ASSERT(false);
    return 0;
}

std::string XmlInText::GetSubstring(size_t begin, size_t end) const {
    XML_ASSERT(begin <= end);
    if (begin > end || begin >= _size) return std::string();
    return std::string(_text + begin, (end <= _size ? end : _size) - begin);
}

XmlString XmlInText::ReadName() {
    XML_ASSERT(IsFirstNameLetter());
    const size_t begin = _pos;
    Advance();
    SkipWhile(XmlUtil::SECOND_NAME);
    return View(begin, _pos);
}

size_t XmlInText::SkipCharData(unsigned char stop) {
    const size_t begin = _pos;
    const unsigned char* text = reinterpret_cast<const unsigned char*>(_text);
    const uint8_t mask = stop == '<'    ? xml_detail::DATA_IN_TEXT
                         : stop == '"'  ? xml_detail::DATA_IN_DOUBLE_QUOTES
                         : stop == '\'' ? xml_detail::DATA_IN_SINGLE_QUOTES
                                        : 0;
    size_t pos = _pos;
    if (mask != 0) {
        // One table load per byte; this loop carries most of the bytes of a file. The END bytes
        // after the text stop it (they are not characters).
        const uint8_t* bits = xml_detail::dataTable.bits;
        while ((bits[text[pos]] & bits[text[pos + 1]] & mask) != 0) pos += 2;
        while ((bits[text[pos]] & mask) != 0) ++pos;
    } else {
        for (;; ++pos) {
            const unsigned char c = text[pos];
            if (c == '<' || c == '&' || c == stop || !XmlUtil::IsChar(c)) break;
        }
    }
    _pos = pos;
    return begin;
}

namespace {

// The position just past the first occurrence of the terminator at or after pos in the text of
// size bytes; size when there is none.
size_t PastTerminator(const char* text, size_t size, size_t pos, const char* terminator) {
    const size_t length = std::strlen(terminator);
    for (; pos + length <= size; ++pos) {
        const void* found = std::memchr(text + pos, terminator[0], size - pos);
        if (found == nullptr) return size;
        pos = static_cast<size_t>(static_cast<const char*>(found) - text);
        if (pos + length <= size && std::memcmp(text + pos, terminator, length) == 0) return pos + length;
    }
    return size;
}

bool StartsWith(const char* text, size_t size, size_t pos, const char* prefix) {
    const size_t length = std::strlen(prefix);
    return pos + length <= size && std::memcmp(text + pos, prefix, length) == 0;
}

// Past the tag whose '<' is at pos: its quoted values are stepped over whole. Sets selfClosing
// when the tag ends "/>".
size_t PastTag(const char* text, size_t size, size_t pos, bool& selfClosing) {
    selfClosing = false;
    for (++pos; pos < size; ++pos) {
        const char c = text[pos];
        if (c == '"' || c == '\'') {
            const void* quote = std::memchr(text + pos + 1, c, size - pos - 1);
            if (quote == nullptr) return size;
            pos = static_cast<size_t>(static_cast<const char*>(quote) - text);
        } else if (c == '>') {
            selfClosing = text[pos - 1] == '/';
            return pos + 1;
        }
    }
    return size;
}

}  // namespace

size_t XmlInText::FindElementEnd() const {
    size_t pos = _pos;
    int depth = 0;
    while (pos < _size) {
        if (_text[pos] != '<') {
            const void* next = std::memchr(_text + pos, '<', _size - pos);
            if (next == nullptr) return _size;
            pos = static_cast<size_t>(static_cast<const char*>(next) - _text);
        }
        bool selfClosing = false;
        if (StartsWith(_text, _size, pos, "<!--")) {
            pos = PastTerminator(_text, _size, pos + 4, "-->");
        } else if (StartsWith(_text, _size, pos, "<![CDATA[")) {
            pos = PastTerminator(_text, _size, pos + 9, "]]>");
        } else if (StartsWith(_text, _size, pos, "<?")) {
            pos = PastTerminator(_text, _size, pos + 2, "?>");
        } else if (StartsWith(_text, _size, pos, "<!")) {
            pos = PastTag(_text, _size, pos, selfClosing);
        } else if (StartsWith(_text, _size, pos, "</")) {
            pos = PastTag(_text, _size, pos, selfClosing);
            if (--depth <= 0) return pos;
        } else {
            pos = PastTag(_text, _size, pos, selfClosing);
            if (!selfClosing) ++depth;
            if (depth == 0) return pos;
        }
    }
    return _size;
}

size_t XmlInText::FindDoctypeEnd() const {
    bool inSubset = false;
    for (size_t pos = _pos + 2; pos < _size; ++pos) {
        const char c = _text[pos];
        if (c == '"' || c == '\'') {
            const void* quote = std::memchr(_text + pos + 1, c, _size - pos - 1);
            if (quote == nullptr) return _size;
            pos = static_cast<size_t>(static_cast<const char*>(quote) - _text);
        } else if (inSubset && StartsWith(_text, _size, pos, "<!--")) {
            pos = PastTerminator(_text, _size, pos + 4, "-->") - 1;
        } else if (c == '[') {
            inSubset = true;
        } else if (c == ']') {
            inSubset = false;
        } else if (c == '>' && !inSubset) {
            return pos + 1;
        }
    }
    return _size;
}

size_t XmlInText::FindOverLongElementEnd(int depth) const {
    if (depth != _boundDepth) return 0;
    const size_t end = FindElementEnd();
    return end - _pos > _boundBytes ? end : 0;
}

void XmlInText::SetSevenBitEncoding() {
    XML_ASSERT(!_isSevenBitEncoding);
    _isSevenBitEncoding = true;
    for (size_t i = 0; i < _size; ++i) {
        int c = static_cast<unsigned char>(_text[i]);
        XML_ASSERT(0 <= c && c <= 127);
    }
}
