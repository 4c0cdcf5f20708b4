#pragma once
#include "core/xml/model/XmlDocument.h"

#include <string>
#include <vector>

class XmlInText;

// A document read from a file or from memory. Its nodes remember how they were written, so a
// document read, changed in a few places and saved keeps the rest of its form.
//
// Malformed input is reported (one report per broken piece) and never stops the program: the
// reader always moves on and the document holds whatever could be read.
class XmlDocumentRead : public XmlDocument {
public:
    // A data file (XmlInText); an empty name (one a check refused, and reported) opens nothing
    // and gives an empty document without a report.
    explicit XmlDocumentRead(const std::string& fileName);
    // Reads at most maxBytes of the file: a longer one reads as one cut there (with a report).
    XmlDocumentRead(const std::string& fileName, size_t maxBytes);
    // As above; elements at elementDepth (the root's is 0) longer than maxElementBytes are
    // skipped with a report, and the rest is read on (XmlInText::SetElementBound).
    XmlDocumentRead(const std::string& fileName, size_t maxBytes, int elementDepth, size_t maxElementBytes);
    XmlDocumentRead(const char* begin, const char* end);

    // Whether a fault was reported while the text was read (the document was mended).
    bool HasFault() const { return !_faultPositions.empty(); }
    // Whether the element of this document was read whole: no fault was reported inside its text.
    // The reader goes on after a fault (a control byte, a too deep or too long element skipped),
    // so an element after one, or beside one, may well be whole; one that holds a fault may be
    // cut or mended anywhere. An element not read from this text is not whole.
    bool IsReadWhole(const XmlElement& element) const;
    // Whether the element's start tag (its name and attributes) was read whole.
    bool IsStartTagReadWhole(const XmlElement& element) const;
    // The bytes of the element's text, start tag to end tag (0 for one not read from this text).
    size_t GetTextLength(const XmlElement& element) const;

private:
    // The element's text as positions in the document's text; false when it is not in it.
    bool GetSpan(const XmlElement& element, size_t& begin, size_t& startTagEnd, size_t& end) const;
    // Whether a fault was reported at a position in [begin, end).
    bool HasFaultIn(size_t begin, size_t end) const;
    // fileName is kept in the document's memory, so its elements can say where they stand.
    void Read(XmlInText* in, const std::string& fileName);

    // The text stays in the read arena, which the nodes share, for as long as the document lives.
    const char* _text = nullptr;
    size_t _textSize = 0;
    // Where the reader stood at each report it made, in reading order (so ascending).
    std::vector<size_t> _faultPositions;
};
