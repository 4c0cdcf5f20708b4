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
    XmlDocumentRead(const char* begin, const char* end);

private:
    // fileName is kept in the document's memory, so its elements can say where they stand.
    void Read(XmlInText* in, const std::string& fileName);
};
