#pragma once
#include "core/xml/model/XmlDocument.h"

#include <string>

class XmlInText;

// A document read from a file or from memory. Its nodes remember how they were written, so a
// document read, changed in a few places and saved keeps the rest of its form.
//
// Malformed input is reported (one report per broken piece) and never stops the program: the
// reader always moves on and the document holds whatever could be read.
class XmlDocumentRead : public XmlDocument {
public:
    explicit XmlDocumentRead(const std::string& fileName);
    // Reads at most maxBytes of the file: a longer one reads as one cut there (with a report).
    XmlDocumentRead(const std::string& fileName, size_t maxBytes);
    XmlDocumentRead(const char* begin, const char* end);

    // Whether a fault was reported while the text was read (the document was mended).
    bool HasFault() const { return _faultPosition != kNoFault; }
    // Whether the element of this document was read whole: the text had no fault, or the element
    // ended before the first one (an element after it in its parent began before it). A reader
    // that gives up at a fault (a cut file, too deep a nesting) closes the elements still open
    // there, and what they hold may be cut anywhere. The last element of its parent ends just
    // before its parent does: it is whole when the parent (given; its own parent unknown) is.
    bool IsReadWholeBeforeFault(const XmlElement& element, const XmlElement* parent = nullptr) const;

private:
    static constexpr size_t kNoFault = static_cast<size_t>(-1);

    // Where the element's name lies in the text, or kNoFault when it is not in it.
    size_t GetTextPosition(const XmlElement& element) const;
    // fileName is kept in the document's memory, so its elements can say where they stand.
    void Read(XmlInText* in, const std::string& fileName);

    // The text stays in the read arena, which the nodes share, for as long as the document lives.
    const char* _text = nullptr;
    size_t _textSize = 0;
    size_t _faultPosition = kNoFault;
};
