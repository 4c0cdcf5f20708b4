#pragma once
#include "core/Interface.h"
#include "core/XmlUtil.h"

#include <cstddef>
#include <string>

// The character source of the XML reader: the whole input in memory, line ends already
// normalised to line feeds, and a read position that only moves forward.
class XmlInText : public Interface {
public:
    // Answered for every position at or past the end. Normalisation removes every carriage
    // return, so this byte never occurs inside the text.
    static const unsigned char END = 13;

    explicit XmlInText(const std::string& fileName);
    XmlInText(const char* begin, const char* end);

    unsigned char GetCurrent() const {
        if (_pos < _text.size()) return static_cast<unsigned char>(_text[_pos]);
        return AtOrPastEnd(_pos);
    }
    unsigned char GetNext() const {
        if (_pos + 1 < _text.size()) return static_cast<unsigned char>(_text[_pos + 1]);
        return END;
    }
    bool IsAtEnd() const { return _pos >= _text.size(); }
    // Drops the rest of the text (reading gave up on it).
    void SkipToEnd() { _pos = _text.size(); }
    // One byte on; at the end of the text the position stays.
    void Advance() {
        if (_pos < _text.size()) ++_pos;
    }
    // Reports a mismatch and consumes the byte all the same, so a broken fixed part costs one
    // report per expected byte and the reader still moves on.
    void Expect(unsigned char c);
    void Expect(const char* text);

    bool IsSpace() const { return XmlUtil::Is(GetCurrent(), XmlUtil::SPACE); }
    bool IsQuote() const { return GetCurrent() == '"' || GetCurrent() == '\''; }
    bool IsFirstNameLetter() const { return XmlUtil::IsFirstNameLetter(GetCurrent()); }
    bool IsSecondNameLetter() const { return XmlUtil::IsSecondNameLetter(GetCurrent()); }
    bool IsFirstEncodingLetter() const { return XmlUtil::Is(GetCurrent(), XmlUtil::ENCODING_FIRST); }
    bool IsEncodingLetter() const { return XmlUtil::Is(GetCurrent(), XmlUtil::ENCODING); }
    bool IsHex() const { return XmlUtil::Is(GetCurrent(), XmlUtil::HEX); }
    bool IsDec() const { return XmlUtil::Is(GetCurrent(), XmlUtil::DEC); }
    bool IsChar() const { return XmlUtil::IsChar(GetCurrent()); }

    int HexValue() const;
    int DecValue() const;

    size_t GetPosition() const { return _pos; }
    // Moves to a position read before (a reader that looked ahead without reporting goes back).
    void SetPosition(size_t pos) { _pos = pos <= _text.size() ? pos : _text.size(); }
    std::string GetSubstring(size_t begin, size_t end) const;

    // The current byte and every following second-name letter; reports a current byte that cannot
    // start a name but consumes it anyway, so a name always costs at least one byte.
    std::string ReadName();
    // The same, appended to name (the node's own string, so the bytes are copied once).
    void ReadName(std::string& name);

    // Consumes the run of bytes of the class starting at the current byte; returns where it began.
    size_t SkipWhile(uint8_t byteClass) {
        size_t begin = _pos;
        const size_t size = _text.size();
        const char* text = _text.data();
        while (_pos < size && XmlUtil::Is(static_cast<unsigned char>(text[_pos]), byteClass)) ++_pos;
        return begin;
    }
    // Consumes character bytes up to (not including) '<', '&', a non-character or the stop byte.
    size_t SkipCharData(unsigned char stop);

    void SetSevenBitEncoding();
    bool IsSevenBitEncoding() const { return _isSevenBitEncoding; }

    const std::string& GetText() const { return _text; }

private:
    void Normalise();
    unsigned char AtOrPastEnd(size_t pos) const;

    std::string _text;
    size_t _pos = 0;
    bool _isSevenBitEncoding = false;
};
