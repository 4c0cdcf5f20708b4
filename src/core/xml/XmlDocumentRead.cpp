/*
 * Builds a document from a file or a byte range by reading from one XmlInText, in file order, the
 * declaration, the leading spaces and comments, the root element and the trailing ones. The file
 * constructor keeps a FileReportLimit for the file during the whole read. The range constructor
 * passes an empty file name, which becomes the arena's origin.
 */
#include "core/xml/XmlDocumentRead.h"

#include "core/report/FileReportLimit.h"
#include "core/xml/XmlDeclarationRead.h"
#include "core/xml/XmlElementRead.h"
#include "core/xml/XmlInText.h"
#include "core/xml/XmlMiscRead.h"
#include "core/xml/XmlPointers.h"
#include "core/xml/XmlReadArena.h"

XmlDocumentRead::XmlDocumentRead(const std::string& fileName) {
    FileReportLimit limit(fileName);
    ObjectSmartPointer<XmlInText> in(new XmlInText(fileName));
    Read(in.operator->(), fileName);
}

XmlDocumentRead::XmlDocumentRead(const char* begin, const char* end) {
    ObjectSmartPointer<XmlInText> in(new XmlInText(begin, end));
    Read(in.operator->(), std::string());
}

void XmlDocumentRead::Read(XmlInText* in, const std::string& fileName) {
    ObjectSmartPointer<XmlDeclarationRead> declaration(new XmlDeclarationRead(in));
    SetDeclaration(declaration);
    std::string encoding = declaration->GetEncoding();
    for (char& c : encoding) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    // Only "us-ascii", compared after lowering ASCII letters, switches the input to seven-bit
    // reading; any other name leaves it unchanged.
    if (encoding == "us-ascii") in->SetSevenBitEncoding();
    SetLeadingMisc(ObjectSmartPointer<XmlMisc>(new XmlMiscRead(in)));
    XmlReadArena& arena = in->GetArena();
    const std::size_t blocksBefore = arena.GetBlockCount();
    // The root is placed in the input's own arena, so the block count taken just before includes
    // the root's block.
    SetRoot(ObjectSmartPointer<XmlElement>(new (arena) XmlInArena<XmlElementRead>(in)));
    arena.SetOrigin(fileName, GetRoot().GetIfAlive());
    // Everything cut from the arena while the root was read, but the root's own block.
    arena.SetRootTreeBlocks(arena.GetBlockCount() - blocksBefore - 1);
    SetTrailingMisc(ObjectSmartPointer<XmlMisc>(new XmlMiscRead(in)));
    // The trailing part must have consumed the text up to its end.
    XML_ASSERT(in->GetCurrent() == in->END);
}
