#include "core/XmlInText.h"

#include "core/Int.h"
#include "core/ReportError.h"
#include "core/XmlFileReports.h"
#include "core/XmlPointers.h"
#include "platform/files/Files.h"

#include <cstdio>
#include <cstring>

XmlInText::XmlInText(const std::string& fileName) {
    FILE* file = platform::OpenFile(fileName, "rb");
    if (file == nullptr) {
        // An absent file reads as an empty text, which then fails the grammar with reports.
        XmlFileReports::CannotOpen(fileName, "rb");
        return;
    }
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    XML_ASSERT(size >= 0);
    if (size > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
        _text.resize(static_cast<size_t>(size));
        size_t got = std::fread(&_text[0], 1, _text.size(), file);
        if (got != _text.size()) {
            XmlFileReports::ShortRead(_text.size(), got);
            _text.resize(got);
        }
    }
    std::fclose(file);
    Normalise();
}

XmlInText::XmlInText(const char* begin, const char* end) {
    XML_ASSERT(begin <= end);
    if (begin == nullptr || begin >= end) return;
    // Copied and normalised in one pass: runs without a carriage return are copied whole.
    _text.reserve(static_cast<size_t>(end - begin));
    const char* p = begin;
    while (p < end) {
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(end - p)));
        if (cr == nullptr) {
            _text.append(p, end);
            break;
        }
        _text.append(p, cr);
        _text += '\n';
        p = cr + 1;
        if (p < end && *p == '\n') ++p;
    }
}

void XmlInText::Normalise() {
    // CR LF and a lone CR both become LF; LF CR is two line ends. Done in place: the text only shrinks.
    const char* first = static_cast<const char*>(std::memchr(_text.data(), '\r', _text.size()));
    if (first == nullptr) return;
    size_t write = static_cast<size_t>(first - _text.data());
    const size_t size = _text.size();
    char* text = &_text[0];
    for (size_t read = write; read < size; ++read) {
        char c = text[read];
        if (c == '\r') {
            text[write++] = '\n';
            if (read + 1 < size && text[read + 1] == '\n') ++read;
        } else {
            text[write++] = c;
        }
    }
    _text.resize(write);
}

unsigned char XmlInText::AtOrPastEnd(size_t pos) const {
    XML_ASSERT(pos == _text.size());
    return END;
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
    if (begin > end || begin >= _text.size()) return std::string();
    return _text.substr(begin, end - begin);
}

std::string XmlInText::ReadName() {
    std::string name;
    ReadName(name);
    return name;
}

void XmlInText::ReadName(std::string& name) {
    XML_ASSERT(IsFirstNameLetter());
    size_t begin = _pos;
    Advance();
    SkipWhile(XmlUtil::SECOND_NAME);
    name.append(_text.data() + begin, _pos - begin);
}

size_t XmlInText::SkipCharData(unsigned char stop) {
    size_t begin = _pos;
    const size_t size = _text.size();
    const unsigned char* text = reinterpret_cast<const unsigned char*>(_text.data());
    const uint8_t mask = stop == '<'    ? xml_detail::DATA_IN_TEXT
                         : stop == '"'  ? xml_detail::DATA_IN_DOUBLE_QUOTES
                         : stop == '\'' ? xml_detail::DATA_IN_SINGLE_QUOTES
                                        : 0;
    if (mask != 0) {
        // One table load per byte; this loop carries most of the bytes of a file.
        const uint8_t* bits = xml_detail::dataTable.bits;
        size_t pos = _pos;
        while (pos + 4 <= size && (bits[text[pos]] & bits[text[pos + 1]] & bits[text[pos + 2]] & bits[text[pos + 3]] & mask))
            pos += 4;
        while (pos < size && (bits[text[pos]] & mask)) ++pos;
        _pos = pos;
        return begin;
    }
    while (_pos < size) {
        unsigned char c = text[_pos];
        if (c == '<' || c == '&' || c == stop || !XmlUtil::IsChar(c)) break;
        ++_pos;
    }
    return begin;
}

void XmlInText::SetSevenBitEncoding() {
    XML_ASSERT(!_isSevenBitEncoding);
    _isSevenBitEncoding = true;
    for (char ch : _text) {
        int c = static_cast<unsigned char>(ch);
        XML_ASSERT(0 <= c && c <= 127);
    }
}
