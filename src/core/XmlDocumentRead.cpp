/*
 * Builds a document from a file or a byte range by running one input text through the readers in
 * grammar order: declaration, leading comments, root element, trailing comments. It then checks
 * that the whole text was consumed.
 */
#include "core/XmlDocumentRead.h"

#include "core/XmlDeclarationRead.h"
#include "core/XmlElementRead.h"
#include "core/XmlInText.h"
#include "core/XmlMiscRead.h"
#include "core/XmlPointers.h"
#include "core/XmlReadArena.h"

XmlDocumentRead::XmlDocumentRead(const std::string& fileName) {
    ObjectSmartPointer<XmlInText> in(new XmlInText(fileName));
    Read(in.operator->());
}

XmlDocumentRead::XmlDocumentRead(const char* begin, const char* end) {
    ObjectSmartPointer<XmlInText> in(new XmlInText(begin, end));
    Read(in.operator->());
}

void XmlDocumentRead::Read(XmlInText* in) {
    ObjectSmartPointer<XmlDeclarationRead> declaration(new XmlDeclarationRead(in));
    SetDeclaration(declaration);
    std::string encoding = declaration->GetEncoding();
    // ASCII letters are lowercased so that any spelling such as "US-ASCII" selects the seven-bit
    // check.
    for (char& c : encoding) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (encoding == "us-ascii") in->SetSevenBitEncoding();
    SetLeadingMisc(ObjectSmartPointer<XmlMisc>(new XmlMiscRead(in)));
    // The root element is constructed with placement new into the input text's arena, while the
    // declaration and both misc parts are plain heap objects.
    SetRoot(ObjectSmartPointer<XmlElement>(new (in->GetArena()) XmlInArena<XmlElementRead>(in)));
    SetTrailingMisc(ObjectSmartPointer<XmlMisc>(new XmlMiscRead(in)));
    // Bytes left after the trailing comments are reported; the document keeps what was read.
    XML_ASSERT(in->GetCurrent() == in->END);
}
