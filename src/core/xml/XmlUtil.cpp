/*
 * Checks names byte by byte against the class table, turns a value of 0 to 15 into one hex digit,
 * and escapes bytes for writing. The escaping picks, for each byte in turn, a character reference,
 * one of four entities, or the byte itself, depending on where the value will be written.
 */
#include "core/xml/XmlUtil.h"

#include "core/report/ReportError.h"
#include "core/xml/model/XmlPointers.h"

void XmlUtil::CheckName(const std::string& name) {
    std::string::const_iterator i = name.begin();
    XML_ASSERT(i != name.end());
    // An empty name is reported above; this return keeps the loop from reading the first byte of
    // an empty string.
    if (i == name.end()) return;
    XML_ASSERT(IsFirstNameLetter(*i));
    for (++i; i != name.end(); ++i) {
        XML_ASSERT(IsSecondNameLetter(*i));
    }
}

char XmlUtil::ToHexDigit(int value) {
    if (0 <= value && value <= 9) return static_cast<char>('0' + value);
    if (10 <= value && value <= 15) return static_cast<char>('A' + value - 10);
    XML_ASSERT(false);
    return 0;
}

void XmlUtil::AppendEscaped(std::string& out, const char* bytes, size_t size, Escaping escaping) {
    out.reserve(out.size() + size);
    for (size_t i = 0; i < size; ++i) {
        const char ch = bytes[i];
        const unsigned char c = static_cast<unsigned char>(ch);
        // The test is on the unsigned byte, so only bytes 0x00 to 0x1F qualify. Bytes 0x80 and
        // above are copied as they are. A tab is kept in Text but becomes a reference in
        // Attribute; Markup turns no byte into a reference.
        const bool reference =
            c < 0x20 && (escaping == Escaping::Attribute || (escaping == Escaping::Text && c != '\t' && c != '\n'));
        if (reference) {
            out += "&#x";
            // The high four bits give the first digit and the low four the second, so a tab (0x09)
            // becomes "&#x09;".
            out += ToHexDigit(c >> 4);
            out += ToHexDigit(c & 0xF);
            out += ';';
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '&') {
            out += "&amp;";
        } else if (c == '"' && escaping == Escaping::Attribute) {
            out += "&quot;";
        } else {
            out += ch;
        }
    }
}
