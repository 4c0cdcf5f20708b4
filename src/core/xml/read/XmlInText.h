#pragma once
#include "core/object/Interface.h"
#include "core/xml/read/XmlReadArena.h"
#include "core/xml/model/XmlString.h"
#include "core/xml/XmlUtil.h"

#include <cstddef>
#include <string>

// The character source of the XML reader: the whole input in memory, less a leading UTF-8
// byte-order mark, line ends already normalised to line feeds, and a read position that only
// moves forward.
//
// The text lives in a read arena that the nodes built from it share: their names, values and
// texts are views of it. The text is followed by END bytes, so the current and the next byte can
// be read at any position up to the end without a bounds test, and every scanning loop stops
// at the end by itself (END is neither a character nor a letter nor a space).
class XmlInText : public Interface {
public:
    // Answered for every position at or past the end. Normalisation removes every carriage
    // return, so this byte never occurs inside the text.
    static const unsigned char END = 13;

    // A data file: one longer than kMaxDataFileBytes, or no regular file, is reported with its
    // name and reads as an empty text (core/report/DataFileRead.h).
    explicit XmlInText(const std::string& fileName);
    // At most maxBytes of the file are read (a bound on what a reader takes in): a longer file
    // reads as one cut there.
    XmlInText(const std::string& fileName, size_t maxBytes);
    XmlInText(const char* begin, const char* end);
    ~XmlInText() override;

    unsigned char GetCurrent() const { return static_cast<unsigned char>(_text[_pos]); }
    unsigned char GetNext() const { return static_cast<unsigned char>(_text[_pos + 1]); }
    bool IsAtEnd() const { return _pos >= _size; }
    // Drops the rest of the text (reading gave up on it).
    void SkipToEnd() { _pos = _size; }
    // One byte on; at the end of the text the position stays.
    void Advance() {
        if (_pos < _size) ++_pos;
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
    void SetPosition(size_t pos) { _pos = pos <= _size ? pos : _size; }
    std::string GetSubstring(size_t begin, size_t end) const;
    // The bytes between two positions as a view of the text.
    XmlString View(size_t begin, size_t end) const { return XmlString::View(_text + begin, end - begin); }

    // The current byte and every following second-name letter, as a view of the text; reports a
    // current byte that cannot start a name but consumes it anyway, so a name always costs at
    // least one byte (none only at the end of the text).
    XmlString ReadName();

    // Consumes the run of bytes of the class starting at the current byte; returns where it began.
    size_t SkipWhile(uint8_t byteClass) {
        const size_t begin = _pos;
        const unsigned char* text = reinterpret_cast<const unsigned char*>(_text);
        size_t pos = _pos;
        while (XmlUtil::Is(text[pos], byteClass)) ++pos;
        _pos = pos;
        return begin;
    }
    // Consumes character bytes up to (not including) '<', '&', a non-character or the stop byte.
    size_t SkipCharData(unsigned char stop);

    // Where the element whose start tag begins at the current position ends (just past its end
    // tag, or its "/>"), found by counting tags without building anything: comments, processing
    // instructions, CDATA sections and quoted attribute values are stepped over whole. The end of
    // the text when the element is not closed. The position does not move.
    size_t FindElementEnd() const;
    // Where the document type declaration at the current position ("<!DOCTYPE") ends, just past
    // its '>': its quoted texts and its internal subset in brackets are stepped over whole.
    size_t FindDoctypeEnd() const;

    // Elements at this nesting level (the root's is 0) whose text is longer than maxBytes are
    // skipped with a report: a reader that keeps elements of one level (a store's variables)
    // then never builds a runaway one, and reads on past it.
    void SetElementBound(int depth, size_t maxBytes) {
        _boundDepth = depth;
        _boundBytes = maxBytes;
    }
    size_t GetElementBound() const { return _boundBytes; }
    // The end of the over-long element at the current position (see SetElementBound), or 0 when
    // the element at this depth is within the bound or no bound applies there.
    size_t FindOverLongElementEnd(int depth) const;

    void SetSevenBitEncoding();

    const char* GetData() const { return _text; }
    size_t GetSize() const { return _size; }
    // Where the nodes read from this text are made, and their decoded values kept.
    XmlReadArena& GetArena() { return *_arena; }
    // A buffer the value readers reuse while they decode references.
    std::string& GetScratch() { return _scratch; }

private:
    // Makes the text: a copy of the bytes in the arena with line ends normalised.
    void SetText(const char* bytes, size_t size);

    XmlReadArena* _arena;
    const char* _text = nullptr;
    size_t _size = 0;
    size_t _pos = 0;
    bool _isSevenBitEncoding = false;
    std::string _scratch;
    int _boundDepth = -1;
    size_t _boundBytes = 0;
};
