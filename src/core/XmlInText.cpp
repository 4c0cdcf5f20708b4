/*
 * Loads the reader's input, from a file or a memory range, into a text buffer held by a read
 * arena, turning CR LF and lone CR into LF. It also provides the byte-level helpers the readers
 * call: expectations with reports, digit values, substrings, names and runs of character data.
 * Destruction releases the arena.
 */
#include "core/XmlInText.h"

#include "core/XmlFileReports.h"
#include "core/XmlPointers.h"
#include "platform/files/Files.h"

#include <cstdio>
#include <cstring>

// The size comes from seeking to the end; a failed seek or tell reads as size 0.
XmlInText::XmlInText(const std::string& fileName) : _arena(new XmlReadArena()) {
    FILE* file = platform::OpenFile(fileName, "rb");
    if (file == nullptr) {
        // An absent file reads as an empty text, which then fails the grammar with reports.
        XmlFileReports::CannotOpen(fileName, "rb");
        _text = _arena->ReserveText(0);
        return;
    }
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    XML_ASSERT(size >= 0);
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) size = 0;
    char* text = _arena->ReserveText(static_cast<size_t>(size));
    // A short read is reported, and only the bytes actually read are normalised and kept.
    size_t got = size > 0 ? std::fread(text, 1, static_cast<size_t>(size), file) : 0;
    if (got != static_cast<size_t>(size)) XmlFileReports::ShortRead(static_cast<size_t>(size), got);
    std::fclose(file);
    Normalise(text, got);
}

// A null or empty range gives an empty text.
XmlInText::XmlInText(const char* begin, const char* end) : _arena(new XmlReadArena()) {
    XML_ASSERT(begin <= end);
    const size_t size = begin != nullptr && begin < end ? static_cast<size_t>(end - begin) : 0;
    char* text = _arena->ReserveText(size);
    // Copied and normalised in one pass: runs without a carriage return are copied whole.
    size_t length = 0;
    const char* p = begin;
    // For example, "a\r\nb\rc" copies "a", writes '\n' and skips the LF, copies "b", writes '\n',
    // then copies "c" whole, giving "a\nb\nc" of length 5.
    while (p < begin + size) {
        const size_t left = static_cast<size_t>(begin + size - p);
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', left));
        if (cr == nullptr) {
            std::memcpy(text + length, p, left);
            length += left;
            break;
        }
        std::memcpy(text + length, p, static_cast<size_t>(cr - p));
        length += static_cast<size_t>(cr - p);
        text[length++] = '\n';
        p = cr + 1;
        if (p < begin + size && *p == '\n') ++p;
    }
    _arena->SetTextSize(length);
    _text = text;
    _size = length;
}

XmlInText::~XmlInText() { _arena->Release(); }

void XmlInText::Normalise(char* text, size_t size) {
    // CR LF and a lone CR both become LF; LF CR is two line ends. Done in place: the text only shrinks.
    size_t write = size;
    // Bytes before the first CR stay in place. For example, "a\r\n\rb" becomes "a\n\nb": the CR LF
    // yields one LF and the lone CR another.
    if (const char* first = static_cast<const char*>(std::memchr(text, '\r', size))) {
        write = static_cast<size_t>(first - text);
        for (size_t read = write; read < size; ++read) {
            char c = text[read];
            if (c == '\r') {
                text[write++] = '\n';
                if (read + 1 < size && text[read + 1] == '\n') ++read;
            } else {
                text[write++] = c;
            }
        }
    }
    _arena->SetTextSize(write);
    _text = text;
    _size = write;
}

// The byte is consumed even on a mismatch, so the position always moves.
void XmlInText::Expect(unsigned char c) {
    XML_ASSERT(GetCurrent() == c);
    Advance();
}

void XmlInText::Expect(const char* text) {
    for (; *text != 0; ++text) Expect(static_cast<unsigned char>(*text));
}

// A byte that is not a hex digit is reported and counts as 0; DecValue does the same for decimal.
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

// The end is clamped to the text size; a reversed range or a begin at or past the end gives an
// empty string.
std::string XmlInText::GetSubstring(size_t begin, size_t end) const {
    XML_ASSERT(begin <= end);
    if (begin > end || begin >= _size) return std::string();
    return std::string(_text + begin, (end <= _size ? end : _size) - begin);
}

// Returns a view of the input bytes from the name's start to the current position; the first byte
// is consumed even when it cannot start a name.
XmlString XmlInText::ReadName() {
    XML_ASSERT(IsFirstNameLetter());
    const size_t begin = _pos;
    Advance();
    SkipWhile(XmlUtil::SECOND_NAME);
    return View(begin, _pos);
}

// Returns where the run began and leaves the position on the stopping byte.
size_t XmlInText::SkipCharData(unsigned char stop) {
    const size_t begin = _pos;
    const unsigned char* text = reinterpret_cast<const unsigned char*>(_text);
    // Only '<' and the two quotes have table masks; any other stop byte takes the slower
    // byte-by-byte loop.
    const uint8_t mask = stop == '<'    ? xml_detail::DATA_IN_TEXT
                         : stop == '"'  ? xml_detail::DATA_IN_DOUBLE_QUOTES
                         : stop == '\'' ? xml_detail::DATA_IN_SINGLE_QUOTES
                                        : 0;
    size_t pos = _pos;
    // The pair loop steps two bytes while both are data, and the single loop then checks a
    // remaining byte. For example, with "ab<" the pair a,b passes, the pair starting at '<' fails,
    // and '<' fails alone, leaving the position at 2.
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

// May be set only once; it scans the whole text and reports each byte above 127.
void XmlInText::SetSevenBitEncoding() {
    XML_ASSERT(!_isSevenBitEncoding);
    _isSevenBitEncoding = true;
    for (size_t i = 0; i < _size; ++i) {
        int c = static_cast<unsigned char>(_text[i]);
        XML_ASSERT(0 <= c && c <= 127);
    }
}
