#pragma once
#include <cstdint>
#include <string>

// Byte-level tests shared by the XML model, reader and writer. Everything works on single bytes:
// texts stay in their single-byte code page and only character references are ever decoded.
class XmlUtil {
public:
    // Classes of a byte, one bit each, looked up in one table so the reader's inner loops cost a
    // load and a mask per byte.
    enum : uint8_t {
        CHAR = 1,         // may appear in a document (tab, line feed, 0x20 and above)
        FIRST_NAME = 2,   // may start a name
        SECOND_NAME = 4,  // may continue a name
        SPACE = 8,        // blank, tab, line feed
        HEX = 16,
        DEC = 32,
        ENCODING_FIRST = 64,
        ENCODING = 128,
    };
    static bool Is(unsigned char c, uint8_t cls);

    static bool IsChar(unsigned char c) { return Is(c, CHAR); }
    static bool IsFirstNameLetter(unsigned char c) { return Is(c, FIRST_NAME); }
    static bool IsSecondNameLetter(unsigned char c) { return Is(c, SECOND_NAME); }

    // Reports every byte that cannot stand where it is and goes on with the next one.
    static void CheckName(const std::string& name);

    // 0..15 to '0'..'9', 'A'..'F'; anything else is reported and gives 0.
    static char ToHexDigit(int value);

    // What a value needs escaped where it is written. Everywhere '<', '>' and '&' become
    // entities. In an element's text the control bytes other than tab and line feed become
    // hexadecimal references as well; in an attribute every control byte does (a reader would
    // fold tabs and line ends into blanks) and so does '"'. Markup (the HTML log) needs only the
    // three entities.
    enum class Escaping { Markup, Text, Attribute };
    // Appends the escaped form of the bytes to out.
    static void AppendEscaped(std::string& out, const char* bytes, size_t size, Escaping escaping);
};

namespace xml_detail {

struct ClassTable {
    uint8_t bits[256];

    constexpr ClassTable() : bits() {
        for (int c = 0; c < 256; ++c) {
            uint8_t b = 0;
            // Carriage return is not a character: the reader has already turned it into a line feed.
            if (c == 0x09 || c == 0x0A || c >= 0x20) b |= XmlUtil::CHAR;
            bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            bool digit = c >= '0' && c <= '9';
            if (letter || c == '_' || c == ':') b |= XmlUtil::FIRST_NAME | XmlUtil::SECOND_NAME;
            if (digit || c == '.' || c == '-') b |= XmlUtil::SECOND_NAME;
            if (c == ' ' || c == '\t' || c == '\n') b |= XmlUtil::SPACE;
            if (digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) b |= XmlUtil::HEX;
            if (digit) b |= XmlUtil::DEC;
            if (letter) b |= XmlUtil::ENCODING_FIRST | XmlUtil::ENCODING;
            if (digit || c == '.' || c == '_' || c == '-') b |= XmlUtil::ENCODING;
            bits[c] = b;
        }
    }
};

inline constexpr ClassTable classTable{};

// Bytes that continue a run of character data, one bit per stop byte: character bytes other
// than '<' and '&' (a text), and other than the quote as well (an attribute value).
enum : uint8_t { DATA_IN_TEXT = 1, DATA_IN_DOUBLE_QUOTES = 2, DATA_IN_SINGLE_QUOTES = 4 };

struct DataTable {
    uint8_t bits[256];

    constexpr DataTable() : bits() {
        for (int c = 0; c < 256; ++c) {
            const bool plain = (c == 0x09 || c == 0x0A || c >= 0x20) && c != '<' && c != '&';
            if (!plain) continue;
            bits[c] = DATA_IN_TEXT;
            if (c != '"') bits[c] |= DATA_IN_DOUBLE_QUOTES;
            if (c != '\'') bits[c] |= DATA_IN_SINGLE_QUOTES;
        }
    }
};

inline constexpr DataTable dataTable{};

}  // namespace xml_detail

inline bool XmlUtil::Is(unsigned char c, uint8_t cls) { return (xml_detail::classTable.bits[c] & cls) != 0; }
